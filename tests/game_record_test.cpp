// The game record's commands as the player hears them: taking moves back and
// replaying them, the computer's moves told in detailed speech, the moves
// heard again, the hint, and the record copied and pasted. At volume 2 the
// clips are: black 237, white 238, rows 1..8 239..246, columns A..H
// 247..254; パス 435, コンピューター 436, なし 441, and the number n 442 + n;
// ヒント 657, 元に戻す 658, やり直し 659.
#include "framework/VirtualKeys.h"
#include "res/CommandIds.h"
#include "res/VoiceWords.h"
#include "tests/support/CliRun.h"
#include "tests/support/PlayedGame.h"
#include "tests/support/Positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

static_assert(RecordClip(2, WORD_HINT) == 657);
static_assert(RecordClip(2, WORD_UNDO) == 658);
static_assert(RecordClip(2, WORD_REDO) == 659);

// The human, black, plays B2; the computer replies F8, the human has no
// move, the computer plays A1, and then the human can move again.
const char* const kHumanMustPass =
    "-XXXXXXX--OOOOXXXXOOOOXOXOXOOXXOOOOOOOXOXOOOOOXOXOOXXXXOOOOOX-XO";
// The human, black, plays H8; the computer's only reply, E8, fills the board
// and the human loses, 25 to 39.
const char* const kComputerEndsTheGame =
    "OOOOOXXOXXXOOOOOOXXOOXOXOOOXXOXXOXOXOXOXOOXOXOOXOXXXXXXOXOXX-XO-";
// The human, black, plays A1 and fills the board: the game is lost 31 to 33.
const char* const kHumanEndsTheGame =
    "-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO";

std::string Number(int n) {
    return std::to_string(NumberClip(2, n));
}

// What the game keeps between moves, with the cursor, as the player would
// find it again.
struct Snapshot {
    std::vector<int> board;
    int turn;
    int moveCount;
    int playing;
    int computerTaken;
    std::vector<int> computerSquares;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CTavroView& view) {
    return {std::vector<int>(std::begin(view.m_board), std::end(view.m_board)),
            view.m_turn,
            view.m_moveCount,
            view.m_playing,
            view.m_computerTurn.taken,
            std::vector<int>(view.m_computerTurn.squares,
                             view.m_computerTurn.squares + view.m_computerTurn.count)};
}

struct Record : ::testing::Test {
    PlayedGame game;
    void Detailed() { game.Command(ID_VOICE_DETAILED); }
    void Move(int col, int row) {
        game.view.m_cursorCol = col;
        game.view.m_cursorRow = row;
        game.Key(VK_RETURN);
    }
    Entries Heard() { return game.Take(); }
    void SetClipboard(const std::string& text) { game.host.clipboard = text; }
};

// --- Taking back and replaying.

TEST_F(Record, NothingToTakeBackOrReplayIsRefusedAndChangesNothing) {
    const UINT commands[] = {ID_RECORD_UNDO, ID_RECORD_REDO};
    for (const UINT command : commands) {
        game.Command(command); // before any game
        EXPECT_EQ(Heard(), Entries{"clip 200"});
    }
    game.Command(ID_GAME_BLACK_FIRST);
    Heard();
    const Snapshot start = Take(game.view);
    for (const UINT command : commands) {
        game.Command(command); // at the start of a game
        EXPECT_EQ(Heard(), Entries{"clip 200"});
        EXPECT_EQ(Take(game.view), start);
    }
}

TEST_F(Record, TakeBackRestoresTheGameBeforeThePlayersMoveAndReplayPlaysItAgainExactly) {
    game.Command(ID_GAME_BLACK_FIRST);
    const Snapshot start = Take(game.view);
    Move(2, 3); // C4, and the computer's reply
    const Snapshot played = Take(game.view);
    const int cursorCol = game.view.m_cursorCol;
    const int cursorRow = game.view.m_cursorRow;
    Heard();

    game.Command(ID_RECORD_UNDO);
    // The cursor on C4, empty again.
    EXPECT_EQ(Heard(), Expand({"redraw", "clips 249 242"}));
    EXPECT_EQ(Take(game.view), start);

    game.Command(ID_RECORD_REDO);
    EXPECT_EQ(Take(game.view), played);
    // With the cursor following the computer, it is on its stone, as after the move.
    EXPECT_EQ(game.view.m_cursorCol, cursorCol);
    EXPECT_EQ(game.view.m_cursorRow, cursorRow);
    EXPECT_EQ(Heard(), Expand({"redraw", "clips 238 " + std::to_string(247 + cursorCol) + " " +
                                             std::to_string(239 + cursorRow)}));
    game.Command(ID_RECORD_REDO);
    EXPECT_EQ(Heard(), Entries{"clip 200"});
}

TEST_F(Record, TakeBacksGoBackMoveByMoveAndANewMoveDropsTheReplay) {
    game.Command(ID_GAME_BLACK_FIRST);
    std::vector<Snapshot> before;
    for (int move = 0; move < 3; ++move) {
        before.push_back(Take(game.view));
        int codes[64];
        ASSERT_GT(LegalMoves(game.view, codes), 0);
        Move(codes[0] % 8, codes[0] / 8);
    }
    for (int move = 2; move >= 0; --move) {
        game.Command(ID_RECORD_UNDO);
        EXPECT_EQ(Take(game.view), before[static_cast<std::size_t>(move)]) << "move " << move;
    }
    game.Command(ID_RECORD_REDO);
    EXPECT_EQ(Take(game.view), before[1]);
    int codes[64];
    const int legal = LegalMoves(game.view, codes);
    Move(codes[legal - 1] % 8, codes[legal - 1] / 8); // another move than the one taken back
    Heard();
    game.Command(ID_RECORD_REDO);
    EXPECT_EQ(Heard(), Entries{"clip 200"});
}

TEST_F(Record, InDetailedSpeechTheTakeBackTellsWhatItTookBackPassesIncluded) {
    Detailed();
    game.ContinueFrom(kHumanMustPass);
    const Snapshot start = Take(game.view);
    Move(1, 1); // B2; F8; the human passes; A1
    Heard();
    game.Command(ID_RECORD_UNDO);
    // 元に戻す くろ B2 しろ F8 くろ パス しろ A1, then the cursor: B2, empty.
    EXPECT_EQ(Heard(), Expand({"clips 658 237 248 240 238 252 246 237 435 238 247 239", "redraw",
                               "clips 248 240"}));
    EXPECT_EQ(Take(game.view), start);
    game.Key('L'); // the computer had not moved before B2
    EXPECT_EQ(Heard(), Expand({"wait-cursor on", "clip 441", "wait-cursor off"}));

    game.Command(ID_RECORD_REDO);
    // やり直し and the same four plies; the cursor on A1, where the computer
    // last played, and L names both its moves again.
    EXPECT_EQ(Heard(), Expand({"clips 659 237 248 240 238 252 246 237 435 238 247 239", "redraw",
                               "clips 238 247 239"}));
    game.Key('L');
    EXPECT_EQ(Heard(), Expand({"wait-cursor on", "clips 252 246 247 239", "wait-cursor off"}));
}

TEST_F(Record, TakingBackAfterTheEndReopensTheGameAndReplayingEndsItAgain) {
    game.ContinueFrom(kHumanEndsTheGame);
    const Snapshot start = Take(game.view);
    Move(0, 0);
    ASSERT_EQ(game.view.m_playing, 0);
    Heard();

    game.Command(ID_RECORD_UNDO);
    EXPECT_EQ(Heard(), Expand({"redraw", "clips 247 239"}));
    EXPECT_EQ(Take(game.view), start);
    EXPECT_EQ(game.view.m_inputReady, 1);
    EXPECT_EQ(game.frame.m_gameActive, 1);
    game.Key(VK_RIGHT); // the board takes keys again
    EXPECT_EQ(Heard(),
              Expand({"wait-cursor on", "redraw", "clips 238 248 239", "wait-cursor off"}));

    game.Command(ID_RECORD_REDO);
    EXPECT_EQ(Heard(), Expand({"redraw", "message あなたの負けです！残念でした！"}));
    EXPECT_EQ(game.view.m_playing, 0);
    EXPECT_EQ(game.frame.m_gameActive, 0);
}

// --- The computer's moves told.

TEST_F(Record, TheComputersMoveIsToldBeforeTheCursorSquareWhereverTheCursorIs) {
    Detailed();
    game.Command(ID_SETTINGS_CURSOR_FOLLOW); // the cursor stays on the player's square
    game.Command(ID_GAME_BLACK_FIRST);
    Heard();
    Move(5, 4); // F5
    const int computer = game.view.m_computerTurn.squares[0];
    EXPECT_EQ(Heard(), Expand({"wait-cursor on", "redraw", "redraw",
                               "clips 436 " + std::to_string(247 + computer % 8) + " " +
                                   std::to_string(239 + computer / 8),
                               "clips 237 252 243", "wait-cursor off"}));
}

TEST_F(Record, TheComputersMoveThatEndsTheGameIsToldBeforeTheResult) {
    Detailed();
    game.ContinueFrom(kComputerEndsTheGame);
    Move(7, 7); // H8; the computer fills E8
    EXPECT_EQ(Heard(), Expand({"wait-cursor on", "redraw", "redraw", "clips 436 251 246",
                               "clips 439 237 " + Number(25) + " 238 " + Number(39),
                               "message あなたの負けです！残念でした！", "wait-cursor off"}));
}

// --- The moves heard again.

TEST_F(Record, TheGameIsHeardAgainWholeOrItsLastFourPlies) {
    game.Command(ID_RECORD_HEAR_ALL); // before any game
    EXPECT_EQ(Heard(), Entries{"clip 200"});
    game.ContinueFrom(kHumanMustPass);
    game.Command(ID_RECORD_HEAR_RECENT); // no move yet
    EXPECT_EQ(Heard(), Entries{"clip 200"});
    Move(1, 1);
    Heard();
    const std::string plies = "237 248 240 238 252 246 237 435 238 247 239";
    game.Command(ID_RECORD_HEAR_ALL);
    EXPECT_EQ(Heard(), Expand({"clips " + plies}));
    game.Command(ID_RECORD_HEAR_RECENT);
    EXPECT_EQ(Heard(), Expand({"clips " + plies}));

    // A longer game: the last four plies are the end of the whole game.
    game.Command(ID_GAME_BLACK_FIRST);
    for (int move = 0; move < 3; ++move) {
        int codes[64];
        ASSERT_GT(LegalMoves(game.view, codes), 0);
        Move(codes[0] % 8, codes[0] / 8);
    }
    Heard();
    game.Command(ID_RECORD_HEAR_ALL);
    const Entries whole = Heard();
    game.Command(ID_RECORD_HEAR_RECENT);
    const Entries recent = Heard();
    EXPECT_EQ(whole.size(), 6u * 3); // three moves and three replies, no pass
    EXPECT_EQ(recent.size(), 4u * 3);
    EXPECT_TRUE(std::equal(recent.begin(), recent.end(), whole.end() - recent.size()));
}

TEST_F(Record, TheInterruptModesKeyCutsTheMovesHeardAgain) {
    game.Command(ID_VOICE_INTERRUPT_ON_KEY);
    game.Command(ID_GAME_BLACK_FIRST);
    Move(5, 4);
    Heard();
    game.sound.SetInputPending(true);
    game.Command(ID_RECORD_HEAR_ALL);
    EXPECT_EQ(Heard(), Expand({"clip 237", "stop"}));
}

// --- The hint.

TEST_F(Record, TheHintNamesTheStrongLevelsSquareForThePlayerAndPlaysNothing) {
    game.Command(ID_RECORD_HINT); // before any game
    EXPECT_EQ(Heard(), Entries{"clip 200"});

    game.Command(ID_GAME_BLACK_FIRST); // at the weak level, as every test game
    const Snapshot start = Take(game.view);
    Heard();
    game.Command(ID_RECORD_HINT);
    // The four openings are alike; the search keeps the last in its scan: F5.
    EXPECT_EQ(Heard(), Expand({"wait-cursor on", "wait-cursor off", "clips 657 252 243"}));
    EXPECT_EQ(Take(game.view), start);

    // Where the player has no square: なし.
    game.ContinueFrom(Rows("OX"));
    game.Command(ID_RECORD_HINT);
    EXPECT_EQ(Heard(), Expand({"wait-cursor on", "wait-cursor off", "clips 657 441"}));
}

TEST_F(Record, TheHintIsTheMoveTheStrongLevelWouldPlayInThePlayersPlace) {
    // Positions from real games, the player white in one of them.
    struct Case {
        const char* board;
        bool humanWhite;
    };
    const Case cases[] = {
        // After f5d6c3d3c4f4f6f3e6e7, black to move; and after d7, white.
        {"------------------XO-O----XXOO-----XOX-----OOX------O-----------", false},
        {"------------------XO-O----XXOO-----XOX-----XXX-----XO-----------", true},
        {kHumanMustPass, false},
    };
    for (const Case& c : cases) {
        PlayedGame played;
        played.ContinueFrom(c.board, c.humanWhite);
        played.Take();
        played.Command(ID_RECORD_HINT);
        const CliRun strong =
            RunWith({"move", c.board, c.humanWhite ? "O" : "X", "8"}); // the strong level's search
        ASSERT_EQ(strong.status, 0) << strong.err;
        const std::string square = strong.out.substr(0, 2);
        const Entries heard = played.Take();
        ASSERT_EQ(heard.size(), 5u) << c.board;
        EXPECT_EQ(heard[3], "clip " + std::to_string(247 + square[0] - 'A')) << c.board;
        EXPECT_EQ(heard[4], "clip " + std::to_string(239 + square[1] - '1')) << c.board;
    }
}

// --- The menu.

TEST_F(Record, ItsItemsAreGrayedByTheirRefreshAndEnabledAsSoonAsTheyCanAct) {
    game.MenuSelect(4); // before any game: only pasting can act
    EXPECT_EQ(game.MenuMarks(), (Entries{"540 grayed", "541 grayed", "542 grayed", "543 grayed",
                                         "544 grayed", "545 grayed"}));
    EXPECT_EQ(Heard(), Entries{"menu bar drawn"});

    game.Command(ID_GAME_BLACK_FIRST); // the hint can act, before the menu opens again
    EXPECT_EQ(game.MenuMarks(),
              (Entries{"540 grayed", "541 grayed", "543 grayed", "544 grayed", "545 grayed"}));
    Move(5, 4);
    EXPECT_EQ(game.MenuMarks(), Entries{"541 grayed"});
    game.Command(ID_RECORD_UNDO);
    EXPECT_EQ(game.MenuMarks(), Entries{}); // never grayed but by the refresh
    game.MenuSelect(4);
    EXPECT_EQ(game.MenuMarks(), (Entries{"540 grayed", "543 grayed", "544 grayed", "545 grayed"}));
    // The other pop-ups' refreshes leave these items alone.
    for (const UINT item : {0u, 1u, 2u, 3u})
        game.MenuSelect(item);
    EXPECT_EQ(game.MenuMarks(),
              (Entries{"32771 grayed", "32772 grayed", "2.0 grayed", "502 checked", "540 grayed",
                       "543 grayed", "544 grayed", "545 grayed"}));
}

} // namespace
