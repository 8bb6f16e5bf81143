// tavro-cli's commands: a table of names, each with its usage and handler.
#include "cli/Commands.h"

#include "app/MainFrame.h"
#include "cli/Bench.h"
#include "cli/EndgameCommands.h"
#include "cli/Perft.h"
#include "cli/RecordCommand.h"
#include "cli/VoiceCommands.h"
#include "engine/Strongest.h"
#include "literal/LiteralSearch.h"
#include "notation/Position.h"
#include "notation/Quote.h"
#include "view/TavroView.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using Args = std::vector<std::string>;

struct Io {
    std::ostream& out;
    std::ostream& err;
};

// A search depth from 1 to `deepest`, or nothing after the usage line.
std::optional<int> ReadDepth(const char* command, const std::string& typed, int deepest,
                             std::ostream& err) {
    const std::optional<int> depth = ParseWholeNumber(typed, 1, deepest);
    if (!depth) {
        Usage(err, std::string(command) + ": depth " + Quoted(typed) +
                       " is not allowed; expected a whole number from 1 to " +
                       std::to_string(deepest));
    }
    return depth;
}

// "F5 37" for a square of the board, "pass -1" for none: the square's name
// and its code (row*8 + col).
void PrintMove(std::ostream& out, int code) {
    if (static_cast<unsigned>(code) > 63u)
        out << "pass -1\n";
    else
        out << SquareName(code % 8, code / 8) << " " << code << "\n";
}

// The move of 最強 for BOARD with SIDE to move, thinking as in a game.
int StrongestMoveCommand(const Args& args, Io io) {
    if (args.size() != 2)
        return Usage(io.err, "move --level strongest takes 2 arguments: BOARD SIDE, without "
                             "DEPTH or --literal (see --help)");
    const std::optional<BoardAndSide> typed = ReadBoardAndSide("move", args[0], args[1], io.err);
    if (!typed)
        return EXIT_USAGE;
    engine::StrongestPlayer player;
    const int square = player.ChooseMove(engine::PositionFromCells(
        typed->position.cells, typed->side, typed->side, std::max(0, typed->position.stones - 4)));
    PrintMove(io.out, square == engine::kNoMove ? NO_MOVE : SquareCode(square / 8, square % 8));
    return EXIT_OK;
}

// The computer's move for BOARD with SIDE to move as the computer, found by
// the game's search or, with --literal, by the literal search it replaced;
// with --level strongest, by 最強.
int MoveCommand(const Args& given, Io io) {
    Args args;
    bool literal = false;
    std::optional<std::string> level;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i] == "--literal") {
            literal = true;
        } else if (given[i] == "--level") {
            if (i + 1 == given.size())
                return Usage(io.err, "move: --level needs a level; expected strongest");
            level = given[++i];
        } else {
            args.push_back(given[i]);
        }
    }
    if (level) {
        if (*level != "strongest")
            return Usage(io.err,
                         "move: level " + Quoted(*level) + " is not allowed; expected strongest");
        if (literal)
            args.push_back("--literal");
        return StrongestMoveCommand(args, io);
    }
    if (args.size() != 3)
        return Usage(io.err,
                     "move takes 3 arguments: BOARD SIDE DEPTH, and --literal (see --help)");
    const std::optional<BoardAndSide> typed = ReadBoardAndSide("move", args[0], args[1], io.err);
    if (!typed)
        return EXIT_USAGE;
    const std::optional<int> depth = ReadDepth("move", args[2], 12, io.err);
    if (!depth)
        return EXIT_USAGE;

    CMainFrame frame;
    CTavroView view;
    SetComputerToMove(view, typed->position.cells, typed->side,
                      std::max(0, typed->position.stones - 4));
    view.m_rootDepth = *depth;
    const int answer = literal ? LiteralSearch{view}.Move(*depth)
                               : view.Search(1, *depth, 1, SCORE_MIN, SCORE_MAX);
    PrintMove(io.out, answer);
    return EXIT_OK;
}

// Leaf counts from the initial position, one line per depth.
int PerftCommand(const Args& args, Io io) {
    if (args.size() != 1)
        return Usage(io.err, "perft takes 1 argument: DEPTH (see --help)");
    const std::optional<int> depth = ReadDepth("perft", args[0], 60, io.err);
    if (!depth)
        return EXIT_USAGE;
    CMainFrame frame;
    CTavroView view;
    for (int d = 1; d <= *depth; ++d)
        io.out << d << " " << Perft(view, d) << "\n" << std::flush;
    return EXIT_OK;
}

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const Args&, Io);
};

const Command kCommands[] = {
    {"move",
     "move BOARD SIDE DEPTH [--literal]   the square the computer would play, e.g. 'F5 37', "
     "or 'pass -1'\n"
     "      BOARD: 64 characters A1 B1 ... H8, row by row; X or * black, O white, - or . "
     "empty\n"
     "      SIDE: X or O, the side to move, played by the computer; DEPTH: 1 to 12\n"
     "      --literal: ask the slow literal search the engine replaced (same answer)\n"
     "  move BOARD SIDE --level strongest   the move of the level 最強 (strongest), which\n"
     "      thinks for at most a second and plays the end of the game exactly",
     MoveCommand},
    {"solve",
     "solve BOARD SIDE   the exact end of the game: a best move for SIDE and the final stone\n"
     "      difference it leads to, empty squares to the winner (e.g. 'A2 +38'; 'pass' where\n"
     "      SIDE cannot move), then the time and the nodes; BOARD and SIDE as for move, at\n"
     "      most 30 empty squares",
     [](const Args& args, Io io) { return SolveCommand(args, io.out, io.err); }},
    {"perft", "perft DEPTH   leaf counts from the initial position for depths 1..DEPTH",
     PerftCommand},
    {"record",
     "record RECORD   the position a game record leads to, every move checked: 'BOARD SIDE'\n"
     "      (as move takes them), the side to move after any pass the rules force.\n"
     "      RECORD: moves as f5d6c3 (upper or lower case, spaces ignored, passes not\n"
     "      written), or a starting position BOARD SIDE, or a position and then moves",
     [](const Args& args, Io io) { return RecordCommand(args, io.out, io.err); }},
    {"clips",
     "clips export DIR   writes the voice clips as DIR/200.wav .. (200 the error sound; then\n"
     "      five volume levels of black, white, rows 1..8, columns A..H; from 291 the\n"
     "      detailed speech's words; from 651 the game record's words) and DIR/clips.tsv,\n"
     "      each id and what it says; makes DIR",
     [](const Args& args, Io io) { return ClipsCommand(args, io.out, io.err); }},
    {"say",
     "say SQUARE [black|white] [--volume 0..4] | say error   the sound check: plays the\n"
     "      announcement of a square (e.g. 'say E4 black') or the error sound on the audio\n"
     "      device, and prints the clips played and the device; status 1 without a device",
     [](const Args& args, Io io) { return SayCommand(args, io.out, io.err); }},
    {"bench",
     "bench [--engine-only] [--depth D] [--repeat N]   time the engine and the literal\n"
     "      search on the bench suite: per depth the positions, the median and longest\n"
     "      move, nodes per second and the ratio; then the engine's node signature.\n"
     "      --engine-only skips the literal search (minutes at depth 8); --depth D times\n"
     "      one depth; --repeat N times each engine move N times (default 5), keeping\n"
     "      the median\n"
     "  bench --endgame [NUMBER...]   solves FFO endgame positions #40 to #59 (or those\n"
     "      numbered: 1-19, 40-59), printing each one's move, score, nodes and time",
     [](const Args& args, Io io) { return BenchCommand(args, io.out, io.err); }},
};

// "move, perft, ..., --help": what may come first on the command line.
std::string CommandNames() {
    std::string names;
    for (const Command& command : kCommands)
        names += std::string(command.name) + ", ";
    return names + "--help";
}

void PrintHelp(std::ostream& out) {
    out << "Usage: tavro-cli COMMAND [ARGUMENTS]\n"
           "The console companion of Tavro, reversi by ear.\n\nCommands:\n";
    for (const Command& command : kCommands)
        out << "  " << command.usage << "\n";
    out << "  --help   this list\n";
}

} // namespace

int RunCli(const Args& args, std::ostream& out, std::ostream& err) {
    Io io{out, err};
    if (args.empty())
        return Usage(io.err, "no command given; expected one of: " + CommandNames());
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(out);
        return EXIT_OK;
    }
    for (const Command& command : kCommands) {
        if (command.name == args[0])
            return command.run(Args(args.begin() + 1, args.end()), io);
    }
    return Usage(io.err,
                 "unknown command " + Quoted(args[0]) + "; expected one of: " + CommandNames());
}
