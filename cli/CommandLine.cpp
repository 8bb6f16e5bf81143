#include "cli/CommandLine.h"

#include "notation/Quote.h"

#include <algorithm>
#include <charconv>

int Usage(std::ostream& err, const std::string& message) {
    err << "tavro-cli: " << message << "\n";
    return EXIT_USAGE;
}

std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<BoardAndSide> ReadBoardAndSide(const std::string& command, const std::string& board,
                                             const std::string& side, std::ostream& err) {
    const ParsedPosition parsed = ParsePosition(board);
    if (!parsed.position) {
        Usage(err, command + ": " + parsed.error);
        return std::nullopt;
    }
    const std::optional<int> mover = ParseSide(side);
    if (!mover) {
        Usage(err, command + ": side " + Quoted(side) +
                       " is not allowed; expected X (black) or O (white)");
        return std::nullopt;
    }
    return BoardAndSide{*parsed.position, *mover};
}
