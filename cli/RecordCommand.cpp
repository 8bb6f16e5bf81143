#include "cli/RecordCommand.h"

#include "app/MainFrame.h"
#include "cli/CommandLine.h"
#include "notation/Quote.h"
#include "notation/Record.h"
#include "view/TavroView.h"

namespace {

const char* const kMovesAre = "expected moves as a column a..h and a row 1..8 each, e.g. f5d6c3";
const char* const kPositionIs =
    "expected a position as 64 characters A1 B1 ... H8 (row by row; X or * black, O white, - or "
    ". empty) and the side to move, X or O";

std::string Describe(const RecordTextError& error) {
    const std::string move = "move " + std::to_string(error.move) + " " + Quoted(error.text);
    switch (error.fault) {
    case RecordFault::kEmpty:
        return "the record is empty; " + std::string(kMovesAre);
    case RecordFault::kBadCharacter:
        return "character " + std::to_string(error.character) + " " + Quoted(error.text) +
               " has no place in a record; " + kMovesAre;
    case RecordFault::kBadSquare:
        return move + " is not a square; " + kMovesAre;
    case RecordFault::kNoRow:
        return move + " has no row; " + kMovesAre;
    case RecordFault::kShortBoard:
        return "the position ends after " + std::to_string(error.squares) + " squares; " +
               kPositionIs;
    case RecordFault::kBadSide:
        return (error.text.empty() ? std::string("the position has no side to move")
                                   : "the side to move " + Quoted(error.text) + " is not X or O") +
               "; " + kPositionIs;
    }
    return kMovesAre;
}

} // namespace

int RecordCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string text;
    for (const std::string& arg : args)
        text += arg + " ";
    const ParsedRecord parsed = ParseRecord(text);
    if (!parsed.record)
        return Usage(err, "record: " + Describe(parsed.error));
    CMainFrame frame;
    CTavroView view;
    if (const auto fault = view.SetGameFromRecord(*parsed.record)) {
        const int square = parsed.record->moves[static_cast<std::size_t>(fault->move - 1)];
        return Usage(err, "record: move " + std::to_string(fault->move) + " " +
                              Quoted(RecordMoveName(square)) +
                              " cannot be played there: it turns no stone, or the square is taken");
    }
    GameRecordText position;
    position.start = RecordStart{};
    std::copy(std::begin(view.m_board), std::end(view.m_board), position.start->cells);
    position.start->side = view.m_turn;
    out << WriteRecord(position) << "\n";
    return EXIT_OK;
}
