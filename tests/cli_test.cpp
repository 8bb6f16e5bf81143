// tavro-cli as a player or a script uses it: answers on stdout, one clear
// line on stderr and status 2 for bad input.
#include "bench/Suite.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "framework/Utf8Path.h"
#include "notation/Quote.h"
#include "tests/support/CliRun.h"
#include "tests/support/Positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>

namespace {

const char* const kStart = "---------------------------OX------XO---------------------------";

TEST(CliMove, AnswersSquareAndCode) {
    struct Case {
        std::vector<std::string> args;
        const char* answer;
    };
    const Case cases[] = {
        {{"move", kStart, "X", "5"}, "F5 37\n"},
        {{"move", "---------------------------O*------*O---------------------------", "X", "1"},
         "F5 37\n"},
        {{"move", "...........................OX......XO...........................", "O", "2"},
         "F4 29\n"},
        {{"move", "XO--------------------------------------------------------------", "X", "12"},
         "C1 2\n"},
        {{"move", "XXXXXXXXXXXXXXXX------------------------------------------------", "O", "4"},
         "pass -1\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        EXPECT_EQ(run.status, EXIT_OK) << c.args[1];
        EXPECT_EQ(run.out, c.answer) << c.args[1];
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliMove, LiteralSearchGivesTheSameAnswer) {
    std::mt19937 rng(3);
    for (int i = 0; i < 30; ++i) {
        GameFixture game;
        PlayRandomly(game.view, rng, static_cast<int>(rng() % 56));
        std::string board;
        for (int code = 0; code < 64; ++code) {
            const int cell = game.view.m_board[BoardIndex(code % 8, code / 8)];
            board += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '-';
        }
        const std::string side = game.view.m_turn == 0 ? "X" : "O";
        const std::string depth = std::to_string(1 + i % 5);
        const CliRun engine = RunWith({"move", board, side, depth});
        const CliRun literal = RunWith({"move", board, side, depth, "--literal"});
        const CliRun literalFirst = RunWith({"move", "--literal", board, side, depth});
        EXPECT_EQ(engine.status, EXIT_OK);
        EXPECT_EQ(literal.out, engine.out) << board << " " << side << " " << depth;
        EXPECT_EQ(literalFirst.out, engine.out);
    }
}

// FFO #1: black to move wins by 18 with G8 alone.
const char* const kFfo1 = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO--";

TEST(CliSolve, MoveAndExactScoreThenTimeAndNodes) {
    struct Case {
        const char* board;
        const char* side;
        const char* answer;
    };
    const Case cases[] = {
        {kFfo1, "X", "G8 +18\n"},
        // Black cannot move; white takes the last black stone: a wipe-out.
        {"OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOX------O------------------------", "X", "pass -64\n"},
        // Neither can move: the empty squares go to the winner.
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX------------------------------", "O", "pass -64\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith({"solve", c.board, c.side});
        EXPECT_EQ(run.status, EXIT_OK) << run.err;
        EXPECT_EQ(run.err, "");
        const std::size_t lineEnd = run.out.find('\n');
        EXPECT_EQ(run.out.substr(0, lineEnd + 1), c.answer) << c.board;
        const std::string rest = run.out.substr(lineEnd + 1);
        EXPECT_NE(rest.find(" s, "), std::string::npos) << rest;
        EXPECT_EQ(rest.substr(rest.size() - 7), " nodes\n") << rest;
    }
}

TEST(CliMove, StrongestLevelPlaysAsAGameWould) {
    // Solved exactly: the only winning move.
    const CliRun solved = RunWith({"move", kFfo1, "X", "--level", "strongest"});
    EXPECT_EQ(solved.status, EXIT_OK) << solved.err;
    EXPECT_EQ(solved.out, "G8 62\n");
    // An opening: one of the four moves, all alike.
    const CliRun opening = RunWith({"move", "--level", "strongest", kStart, "X"});
    EXPECT_EQ(opening.status, EXIT_OK) << opening.err;
    const std::vector<std::string> openings = {"D3 19\n", "C4 26\n", "F5 37\n", "E6 44\n"};
    EXPECT_NE(std::find(openings.begin(), openings.end(), opening.out), openings.end())
        << opening.out;
    // No move: a pass, as move says it.
    const CliRun pass = RunWith({"move", "OX" + std::string(62, '-'), "X", "--level", "strongest"});
    EXPECT_EQ(pass.out, "pass -1\n");
}

TEST(CliBench, EndgameRowsAndTheirSummary) {
    const CliRun run = RunWith({"bench", "--endgame", "1", "2"});
    EXPECT_EQ(run.status, EXIT_OK) << run.err;
    EXPECT_NE(run.out.find("\n   1       14    G8    +18  +18  G8   "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n   2       14    A4    +10  +10  A4   "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n#1-#19: 2 of 2 right, "), std::string::npos) << run.out;
}

TEST(CliBench, OneRowPerDepthAndTheSignature) {
    const CliRun run = RunWith({"bench", "--engine-only", "--depth", "2", "--repeat", "1"});
    EXPECT_EQ(run.status, EXIT_OK) << run.err;
    EXPECT_NE(run.out.find("literal search skipped"), std::string::npos) << run.out;
    const auto atDepth2 = std::count_if(BenchSuite().begin(), BenchSuite().end(),
                                        [](const SuitePosition& p) { return p.depth == 2; });
    char row[32];
    std::snprintf(row, sizeof row, "\n%5d%11d  ", 2, static_cast<int>(atDepth2));
    EXPECT_NE(run.out.find(row), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\n    5 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("node count at this depth: "), std::string::npos) << run.out;

    const CliRun both = RunWith({"bench", "--depth", "2", "--repeat", "1"});
    EXPECT_EQ(both.status, EXIT_OK) << both.err;
    EXPECT_NE(both.out.find("ratio"), std::string::npos) << both.out;
}

TEST(CliErrors, OneLineSayingWhatIsAccepted) {
    const std::string shortBoard(63, '-');
    std::string badChar = kStart;
    badChar[10] = 'x'; // C2
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{}, "expected one of"},
        {{"play"}, "unknown command 'play'"},
        {{"move", kStart, "X"}, "3 arguments"},
        {{"move", shortBoard, "X", "5"}, "63 characters"},
        {{"move", badChar, "X", "5"}, "('x', square C2)"},
        {{"move", kStart, "B", "5"}, "expected X (black) or O (white)"},
        {{"move", kStart, "X", "0"}, "from 1 to 12"},
        {{"move", kStart, "X", "13"}, "from 1 to 12"},
        {{"move", kStart, "X", "5x"}, "from 1 to 12"},
        {{"perft"}, "1 argument"},
        {{"perft", "0"}, "from 1 to 60"},
        {{"perft", "-3"}, "from 1 to 60"},
        {{"move", kStart, "X", "5", "--literally"}, "3 arguments"},
        {{"bench", "--fast"}, "expected --engine-only, --depth D or --repeat N"},
        {{"bench", "--depth", "13"}, "from 1 to 12"},
        {{"bench", "--repeat"}, "from 1 to 1000"},
        {{"bench", "--repeat", "0"}, "from 1 to 1000"},
        {{"bench", "--endgame", "20"}, "expected FFO numbers from 1 to 19 or 40 to 59"},
        {{"solve", kStart}, "2 arguments: BOARD SIDE"},
        {{"solve", kStart, "X", "X"}, "2 arguments: BOARD SIDE"},
        {{"solve", shortBoard, "X"}, "63 characters"},
        {{"solve", kFfo1, "B"}, "expected X (black) or O (white)"},
        {{"solve", kStart, "X"}, "60 empty squares; solve takes boards with at most 30"},
        {{"move", kStart, "X", "--level"}, "--level needs a level; expected strongest"},
        {{"move", kStart, "X", "--level", "strong"}, "level 'strong' is not allowed"},
        {{"move", kStart, "X", "5", "--level", "strongest"}, "2 arguments: BOARD SIDE"},
        {{"move", kStart, "--level", "strongest"}, "2 arguments: BOARD SIDE"},
        {{"move", kStart, "X", "--literal", "--level", "strongest"}, "2 arguments: BOARD SIDE"},
        {{"move", kStart, "B", "--level", "strongest"}, "expected X (black) or O (white)"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        EXPECT_EQ(run.status, EXIT_USAGE) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

// Whatever was typed comes back quoted on the one line of the message:
// control characters and bytes that are not UTF-8 written out, so that a
// newline cannot split the message nor an escape sequence reach the terminal;
// a board's length counted in characters, as the person typed them.
TEST(CliErrors, WhatWasTypedComesBackQuotedOnOneLine) {
    std::string accented = kStart;
    accented.replace(10, 1, "é"); // C2: 64 characters, 65 bytes
    std::string drawn;
    for (int i = 0; i < 64; ++i)
        drawn += "─";
        // A file, where clips export wants a folder; its name needs quoting
        // (Windows takes no control character in a name).
#ifdef _WIN32
    const std::string oddName = "tavro_cli_export'x", oddQuoted = "tavro_cli_export\\'x";
#else
    const std::string oddName = "tavro_cli_export\nx", oddQuoted = "tavro_cli_export\\nx";
#endif
    const std::string oddFile = testing::TempDir() + oddName;
    std::ofstream(PathFromUtf8(oddFile)) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case kCases[] = {
        {{"play\nnow"}, "unknown command 'play\\nnow';"},
        {{"\x1b[31mred\x1b[0m"}, "unknown command '\\x1B[31mred\\x1B[0m';"},
        {{"it's\r\t\\"}, "unknown command 'it\\'s\\r\\t\\\\';"},
        {{"\xc2\x85next"}, "unknown command '\\u{0085}next';"},
        {{"move", kStart, "\xff\xfe", "5"}, "side '\\xFF\\xFE' is not allowed"},
        {{"move", kStart, "O", "\xe3\x81"}, "depth '\\xE3\\x81' is not allowed"},
        {{"move", kStart, "ク", "5"}, "side 'ク' is not allowed"},
        {{"move", accented, "X", "5"}, "board character 11 ('é', square C2)"},
        {{"move", accented.substr(1), "X", "5"}, "board has 63 characters"},
        {{"move", drawn, "X", "5"}, "board character 1 ('─', square A1)"},
        {{"perft", "1\n2"}, "depth '1\\n2' is not allowed"},
        {{"bench", "--x\ny"}, "option '--x\\ny' is not allowed"},
        {{"say", "E4\x07"}, "say: 'E4\\x07' is not allowed"},
        {{"say", "E4", "--volume", "\n"}, "volume '\\n' is not allowed"},
    };
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    const std::string oddSays = oddQuoted + "' is not a directory";
    cases.push_back({{"clips", "export", oddFile}, oddSays.c_str()});
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        EXPECT_EQ(run.status, EXIT_USAGE) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
    std::filesystem::remove(PathFromUtf8(oddFile));
}

// A number on the command line is plain digits within its range; leading
// zeros are allowed, and anything else (a sign, a space, a letter, digits
// that overflow, digits of another script) is not a number.
TEST(CliNumbers, PlainDigitsWithinTheRange) {
    struct Case {
        const char* typed;
        int low;
        int high;
        std::optional<int> read;
    };
    const Case cases[] = {
        {"5", 1, 12, 5},
        {"1", 1, 12, 1},
        {"12", 1, 12, 12},
        {"012", 1, 12, 12},
        {"0", 0, 4, 0},
        {"0", 1, 12, std::nullopt},
        {"13", 1, 12, std::nullopt},
        {"", 0, 4, std::nullopt},
        {"+5", 1, 12, std::nullopt},
        {"-0", 0, 4, std::nullopt},
        {" 5", 1, 12, std::nullopt},
        {"5 ", 1, 12, std::nullopt},
        {"5x", 1, 12, std::nullopt},
        {"0x5", 0, 12, std::nullopt},
        {"99999999999999999999", 1, 1000, std::nullopt},
        {"\xef\xbc\x95", 1, 12, std::nullopt}, // a full-width 5
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.typed, c.low, c.high), c.read) << Quoted(c.typed);
}

// Every command that takes a number refuses the same words with status 2 and
// its one line, before it does any work.
TEST(CliNumbers, EveryCommandRefusesTheSameWords) {
    const std::vector<std::string> takers[] = {
        // "N" stands where the number goes.
        {"move", kStart, "X", "N"},
        {"perft", "N"},
        {"bench", "--engine-only", "--depth", "N"},
        {"bench", "--engine-only", "--repeat", "N"},
        {"say", "E4", "--volume", "N"},
    };
    for (const std::vector<std::string>& taker : takers) {
        for (const char* typed : {"+2", " 2", "2 ", "2x", "", "-2", "99999999999999999999"}) {
            std::vector<std::string> args = taker;
            std::replace(args.begin(), args.end(), std::string("N"), std::string(typed));
            const CliRun run = RunWith(args);
            EXPECT_EQ(run.status, EXIT_USAGE) << args[0] << " " << Quoted(typed);
            EXPECT_EQ(run.out, "") << args[0] << " " << Quoted(typed);
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
    }
}

TEST(CliHelp, ListsTheCommands) {
    const CliRun run = RunWith({"--help"});
    EXPECT_EQ(run.status, EXIT_OK);
    EXPECT_NE(run.out.find("move BOARD SIDE DEPTH"), std::string::npos);
    EXPECT_NE(run.out.find("perft DEPTH"), std::string::npos);
    EXPECT_NE(run.out.find("--literal"), std::string::npos);
    EXPECT_NE(run.out.find("bench [--engine-only]"), std::string::npos);
}

TEST(CliPerft, OneLinePerDepth) {
    const CliRun run = RunWith({"perft", "4"});
    EXPECT_EQ(run.status, EXIT_OK);
    EXPECT_EQ(run.out, "1 4\n2 12\n3 56\n4 244\n");
}

} // namespace
