#include "cli/EndgameCommands.h"

#include "bench/Ffo.h"
#include "cli/CommandLine.h"
#include "engine/Endgame.h"
#include "notation/Position.h"
#include "notation/Quote.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// Beyond this many empty squares a solve would run for hours or years.
constexpr int kMostEmptiesSolved = 30;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "+38", "-2", "+0": a score as Othello programs write it.
std::string SignedScore(int score) {
    std::string text(1, score < 0 ? '-' : '+');
    text += std::to_string(score < 0 ? -score : score);
    return text;
}

std::string MoveName(int square) {
    return square == engine::kNoMove ? "pass" : SquareName(square / 8, square % 8);
}

engine::Position PositionToSolve(const PositionText& text, int side) {
    return engine::PositionFromCells(text.cells, side, side, text.stones - 4);
}

template <class Value>
std::string Format(const char* format, Value value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2)
        return Usage(err, "solve takes 2 arguments: BOARD SIDE (see --help)");
    const std::optional<BoardAndSide> typed = ReadBoardAndSide("solve", args[0], args[1], err);
    if (!typed)
        return EXIT_USAGE;
    const int empties = 64 - typed->position.stones;
    if (empties > kMostEmptiesSolved)
        return Usage(err, "solve: the board has " + std::to_string(empties) +
                              " empty squares; solve takes boards with at most " +
                              std::to_string(kMostEmptiesSolved));
    engine::EndgameSolver solver;
    const auto start = std::chrono::steady_clock::now();
    const engine::EndgameResult result =
        solver.Solve(PositionToSolve(typed->position, typed->side));
    const double seconds = SecondsSince(start);
    out << MoveName(result.square) << " " << SignedScore(result.score) << "\n"
        << Format("%.3f", seconds) << " s, " << solver.Nodes() << " nodes\n";
    return EXIT_OK;
}

namespace {

// The positions asked for by number, or every one from #40 to #59.
std::optional<std::vector<FfoPosition>> ChosenPositions(const std::vector<std::string>& args,
                                                        std::ostream& err) {
    std::vector<FfoPosition> chosen;
    for (const std::string& arg : args) {
        const std::optional<int> number = ParseWholeNumber(arg, 1, 99);
        const FfoPosition* found = nullptr;
        for (const FfoPosition& position : FfoPositions())
            if (number && position.number == *number)
                found = &position;
        if (found == nullptr) {
            Usage(err, "bench --endgame: position " + Quoted(arg) +
                           " is not allowed; expected FFO numbers from 1 to 19 or 40 to 59");
            return std::nullopt;
        }
        chosen.push_back(*found);
    }
    if (args.empty())
        for (const FfoPosition& position : FfoPositions())
            if (position.number >= 40)
                chosen.push_back(position);
    return chosen;
}

// True when `square` is among the published best moves ("G3 C7").
bool AmongBest(int square, const std::string& bestMoves) {
    const std::string name = MoveName(square);
    for (std::size_t at = 0; at + 1 < bestMoves.size(); at += 3)
        if (bestMoves.compare(at, 2, name) == 0)
            return true;
    return false;
}

// What a group of positions (#40-#49, ...) measured.
struct Tally {
    int solved = 0;
    int right = 0;
    double seconds = 0;
    std::uint64_t nodes = 0;
};

} // namespace

int EndgameBenchCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    const std::optional<std::vector<FfoPosition>> chosen = ChosenPositions(args, err);
    if (!chosen)
        return EXIT_USAGE;
    out << "Endgame bench: FFO positions solved exactly, one thread, each with an empty table.\n"
           "   #  empties  move  score  published        nodes       time    nodes/s\n"
        << std::flush;
    engine::EndgameSolver solver;
    Tally tallies[3]; // #1-#19, #40-#49, #50-#59
    int wrong = 0;
    for (const FfoPosition& position : *chosen) {
        const ParsedPosition parsed = ParsePosition(position.board);
        const int side = *ParseSide(position.side);
        solver.Forget();
        const auto start = std::chrono::steady_clock::now();
        const engine::EndgameResult result = solver.Solve(PositionToSolve(*parsed.position, side));
        const double seconds = SecondsSince(start);
        const bool right =
            result.score == position.score && AmongBest(result.square, position.bestMoves);
        wrong += right ? 0 : 1;
        Tally& tally = tallies[position.number < 40 ? 0 : position.number < 50 ? 1 : 2];
        ++tally.solved;
        tally.right += right ? 1 : 0;
        tally.seconds += seconds;
        tally.nodes += solver.Nodes();
        out << Format("%4d", position.number) << Format("%9d", 64 - parsed.position->stones)
            << "    " << MoveName(result.square) << Format("%7s", SignedScore(result.score).c_str())
            << "  " << Format("%-4s", SignedScore(position.score).c_str()) << " "
            << Format("%-7s", position.bestMoves) << (right ? "  " : "! ")
            << Format("%12llu", static_cast<unsigned long long>(solver.Nodes()))
            << Format("%9.3f s", seconds) << Format("%8.2f M/s", solver.Nodes() / seconds / 1e6)
            << "\n"
            << std::flush;
    }
    const char* const groups[3] = {"#1-#19", "#40-#49", "#50-#59"};
    for (int g = 0; g < 3; ++g) {
        if (tallies[g].solved == 0)
            continue;
        out << groups[g] << ": " << tallies[g].right << " of " << tallies[g].solved << " right, "
            << Format("%.3f", tallies[g].seconds) << " s, " << tallies[g].nodes << " nodes\n";
    }
    if (wrong > 0) {
        err << "tavro-cli: bench --endgame: " << wrong
            << " positions not solved as published (marked !)\n";
        return EXIT_FAILED;
    }
    return EXIT_OK;
}
