// The game record as text: the notation read and written, tavro-cli record,
// and the record copied from a game and pasted into one, with every kind of
// bad record refused by name and the game left as it was.
#include "framework/VirtualKeys.h"
#include "notation/Record.h"
#include "res/CommandIds.h"
#include "tests/support/CliRun.h"
#include "tests/support/PlayedGame.h"
#include "tests/support/Positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

const std::string kInitialBoard =
    "---------------------------OX------XO---------------------------";

std::string Moves(const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes)
        text += RecordMoveName(code);
    return text;
}

TEST(RecordNotation, ReadsMovesAndPositionsInAnyCaseWithSpacesAndLineBreaks) {
    struct Case {
        std::string text;
        bool start;
        std::string moves; // as written back
    };
    const Case cases[] = {
        {"f5d6c3d3c4", false, "f5d6c3d3c4"},
        {"F5D6C3", false, "f5d6c3"},
        {" f5 d6\r\nc3\t", false, "f5d6c3"},
        {"a1h8", false, "a1h8"}, // legality is the game's to judge
        {kInitialBoard + " X", true, ""},
        {kInitialBoard + "x f5", true, "f5"},
        {std::string(27, '.') + "ox" + std::string(6, '.') + "*o" + std::string(27, '.') + "o\nF5",
         true, "f5"},
    };
    for (const Case& c : cases) {
        const ParsedRecord parsed = ParseRecord(c.text);
        ASSERT_TRUE(parsed.record) << c.text;
        EXPECT_EQ(parsed.record->start.has_value(), c.start) << c.text;
        EXPECT_EQ(Moves(parsed.record->moves), c.moves) << c.text;
    }
    const ParsedRecord white = ParseRecord(kInitialBoard + " O d3");
    ASSERT_TRUE(white.record);
    EXPECT_EQ(white.record->start->side, 1);
    EXPECT_EQ(white.record->start->cells[BoardIndex(3, 3)], WHITE);
    EXPECT_EQ(white.record->start->cells[BoardIndex(4, 3)], BLACK);
}

TEST(RecordNotation, NamesTheFirstCharacterOrMoveAtFault) {
    struct Case {
        std::string text;
        RecordFault fault;
        std::string at; // the character or move named
        int character;
        int move;
    };
    const Case cases[] = {
        {"", RecordFault::kEmpty, "", 0, 0},
        {" \n ", RecordFault::kEmpty, "", 0, 0},
        {"f5z9", RecordFault::kBadSquare, "z9", 3, 2},
        {"f5d9", RecordFault::kBadSquare, "d9", 3, 2},
        {"f5 i1", RecordFault::kBadSquare, "i1", 4, 2},
        {"1. f5", RecordFault::kBadCharacter, ".", 2, 0},
        {"f5,d6", RecordFault::kBadCharacter, ",", 3, 0},
        {"f5d", RecordFault::kNoRow, "d", 3, 2},
        {"f5ｄ6", RecordFault::kBadCharacter, "ｄ", 3, 0},
        {"f\x01", RecordFault::kBadCharacter, "\x01", 2, 0},
        {"XO-", RecordFault::kShortBoard, "", 0, 0},
        {kInitialBoard, RecordFault::kBadSide, "", 0, 0},
        {kInitialBoard + " f5", RecordFault::kBadSide, "f", 66, 0},
        {"XX-Z" + kInitialBoard.substr(4), RecordFault::kBadCharacter, "Z", 4, 0},
    };
    for (const Case& c : cases) {
        const ParsedRecord parsed = ParseRecord(c.text);
        ASSERT_FALSE(parsed.record) << c.text;
        EXPECT_EQ(parsed.error.fault, c.fault) << c.text;
        EXPECT_EQ(parsed.error.text, c.at) << c.text;
        EXPECT_EQ(parsed.error.character, c.character) << c.text;
        EXPECT_EQ(parsed.error.move, c.move) << c.text;
    }
    EXPECT_EQ(ParseRecord("XO-").error.squares, 3);
}

TEST(RecordNotation, WritesWhatItReads) {
    const std::string texts[] = {"f5d6c3d3c4", kInitialBoard + " O d3c5", kInitialBoard + " X"};
    for (const std::string& text : texts) {
        const ParsedRecord parsed = ParseRecord(text);
        ASSERT_TRUE(parsed.record) << text;
        EXPECT_EQ(WriteRecord(*parsed.record), text);
    }
}

// --- tavro-cli record.

TEST(CliRecord, PrintsThePositionTheRecordLeadsToOrNamesTheFault) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"record", "f5d6c3"},
         0,
         "------------------X--------XX------OXX-----O-------------------- O\n",
         ""},
        {{"record", "F5", "D6", "c3"},
         0,
         "------------------X--------XX------OXX-----O-------------------- O\n",
         ""},
        {{"record", kInitialBoard, "X"}, 0, kInitialBoard + " X\n", ""},
        // Black has no move here and passes: white is to move.
        {{"record", Rows("OX"), "X"}, 0, Rows("OX") + " O\n", ""},
        {{"record", "f5d6c3c3"},
         2,
         "",
         "tavro-cli: record: move 4 'c3' cannot be played there: it turns no stone, or the "
         "square is taken\n"},
        {{"record", "f5z9"},
         2,
         "",
         "tavro-cli: record: move 2 'z9' is not a square; expected moves as a column a..h and a "
         "row 1..8 each, e.g. f5d6c3\n"},
        {{"record"},
         2,
         "",
         "tavro-cli: record: the record is empty; expected moves as a column a..h and a row "
         "1..8 each, e.g. f5d6c3\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, c.err) << c.args.back();
    }
}

// --- Copy and paste in the game.

struct Clipboard : ::testing::Test {
    PlayedGame game;
    void Move(int col, int row) {
        game.view.m_cursorCol = col;
        game.view.m_cursorRow = row;
        game.Key(VK_RETURN);
    }
    std::string Board() const {
        std::string board;
        for (int code = 0; code < 64; ++code) {
            const Stone cell = game.view.m_board[BoardIndex(code % 8, code / 8)];
            board += cell == BLACK ? 'X' : cell == WHITE ? 'O' : '-';
        }
        return board;
    }
};

TEST_F(Clipboard, ACopiedGamePastedIntoANewOneIsTheSameGame) {
    game.Command(ID_GAME_BLACK_FIRST);
    for (int move = 0; move < 4; ++move) {
        int codes[64];
        ASSERT_GT(LegalMoves(game.view, codes), 0);
        Move(codes[0] % 8, codes[0] / 8);
    }
    const std::string board = Board();
    const int turn = game.view.m_turn;
    game.Take();
    game.Command(ID_RECORD_COPY);
    ASSERT_TRUE(game.host.clipboard);
    const std::string record = *game.host.clipboard;
    EXPECT_EQ(game.Take(), Entries{"clipboard " + record});
    EXPECT_EQ(record.size(), 2u * 8); // four moves and four replies, no pass
    // tavro-cli reaches the same board from it.
    EXPECT_EQ(RunWith({"record", record}).out, board + (turn == 0 ? " X\n" : " O\n"));

    game.Command(ID_GAME_WHITE_SECOND);
    game.Command(ID_RECORD_PASTE);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(game.view.m_turn, turn);
    EXPECT_EQ(game.view.m_humanWhite, turn); // the player takes the side to move
    EXPECT_EQ(game.view.m_playing, 1);
    game.Command(ID_RECORD_COPY);
    EXPECT_EQ(*game.host.clipboard, record);
}

TEST_F(Clipboard, APastedPositionAndMovesAreTheGameWithNoComputerMoveAfter) {
    // White to move first: F4, then black's F5.
    game.host.clipboard = kInitialBoard + " O\nf4 F5";
    game.Command(ID_RECORD_PASTE); // outside a game: it starts one
    // The cursor on F5, black's, and nothing else: the computer waits.
    EXPECT_EQ(game.Take(), Entries({"redraw", "clip 237", "clip 252", "clip 243"}));
    EXPECT_EQ(game.view.m_playing, 1);
    EXPECT_EQ(game.frame.m_gameActive, 1);
    EXPECT_EQ(game.view.m_humanWhite, 1);
    EXPECT_EQ(game.view.m_turn, 1);
    game.Command(ID_RECORD_COPY);
    EXPECT_EQ(*game.host.clipboard, kInitialBoard + " O f4f5");
}

TEST_F(Clipboard, BadRecordsAreRefusedByNameAndTheGameIsLeftAsItWas) {
    struct Case {
        std::optional<std::string> clipboard;
        std::string message;
    };
    const std::string moves = "手は列の a～h と行の 1～8 を続けて、f5d6c3 のように書きます。";
    const std::string position = "初めの局面は、A1 から H8 まで行ごとの 64 文字（X が黒、O "
                                 "が白、- が空き）と手番（X か O）で書きます。";
    const std::string head = "棋譜を貼り付けられません。";
    const Case cases[] = {
        {std::nullopt, "クリップボードに棋譜がありません。"},
        {" \n", "クリップボードに棋譜がありません。"},
        {"f5z9", head + "2 手目の「z9」は盤の升ではありません。" + moves},
        {"f5d6c3c3", head + "4 手目の「c3」には打てません。"},
        {"f5d6a1", head + "3 手目の「a1」には打てません。"},
        {"f5,d6", head + "3 文字目の「,」は棋譜に使えない文字です。" + moves},
        {"f5\x07", head + "3 文字目の「U+0007」は棋譜に使えない文字です。" + moves},
        {"f5d", head + "2 手目の「d」のあとに行の数字がありません。" + moves},
        {"XXO", head + "初めの局面が 3 升で終わっています。" + position},
        {kInitialBoard + " Q", head + "初めの局面のあとの「Q」は手番ではありません。" + position},
        {kInitialBoard, head + "初めの局面のあとに手番がありません。" + position},
    };
    game.Command(ID_GAME_BLACK_FIRST);
    Move(5, 4);
    const std::string board = Board();
    const int turn = game.view.m_turn;
    game.Command(ID_RECORD_COPY);
    const std::string record = *game.host.clipboard;
    for (const Case& c : cases) {
        game.host.clipboard = c.clipboard;
        game.Take();
        game.Command(ID_RECORD_PASTE);
        EXPECT_EQ(game.Take(), Entries{"message " + c.message}) << c.clipboard.value_or("(none)");
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(game.view.m_turn, turn);
        EXPECT_EQ(game.view.m_playing, 1);
    }
    // The record, the take-back among it, is untouched too.
    game.Command(ID_RECORD_COPY);
    EXPECT_EQ(*game.host.clipboard, record);
    game.Command(ID_RECORD_UNDO);
    EXPECT_EQ(Board(), kInitialBoard);
}

TEST_F(Clipboard, NothingToCopyOrNoClipboardIsSaid) {
    game.Command(ID_RECORD_COPY); // before any game
    EXPECT_EQ(game.Take(), Entries{"clip 200"});
    game.Command(ID_GAME_BLACK_FIRST);
    game.Take();
    game.Command(ID_RECORD_COPY); // no move yet
    EXPECT_EQ(game.Take(), Entries{"clip 200"});
    Move(5, 4);
    game.host.clipboardWorks = false;
    game.Take();
    game.Command(ID_RECORD_COPY);
    EXPECT_EQ(game.Take(), Entries{"message 棋譜をクリップボードにコピーできませんでした。"});
}

TEST_F(Clipboard, AFinishedGamePastedEndsAtOnceAndATakeBackReopensIt) {
    // Black plays H8 and white fills the board with E8: black, the side to
    // move at the end, is the player, and has lost 25 to 39.
    game.host.clipboard = "OOOOOXXOXXXOOOOOOXXOOXOXOOOXXOXXOXOXOXOXOOXOXOOXOXXXXXXOXOXX-XO- X h8e8";
    game.Command(ID_RECORD_PASTE);
    EXPECT_EQ(game.Take(), Entries({"redraw", "message あなたの負けです！残念でした！"}));
    EXPECT_EQ(game.view.m_playing, 0);
    EXPECT_EQ(game.view.m_humanWhite, 0);
    game.Command(ID_RECORD_UNDO);
    EXPECT_EQ(game.view.m_playing, 1);
    EXPECT_EQ(game.view.m_board[BoardIndex(7, 7)], EMPTY);
    EXPECT_EQ(game.view.m_board[BoardIndex(4, 7)], EMPTY);
}

} // namespace
