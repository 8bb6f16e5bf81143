// The exact solver and 最強 against the rules written plainly: an unpruned
// minimax to the end on small endgames, the published FFO scores, stable
// stones that random play never turns, and a judgement that sees the board
// the same way round from every side.
#include "bench/Ffo.h"
#include "engine/Endgame.h"
#include "engine/Judge.h"
#include "engine/JudgeTable.h"
#include "engine/MidgameTree.h"
#include "engine/MoveGen.h"
#include "engine/Stability.h"
#include "engine/Strongest.h"
#include "notation/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace {

using engine::Bitboard;

// A board as plain cells, index col*8 + row: 1 the side to move, -1 the
// other, 0 empty; the rules written out square by square.
struct PlainBoard {
    std::array<int, 64> cells{};

    static PlainBoard From(Bitboard own, Bitboard opp) {
        PlainBoard board;
        for (int i = 0; i < 64; ++i)
            board.cells[i] = (own >> i) & 1 ? 1 : (opp >> i) & 1 ? -1 : 0;
        return board;
    }

    // The stones `player` turns by playing on `square`, as their indices.
    std::vector<int> Turned(int square, int player) const {
        std::vector<int> turned;
        if (cells[square] != 0)
            return turned;
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                if (dc == 0 && dr == 0)
                    continue;
                std::vector<int> run;
                int col = square / 8 + dc;
                int row = square % 8 + dr;
                while (col >= 0 && col < 8 && row >= 0 && row < 8 &&
                       cells[col * 8 + row] == -player) {
                    run.push_back(col * 8 + row);
                    col += dc;
                    row += dr;
                }
                if (!run.empty() && col >= 0 && col < 8 && row >= 0 && row < 8 &&
                    cells[col * 8 + row] == player)
                    turned.insert(turned.end(), run.begin(), run.end());
            }
        }
        return turned;
    }

    PlainBoard Played(int square, int player) const {
        PlainBoard next = *this;
        for (const int index : Turned(square, player))
            next.cells[index] = player;
        next.cells[square] = player;
        return next;
    }

    std::vector<int> Moves(int player) const {
        std::vector<int> moves;
        for (int square = 0; square < 64; ++square)
            if (!Turned(square, player).empty())
                moves.push_back(square);
        return moves;
    }

    // The final difference for `player`, empty squares to the winner.
    int FinalScore(int player) const {
        int difference = 0;
        int empties = 0;
        for (const int cell : cells) {
            difference += cell * player;
            empties += cell == 0;
        }
        return difference > 0 ? difference + empties : difference < 0 ? difference - empties : 0;
    }

    // Unpruned minimax to the end for `player` to move.
    int Minimax(int player, bool passed = false) const {
        const std::vector<int> moves = Moves(player);
        if (moves.empty())
            return passed ? FinalScore(player) : -Minimax(-player, true);
        int best = -65;
        for (const int square : moves)
            best = std::max(best, -Played(square, player).Minimax(-player));
        return best;
    }

    Bitboard Stones(int player) const {
        Bitboard set = 0;
        for (int i = 0; i < 64; ++i)
            if (cells[i] == player)
                set |= Bitboard{1} << i;
        return set;
    }
};

// The start position, black (the side to move) as 1.
PlainBoard StartBoard() {
    PlainBoard board;
    board.cells[3 * 8 + 3] = -1; // D4 white
    board.cells[4 * 8 + 4] = -1; // E5 white
    board.cells[3 * 8 + 4] = 1;  // D5 black
    board.cells[4 * 8 + 3] = 1;  // E4 black
    return board;
}

// A random game from the start until `empties` squares are left or the game
// ends, with the side to move then as 1.
PlainBoard RandomEndgame(std::mt19937& rng, int empties) {
    PlainBoard board = StartBoard();
    int player = 1;
    int filled = 4;
    bool passed = false;
    while (filled < 64 - empties) {
        const std::vector<int> moves = board.Moves(player);
        if (moves.empty()) {
            if (passed)
                break;
            passed = true;
        } else {
            passed = false;
            board = board.Played(moves[rng() % moves.size()], player);
            ++filled;
        }
        player = -player;
    }
    if (player == -1)
        for (int& cell : board.cells)
            cell = -cell;
    return board;
}

engine::Position BlackToMove(const PlainBoard& board) {
    engine::Position position;
    position.black = board.Stones(1);
    position.white = board.Stones(-1);
    position.toMove = engine::kBlack;
    position.computer = engine::kBlack;
    return position;
}

TEST(EndgameSolver, AgreesWithPlainMinimaxToTheEnd) {
    std::mt19937 rng(23);
    engine::EndgameSolver solver;
    for (int empties = 0; empties <= 9; ++empties) {
        for (int game = 0; game < 12; ++game) {
            const PlainBoard board = RandomEndgame(rng, empties);
            const int expected = board.Minimax(1);
            const engine::EndgameResult result = solver.Solve(BlackToMove(board));
            ASSERT_EQ(result.score, expected) << "empties " << empties << " game " << game;
            const std::vector<int> moves = board.Moves(1);
            if (moves.empty()) {
                EXPECT_EQ(result.square, engine::kNoMove);
                continue;
            }
            // The move answered reaches the score.
            ASSERT_FALSE(board.Turned(result.square, 1).empty()) << result.square;
            EXPECT_EQ(-board.Played(result.square, 1).Minimax(-1), expected)
                << "empties " << empties << " game " << game;
        }
    }
}

// Ends that come early, passes and wipe-outs, by the rules of the score.
TEST(EndgameSolver, PassesEarlyEndsAndWipeOuts) {
    struct Case {
        const char* board; // A1 B1 ... H8; X the side to move
        int score;
        const char* move; // "" for none
    };
    const std::string full64(64, 'X');
    const Case cases[] = {
        // Neither can move: 3 against 0 with 61 empty squares, which go to
        // the winner.
        {"XXX-------------------------------------------------------------", 64, ""},
        // The side to move has no move and the other has one: it passes.
        {"OX--------------------------------------------------------------", -64, ""},
        // A wipe-out: taking the last opposing stone wins everything.
        {"XO-O------------------------------------------------------------", 64, "C1"},
        // The only move leads to a wipe-out of the side that makes it: every
        // test of the score fails low, and the move is still answered.
        {"--O---------------O-------X-------------------------------------", -64, "C2"},
        // The last square, turning stones along three lines.
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOXO-", 18, "H8"},
    };
    engine::EndgameSolver solver;
    for (const Case& c : cases) {
        const ParsedPosition parsed = ParsePosition(c.board);
        ASSERT_TRUE(parsed.position) << c.board;
        const engine::Position position =
            engine::PositionFromCells(parsed.position->cells, engine::kBlack, engine::kBlack, 0);
        const engine::EndgameResult result = solver.Solve(position);
        EXPECT_EQ(result.score, c.score) << c.board;
        const std::string move = result.square == engine::kNoMove
                                     ? ""
                                     : SquareName(result.square / 8, result.square % 8);
        EXPECT_EQ(move, c.move) << c.board;
        EXPECT_EQ(result.score, PlainBoard::From(position.black, position.white).Minimax(1))
            << c.board;
    }
}

engine::Position FfoToSolve(const FfoPosition& ffo) {
    const ParsedPosition parsed = ParsePosition(ffo.board);
    const int side = *ParseSide(ffo.side);
    return engine::PositionFromCells(parsed.position->cells, side, side,
                                     parsed.position->stones - 4);
}

// The published exact scores and best moves of FFO #1 to #19 (14 to 16
// empty squares): all within a second or so on a busy machine.
TEST(EndgameSolver, SolvesFfoOneToNineteenAsPublished) {
    engine::EndgameSolver solver;
    for (const FfoPosition& ffo : FfoPositions()) {
        if (ffo.number >= 40)
            continue;
        solver.Forget();
        const engine::EndgameResult result = solver.Solve(FfoToSolve(ffo));
        EXPECT_EQ(result.score, ffo.score) << "FFO #" << ffo.number;
        const std::string move = SquareName(result.square / 8, result.square % 8);
        EXPECT_NE(std::string(ffo.bestMoves).find(move), std::string::npos)
            << "FFO #" << ffo.number << " " << move;
    }
}

// Asked only who wins (the window -1..1), the solver answers a score of the
// exact one's sign, and where it wins, a winning move.
TEST(EndgameSolver, WhoWinsAgreesWithTheExactScore) {
    std::mt19937 rng(31);
    engine::EndgameSolver solver;
    const engine::Deadline never;
    for (int game = 0; game < 60; ++game) {
        const PlainBoard board = RandomEndgame(rng, 4 + game % 6);
        const int exact = board.Minimax(1);
        const std::optional<engine::EndgameResult> outcome =
            solver.Solve(BlackToMove(board), never, -1, 1);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ((outcome->score > 0) - (outcome->score < 0), (exact > 0) - (exact < 0))
            << "game " << game;
        if (exact > 0) {
            EXPECT_GT(-board.Played(outcome->square, 1).Minimax(-1), 0) << "game " << game;
        }
    }
}

// The solver guesses before it solves, and keeps its table from one solve to
// the next as 最強 does through a game: a position's score must be the same
// after the solve of its parent as from an empty table, and the parent's the
// best of its children's.
TEST(EndgameSolver, SolvesAfterGuessingAsFromAnEmptyTable) {
    std::mt19937 rng(47);
    engine::EndgameSolver kept;
    engine::EndgameSolver fresh;
    for (int game = 0; game < 6; ++game) {
        const PlainBoard board = RandomEndgame(rng, 16);
        const int score = kept.Solve(BlackToMove(board)).score;
        int best = -64;
        for (const int move : board.Moves(1)) {
            PlainBoard child = board.Played(move, 1);
            for (int& cell : child.cells)
                cell = -cell; // the opponent to move, as 1
            const int childScore = kept.Solve(BlackToMove(child)).score;
            fresh.Forget();
            EXPECT_EQ(childScore, fresh.Solve(BlackToMove(child)).score)
                << "game " << game << " move " << move;
            best = std::max(best, -childScore);
        }
        if (!board.Moves(1).empty()) {
            EXPECT_EQ(score, best) << "game " << game;
        }
    }
}

// A solve given a deadline that has passed gives up rather than answer, and
// what it had begun does not spoil the next solve.
TEST(EndgameSolver, GivesUpAtThePassedDeadlineAndSolvesAfterwards) {
    engine::EndgameSolver solver;
    const FfoPosition& ffo = FfoPositions()[0]; // #1
    const engine::Deadline passed{std::chrono::steady_clock::duration::zero()};
    EXPECT_FALSE(solver.Solve(FfoToSolve(ffo), passed).has_value());
    EXPECT_EQ(solver.Solve(FfoToSolve(ffo)).score, ffo.score);
}

// Stones found stable stay their colour whatever is played after.
TEST(Stability, StableStonesNeverTurnInRandomPlay) {
    std::mt19937 rng(7);
    int stableSeen = 0;
    for (int game = 0; game < 300; ++game) {
        PlainBoard board = RandomEndgame(rng, static_cast<int>(rng() % 40));
        const Bitboard occupied = board.Stones(1) | board.Stones(-1);
        const Bitboard stable[2] = {engine::StableStones(board.Stones(1), occupied),
                                    engine::StableStones(board.Stones(-1), occupied)};
        stableSeen += engine::PopCount(stable[0] | stable[1]);
        int player = 1;
        for (bool passed = false;;) {
            const std::vector<int> moves = board.Moves(player);
            if (moves.empty()) {
                if (passed)
                    break;
                passed = true;
            } else {
                passed = false;
                board = board.Played(moves[rng() % moves.size()], player);
            }
            player = -player;
            ASSERT_EQ(board.Stones(1) & stable[0], stable[0]) << "game " << game;
            ASSERT_EQ(board.Stones(-1) & stable[1], stable[1]) << "game " << game;
        }
    }
    EXPECT_GT(stableSeen, 300) << "the games should hold stable stones to check";
}

TEST(Stability, FullBoardEdgesAndLoneCorners) {
    struct Case {
        const char* board; // X the stones asked about
        const char* stable;
    };
    const Case cases[] = {
        // A corner and the edge behind it, but not past a gap.
        {"XXX-X---"
         "X-------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------",
         "XXX-----"
         "X-------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"},
        // No corner, no full line: nothing is stable.
        {"-XXXXXX-"
         "XXXXXXXX"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------",
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"
         "--------"},
    };
    for (const Case& c : cases) {
        const ParsedPosition board = ParsePosition(c.board);
        const ParsedPosition stable = ParsePosition(c.stable);
        const engine::Position stones = engine::PositionFromCells(board.position->cells, 0, 0, 0);
        const engine::Position expected =
            engine::PositionFromCells(stable.position->cells, 0, 0, 0);
        EXPECT_EQ(engine::StableStones(stones.black, stones.black | stones.white), expected.black)
            << c.board;
    }
    EXPECT_EQ(engine::StableStones(0x00FF00FF00FF00FFULL, ~Bitboard{0}), 0x00FF00FF00FF00FFULL);
}

// The board turned or mirrored by one of its eight symmetries.
Bitboard Transformed(Bitboard set, int symmetry) {
    Bitboard out = 0;
    for (int i = 0; i < 64; ++i) {
        if (((set >> i) & 1) == 0)
            continue;
        int col = i / 8;
        int row = i % 8;
        if (symmetry & 1)
            col = 7 - col;
        if (symmetry & 2)
            row = 7 - row;
        if (symmetry & 4)
            std::swap(col, row);
        out |= Bitboard{1} << (col * 8 + row);
    }
    return out;
}

TEST(Judge, SameFromEverySideOfTheBoard) {
    std::mt19937 rng(11);
    for (int game = 0; game < 200; ++game) {
        const PlainBoard board = RandomEndgame(rng, static_cast<int>(rng() % 56));
        const Bitboard own = board.Stones(1);
        const Bitboard opp = board.Stones(-1);
        const int judged = engine::Judge(own, opp, engine::LegalMoves(own, opp));
        for (int symmetry = 1; symmetry < 8; ++symmetry) {
            const Bitboard o = Transformed(own, symmetry);
            const Bitboard p = Transformed(opp, symmetry);
            ASSERT_EQ(engine::Judge(o, p, engine::LegalMoves(o, p)), judged)
                << "game " << game << " symmetry " << symmetry;
        }
    }
}

TEST(Judge, TheBuiltInWeightsFitTheShapesRead) {
    EXPECT_TRUE(engine::BuiltInJudgeWeightsFit());
}

// Each build of the search reads the shapes its own way (the x86-64-v3 one
// gathers their squares with pext): with weights of no pattern, a search
// one ply deep must find the best reply as the plain reading judges it.
TEST(Judge, EveryBuildReadsTheShapesAsThePlainReading) {
    std::mt19937 rng(17);
    std::vector<std::int16_t> weights(engine::kJudgeStages * engine::kStageLayout.size);
    for (std::int16_t& weight : weights)
        weight = static_cast<std::int16_t>(static_cast<int>(rng() % 41) - 20);
    for (const engine::InstructionSet set :
         {engine::InstructionSet::Baseline, engine::InstructionSet::X86_64_V3}) {
        const engine::MidgameBuild& build = engine::MidgameBuildFor(set);
        engine::MidgameContext context(10);
        context.judgeWeights = weights.data();
        std::mt19937 boards(23);
        for (int game = 0; game < 100; ++game) {
            const PlainBoard board = RandomEndgame(boards, 10 + static_cast<int>(boards() % 46));
            const Bitboard own = board.Stones(1);
            const Bitboard opp = board.Stones(-1);
            if (engine::LegalMoves(own, opp) == 0)
                continue;
            int best = -1000000;
            bool pass = false; // the search would look past it
            for (const int square : board.Moves(1)) {
                const PlainBoard after = board.Played(square, 1);
                const Bitboard o = after.Stones(-1);
                const Bitboard p = after.Stones(1);
                const Bitboard moves = engine::LegalMoves(o, p);
                pass = pass || moves == 0;
                best = std::max(best, -engine::Judge(o, p, moves, weights.data()));
            }
            if (pass)
                continue;
            const engine::MidgameAnswer answer = build.searchRoot(context, own, opp, 1, -1);
            ASSERT_EQ(answer.score, best) << "build " << static_cast<int>(set) << " game " << game;
        }
    }
}

TEST(StrongestPlayer, PassesPlaysTheOnlyMoveAndPlaysTheEndExactly) {
    engine::StrongestPlayer player;
    // No move: a pass.
    const PlainBoard blocked = PlainBoard::From(0x7, 0);
    EXPECT_EQ(player.ChooseMove(BlackToMove(blocked)), engine::kNoMove);
    // From random endgames small enough to solve at once: a move that keeps
    // the exact score.
    std::mt19937 rng(5);
    for (int game = 0; game < 12; ++game) {
        const PlainBoard board = RandomEndgame(rng, 8);
        const std::vector<int> moves = board.Moves(1);
        if (moves.empty())
            continue;
        // A generous budget: the solve needs a thousandth of it.
        const int square = player.ChooseMove(BlackToMove(board), std::chrono::seconds(10));
        ASSERT_FALSE(board.Turned(square, 1).empty()) << "a legal move";
        if (moves.size() == 1) {
            EXPECT_EQ(square, moves[0]);
            continue;
        }
        EXPECT_TRUE(player.LastThought().solved);
        EXPECT_EQ(-board.Played(square, 1).Minimax(-1), board.Minimax(1)) << "game " << game;
    }
    // From the start and the middle game: a legal move found by searching.
    for (int game = 0; game < 4; ++game) {
        const PlainBoard board = RandomEndgame(rng, 60 - 10 * game);
        if (board.Moves(1).size() < 2)
            continue;
        const int square = player.ChooseMove(BlackToMove(board), std::chrono::milliseconds(100));
        EXPECT_FALSE(board.Turned(square, 1).empty()) << "a legal move";
    }
}

} // namespace
