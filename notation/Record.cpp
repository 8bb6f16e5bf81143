#include "notation/Record.h"

#include "notation/Position.h"
#include "notation/Quote.h"

namespace {

bool IsSpace(std::string_view character) {
    return character == " " || character == "\n" || character == "\r" || character == "\t";
}

// A board text's square, x and o read as X and O.
std::optional<Stone> BoardCell(std::string_view character) {
    if (character.size() != 1)
        return std::nullopt;
    const char c = character[0];
    return CellFromChar(c == 'x' ? 'X' : c == 'o' ? 'O' : c);
}

std::optional<int> Side(std::string_view character) {
    if (character == "X" || character == "x")
        return 0;
    if (character == "O" || character == "o")
        return 1;
    return std::nullopt;
}

int ColumnOf(std::string_view character) {
    if (character.size() != 1)
        return -1;
    const char c = character[0];
    if (c >= 'a' && c <= 'h')
        return c - 'a';
    if (c >= 'A' && c <= 'H')
        return c - 'A';
    return -1;
}

int RowOf(std::string_view character) {
    if (character.size() != 1 || character[0] < '1' || character[0] > '8')
        return -1;
    return character[0] - '1';
}

bool IsLetterOrDigit(std::string_view character) {
    if (character.size() != 1)
        return false;
    const char c = character[0];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The characters of a text that count, each with where it stands.
struct Character {
    std::string_view bytes;
    int number; // from 1, spaces counted
};

std::vector<Character> CharactersThatCount(std::string_view text) {
    std::vector<Character> characters;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view bytes = Utf8CharacterAt(text, at).bytes;
        at += bytes.size();
        ++number;
        if (!IsSpace(bytes))
            characters.push_back({bytes, number});
    }
    return characters;
}

RecordTextError CharacterError(RecordFault fault, const Character& character) {
    RecordTextError error;
    error.fault = fault;
    error.text = std::string(character.bytes);
    error.character = character.number;
    return error;
}

// Reads the starting position from the front of `characters`, moving `next`
// past it; an error when it is not whole.
std::optional<RecordTextError> ReadStart(const std::vector<Character>& characters,
                                         std::size_t& next, RecordStart& start) {
    for (int code = 0; code < 64; ++code, ++next) {
        if (next == characters.size()) {
            RecordTextError error;
            error.fault = RecordFault::kShortBoard;
            error.squares = code;
            return error;
        }
        const std::optional<Stone> cell = BoardCell(characters[next].bytes);
        if (!cell)
            return CharacterError(RecordFault::kBadCharacter, characters[next]);
        start.cells[BoardIndex(code % 8, code / 8)] = *cell;
    }
    if (next == characters.size()) {
        RecordTextError error;
        error.fault = RecordFault::kBadSide;
        return error;
    }
    const std::optional<int> side = Side(characters[next].bytes);
    if (!side)
        return CharacterError(RecordFault::kBadSide, characters[next]);
    start.side = *side;
    ++next;
    return std::nullopt;
}

// Reads the moves from `next` to the end.
std::optional<RecordTextError> ReadMoves(const std::vector<Character>& characters, std::size_t next,
                                         std::vector<int>& moves) {
    while (next < characters.size()) {
        const Character& first = characters[next];
        if (!IsLetterOrDigit(first.bytes))
            return CharacterError(RecordFault::kBadCharacter, first);
        if (next + 1 == characters.size() && ColumnOf(first.bytes) >= 0) {
            RecordTextError error = CharacterError(RecordFault::kNoRow, first);
            error.move = static_cast<int>(moves.size()) + 1;
            return error;
        }
        const Character* second = next + 1 < characters.size() ? &characters[next + 1] : nullptr;
        const int col = ColumnOf(first.bytes);
        const int row = second != nullptr ? RowOf(second->bytes) : -1;
        if (col < 0 || row < 0) {
            if (second != nullptr && !IsLetterOrDigit(second->bytes))
                return CharacterError(RecordFault::kBadCharacter, *second);
            RecordTextError error = CharacterError(RecordFault::kBadSquare, first);
            if (second != nullptr)
                error.text += second->bytes;
            error.move = static_cast<int>(moves.size()) + 1;
            return error;
        }
        moves.push_back(SquareCode(col, row));
        next += 2;
    }
    return std::nullopt;
}

} // namespace

ParsedRecord ParseRecord(std::string_view text) {
    const std::vector<Character> characters = CharactersThatCount(text);
    if (characters.empty())
        return {std::nullopt, RecordTextError{}};
    GameRecordText record;
    std::size_t next = 0;
    if (BoardCell(characters.front().bytes)) {
        RecordStart start{};
        if (std::optional<RecordTextError> error = ReadStart(characters, next, start))
            return {std::nullopt, *error};
        record.start = start;
    }
    if (std::optional<RecordTextError> error = ReadMoves(characters, next, record.moves))
        return {std::nullopt, *error};
    return {record, {}};
}

std::string RecordMoveName(int squareCode) {
    return std::string{static_cast<char>('a' + squareCode % 8),
                       static_cast<char>('1' + squareCode / 8)};
}

std::string WriteRecord(const GameRecordText& record) {
    std::string text;
    if (record.start) {
        for (int code = 0; code < 64; ++code) {
            const Stone cell = record.start->cells[BoardIndex(code % 8, code / 8)];
            text += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '-';
        }
        text += record.start->side == 0 ? " X" : " O";
        if (!record.moves.empty())
            text += ' ';
    }
    for (const int move : record.moves)
        text += RecordMoveName(move);
    return text;
}
