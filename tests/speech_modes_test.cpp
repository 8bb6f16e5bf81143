// The two speech modes of the Voice menu, as the player hears them: the
// detailed speech (passes, the result and the count, and the S, M and L
// keys) and speech that a key or a click cuts short. At volume 2 the clips
// are: black 237, white 238, rows 1..8 239..246, columns A..H 247..254; and
// of the detailed speech パス 435, コンピューター 436, あなた 437, あなたの勝ち
// 438, あなたの負け 439, ひきわけ 440, なし 441, and the number n 442 + n.
#include "framework/Sound.h"
#include "framework/VirtualKeys.h"
#include "res/CommandIds.h"
#include "res/VoiceWords.h"
#include "tests/support/PlayedGame.h"
#include "tests/support/Positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

static_assert(DetailClip(2, WORD_PASS) == 435);
static_assert(NumberClip(2, 0) == 442);
static_assert(NumberClip(4, 64) == 650);

// The human, black, plays B2; the computer replies F8, the human has no
// move, the computer plays A1, and then the human can move again.
const char* const kHumanMustPass =
    "-XXXXXXX--OOOOXXXXOOOOXOXOXOOXXOOOOOOOXOXOOOOOXOXOOXXXXOOOOOX-XO";
// The human, black, plays F4; the computer then has no move.
const char* const kComputerMustPass =
    "XXXXXOOXXXXXOXXXXXXXOOXOXXOOX-XOXOOOOXOOXXXOOOXOXOOOOOO----O--O-";

std::string Number(int n) {
    return std::to_string(NumberClip(2, n));
}

// A played game with the detailed speech on, its words all playable.
struct Detailed : ::testing::Test {
    PlayedGame game;
    Detailed() {
        game.Command(ID_VOICE_DETAILED);
        game.Take();
    }
    void Move(int col, int row) {
        game.view.m_cursorCol = col;
        game.view.m_cursorRow = row;
        game.Key(VK_RETURN);
    }
};

TEST_F(Detailed, TheQuestionKeysAnswerOnTheStartPosition) {
    game.Command(ID_GAME_BLACK_FIRST);
    game.Take();
    struct Case {
        UINT key;
        std::string clips;
    };
    const Case cases[] = {
        // くろ 2 しろ 2
        {'S', "237 " + Number(2) + " 238 " + Number(2)},
        // D3, C4, F5, E6: row by row, each row from A to H.
        {'M', "250 241 249 242 252 243 251 244"},
        // The computer has not moved yet: なし.
        {'L', "441"},
    };
    for (const Case& c : cases) {
        game.Key(c.key);
        EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "clips " + c.clips, "wait-cursor off"}))
            << char(c.key);
        EXPECT_EQ(game.view.m_inputReady, 1);
    }
}

TEST_F(Detailed, TheHumansForcedPassIsSpokenAndLNamesBothComputerMoves) {
    game.ContinueFrom(kHumanMustPass);
    Move(1, 1);
    // B2, then コンピューター F8; あなた パス; then コンピューター A1, announced.
    EXPECT_EQ(game.Take(),
              Expand({"wait-cursor on", "redraw", "redraw", "clips 436 252 246", "clips 437 435",
                      "redraw", "clips 436 247 239", "clips 238 247 239", "wait-cursor off"}));
    game.Key('L');
    EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "clips 252 246 247 239", "wait-cursor off"}));
}

TEST_F(Detailed, TheComputersPassIsSpokenBeforeTheSquareAndLRepeatsIt) {
    game.ContinueFrom(kComputerMustPass);
    Move(5, 3);
    EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "redraw", "clips 436 435", "clips 237 252 242",
                                   "wait-cursor off"}));
    game.Key('L');
    EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "clips 436 435", "wait-cursor off"}));
}

TEST_F(Detailed, MSaysNoneWhenThePlayerHasNoSquare) {
    // Black to move with no legal square, as a test can set it up.
    game.ContinueFrom(Rows("OX"));
    game.Key('M');
    EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "clip 441", "wait-cursor off"}));
}

TEST_F(Detailed, TheResultAndTheCountAreSpokenBeforeTheResultBox) {
    struct Case {
        std::string board;
        int col; // the human's last move, on the first row
        std::string clips;
        const char* text;
    };
    const Case cases[] = {
        {"-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO", 0,
         "439 237 " + Number(31) + " 238 " + Number(33), "あなたの負けです！残念でした！"},
        {"-OXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO", 0,
         "440 237 " + Number(32) + " 238 " + Number(32), "ひきわけです！"},
        // Ended early, neither side able to move: くろ 3 しろ 0.
        {Rows("XO"), 2, "438 237 " + Number(3) + " 238 " + Number(0),
         "あなたの勝ちです！おめでとうございます！"},
    };
    for (const Case& c : cases) {
        PlayedGame played;
        played.Command(ID_VOICE_DETAILED);
        played.ContinueFrom(c.board);
        played.view.m_cursorCol = c.col;
        played.view.m_cursorRow = 0;
        played.Take();
        played.Key(VK_RETURN);
        EXPECT_EQ(played.Take(), Expand({"wait-cursor on", "redraw", "clips " + c.clips,
                                         std::string("message ") + c.text, "wait-cursor off"}))
            << c.text;
    }
}

TEST(DetailedOff, TheQuestionKeysDoNothingAndPassesAreSilent) {
    PlayedGame game;
    game.Command(ID_GAME_BLACK_FIRST);
    game.Take();
    for (UINT key : {UINT('S'), UINT('M'), UINT('L')}) {
        game.Key(key);
        EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "wait-cursor off"})) << char(key);
    }
    game.ContinueFrom(kComputerMustPass);
    game.view.m_cursorCol = 5;
    game.view.m_cursorRow = 3;
    game.Key(VK_RETURN);
    EXPECT_EQ(game.Take(),
              Expand({"wait-cursor on", "redraw", "clips 237 252 242", "wait-cursor off"}));
}

// The player presses keys while the game speaks: `pending` stands for keys
// that are already waiting when each clip starts.
struct Interrupting : ::testing::Test {
    PlayedGame game;
    Interrupting() {
        game.Command(ID_VOICE_INTERRUPT_ON_KEY);
        game.Command(ID_GAME_BLACK_FIRST);
        game.Take();
    }
};

TEST_F(Interrupting, ABurstOfKeysIsAnsweredOnlyByTheLast) {
    // Right from D4 three times: E4, F4, G4. The first two are cut short by
    // the keys behind them, each after its first clip; the last is heard whole.
    game.sound.SetInputPending(true);
    game.Key(VK_RIGHT);
    game.Key(VK_RIGHT);
    game.sound.SetInputPending(false);
    game.Key(VK_RIGHT);
    EXPECT_EQ(game.Take(),
              Expand({"wait-cursor on", "redraw", "clip 237", "stop", "wait-cursor off",
                      "wait-cursor on", "redraw", "clip 252", "stop", "wait-cursor off",
                      "wait-cursor on", "redraw", "clips 253 242", "wait-cursor off"}));
    EXPECT_EQ(game.view.m_cursorCol, 6);
    EXPECT_EQ(game.view.m_inputReady, 1);
}

TEST_F(Interrupting, AHeldArrowSpeaksOnlyWhereTheCursorStops) {
    // Auto-repeat: every press but the last finds the next one waiting.
    game.view.m_cursorCol = 0;
    game.sound.SetInputPending(true);
    for (int press = 0; press < 6; ++press)
        game.Key(VK_RIGHT);
    game.sound.SetInputPending(false);
    game.Key(VK_RIGHT); // H4: the seventh step
    const Entries heard = game.Take();
    int stops = 0;
    for (const std::string& entry : heard)
        stops += entry == "stop" ? 1 : 0;
    EXPECT_EQ(stops, 6);
    EXPECT_EQ(Entries(heard.end() - 5, heard.end()),
              Expand({"wait-cursor on", "redraw", "clips 254 242", "wait-cursor off"}));
}

TEST_F(Interrupting, AClickCutsTheComputersAnnouncementAndThePassWithIt) {
    game.Command(ID_VOICE_DETAILED);
    game.ContinueFrom(kComputerMustPass);
    game.Take();
    game.sound.SetInputPending(true);
    game.Click(5 * 50 + 10, 3 * 50 + 10);
    // コンピューター is cut; パス and the square are dropped.
    EXPECT_EQ(game.Take(),
              Expand({"wait-cursor on", "redraw", "clip 436", "stop", "wait-cursor off"}));
    // The next input speaks again.
    game.sound.SetInputPending(false);
    game.Key(VK_SPACE);
    EXPECT_EQ(game.Take(), Expand({"wait-cursor on", "clips 237 252 242", "wait-cursor off"}));
}

TEST(InterruptingOff, KeysWaitingDuringSpeechCutNothing) {
    PlayedGame game;
    game.Command(ID_GAME_BLACK_FIRST);
    game.Take();
    game.sound.SetInputPending(true);
    game.Key(VK_RIGHT);
    EXPECT_EQ(game.Take(),
              Expand({"wait-cursor on", "redraw", "clips 237 251 242", "wait-cursor off"}));
}

TEST(SpeechModes, BothStartOffAndTheirCheckMarksFollowAtTheVoiceRefresh) {
    PlayedGame game;
    EXPECT_EQ(game.view.m_interruptOnKey, 0);
    EXPECT_EQ(game.view.m_detailedSpeech, 0);
    EXPECT_FALSE(InputInterruptsPlayback());
    game.Command(ID_VOICE_INTERRUPT_ON_KEY);
    game.Command(ID_VOICE_DETAILED);
    EXPECT_TRUE(InputInterruptsPlayback());
    EXPECT_TRUE(game.Take().empty()); // silent, and no menu change before the refresh
    EXPECT_EQ(game.MenuMarks(), Entries{});
    game.MenuSelect(1);
    EXPECT_EQ(game.MenuMarks(),
              (Entries{"1.0 grayed", "1.1 grayed", "504 checked", "505 checked"}));
    game.Command(ID_VOICE_DETAILED);
    game.MenuSelect(1);
    EXPECT_EQ(game.MenuMarks(), (Entries{"1.0 grayed", "1.1 grayed", "504 checked"}));
    game.Command(ID_VOICE_INTERRUPT_ON_KEY);
    EXPECT_FALSE(InputInterruptsPlayback());
}

} // namespace
