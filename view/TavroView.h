#pragma once

#include "engine/Weights.h"
#include "framework/View.h"
#include "notation/Board.h"
#include "notation/Record.h"
#include "res/VoiceWords.h"
#include "view/GameRecord.h"

#include <cstdint>
#include <optional>

class CMainFrame;

// The eight directions, always examined in this order: right, down, left, up,
// down-right, up-left, up-right, down-left. drow = +1 points down the screen.
struct Direction {
    int dcol;
    int drow;
};
inline constexpr Direction g_directions[8] = {
    {+1, 0}, {0, +1}, {-1, 0}, {0, -1}, {+1, +1}, {-1, -1}, {+1, -1}, {-1, +1},
};

// The record of one move, by which it is taken back: the placed square, the
// number of stones turned, and the square codes of the turned stones in the
// order they were turned, ended by -1 (every entry past the last is -1).
// No move turns more than 19 stones, so 30 entries always leave room.
struct FlipRecord {
    std::int32_t col;
    std::int32_t row;
    std::int32_t count;
    std::int32_t flipped[30];
};
static_assert(sizeof(FlipRecord) == 33 * sizeof(std::int32_t));

// m_level of 最強, which thinks for a time rather than to a depth: not a
// depth any search is asked for.
inline constexpr std::int32_t LEVEL_STRONGEST = 99;

// The search's answer when the computer has no legal move: outside 0..63.
inline constexpr std::int32_t NO_MOVE = -1;

// Search window bounds; every evaluation lies well inside them.
inline constexpr std::int32_t SCORE_MIN = -9999;
inline constexpr std::int32_t SCORE_MAX = 9999;

// The board view owns the whole game: its state, its rules, the computer
// player, its drawing, turns, input and line guide.
class CTavroView : public CView {
public:
    CTavroView();

    // --- Game state. Each field is a signed 32-bit integer; flags are 0 or 1.
    std::int32_t m_board[64];    // the board, m_board[col*8 + row]
    std::int32_t m_cursorCol;    // column of the board cursor, 0..7
    std::int32_t m_cursorRow;    // row of the board cursor, 0..7
    std::int32_t m_volume;       // voice volume level 0..4
    std::int32_t m_coordClips;   // coordinate clips after the stone clip: 2, or 0 (stone only)
    std::int32_t m_moveCount;    // stones placed this game, the four starting ones not counted
    std::int32_t m_level;        // search depth of the chosen level: 2, 5 or 8; or LEVEL_STRONGEST
    std::int32_t m_rootDepth;    // depth the current root search started at
    std::int32_t m_turn;         // side to move: 0 black, 1 white
    std::int32_t m_humanWhite;   // 0: the human plays black; 1: white
    std::int32_t m_playing;      // a game is in progress
    std::int32_t m_inputReady;   // keys and clicks on the board are accepted
    std::int32_t m_cursorFollow; // the cursor jumps to the computer's move
    std::int32_t m_guideToEdge;  // the line guide speaks up to the board edge

    // --- Speech modes, both off unless the player turned them on; kept in the
    // settings file between runs (speech_modes.cpp).
    std::int32_t m_interruptOnKey; // a key or click during speech cuts it short
    std::int32_t m_detailedSpeech; // passes, result, count and the S, M, L keys are spoken
    // The computer's last turn, for the L key: the squares it placed on, in
    // order (more than one when the human had to pass), or none when it
    // passed; nothing at all before its first turn in the game.
    struct ComputerTurn {
        std::int32_t taken = 0;     // the computer has had a turn in this game
        std::int32_t count = 0;     // squares placed in that turn
        std::int32_t squares[60]{}; // their square codes
    };
    ComputerTurn m_computerTurn;

    // --- The game record (take_back.cpp, record_clipboard.cpp): every ply
    // of the game with the state before and after it, for taking moves back
    // and replaying them, hearing the game again and copying it.
    GameRecord m_record;

    // --- Board and move rules (rules.cpp). The side to move is always m_turn.
    int InBounds(int col, int row) const;
    int CanFlipLine(int col, int row, int dcol, int drow) const;
    int CanPlace(int col, int row) const;
    void InitFlipRecord(FlipRecord& record, int col, int row) const;
    void FlipAll(FlipRecord& record);
    void FlipLine(FlipRecord& record, int dcol, int drow);
    void UndoMove(FlipRecord record);
    int CountStones(Stone colour) const;
    int PlaceStone(int col, int row);

    // The colour of the side to move: 1 when m_turn is 0, -1 when it is 1.
    Stone Mover() const { return m_turn == 0 ? BLACK : WHITE; }
    // Sets the initial position: D4 and E5 white, E4 and D5 black.
    void SetInitialPosition();
    // A move as the search makes it: record, flips, the placed stone, the turn.
    void MakeMove(FlipRecord& record, int col, int row);
    void ToggleTurn() { m_turn = m_turn == 0 ? 1 : 0; }

    // --- Evaluation (evaluation.cpp), from the computer's point of view.
    int PositionScore() const;
    int MaterialScore() const;
    int MobilityScore() const;
    int Evaluate() const;

    // --- Search (search.cpp), answered by the engine. At the root (depth ==
    // m_rootDepth) the answer is the square code of the chosen move, or
    // NO_MOVE; elsewhere the node's exact minimax score. Leaves m_board and
    // m_turn untouched.
    int Search(int maximising, int depth, int passAllowed, int alpha, int beta);
    // 最強's move for the side to move: a square code, or NO_MOVE. It thinks
    // on a thread of its own for at most a second while the window stays
    // painted and input waits its turn.
    int StrongestMove();

    // --- Voice (voice.cpp): the square announcement, the error clip and the
    // voice menu's volume and stone-only commands.
    // Speaks a square: the stone's colour (nothing for an empty square), then,
    // for count 1 and 2, the column letter, then for count 2 the row number,
    // with the clips of the current volume level. Nothing for a negative
    // count. Returns after the last clip has ended; a clip that cannot be
    // found is skipped.
    void SpeakSquare(int count, Stone stone, int col, int row);
    // The answer to every refused action; silent if the clip is missing.
    void PlayErrorClip();
    // Speaks the square under the cursor.
    void AnnounceCursorSquare();
    void OnVoiceVolumeUp();   // ID_VOICE_VOLUME_UP
    void OnVoiceVolumeDown(); // ID_VOICE_VOLUME_DOWN
    void OnVoiceStoneOnly();  // ID_VOICE_STONE_ONLY
    // Plays wave resource `id` to its end, unless the player's input has cut
    // this handler's speech short; a clip that cannot be found is skipped.
    void PlayClip(int id);
    // --- End of voice.

    // --- Speech modes (speech_modes.cpp): the Voice menu's two checkable
    // modes, read from the settings file when the view is made and written
    // there when the player changes them.
    void OnVoiceInterruptOnKey(); // ID_VOICE_INTERRUPT_ON_KEY
    void OnVoiceDetailed();       // ID_VOICE_DETAILED
    void LoadSpeechModes();
    // Called as each key, click or command begins to be handled: the speech
    // that input cut short is over, and the new input may speak again.
    void BeginInput();

    // --- Detailed speech (detailed_speech.cpp), silent unless the detailed
    // mode is on. Passes as they happen, the result before its box, and the
    // answers to S (the count), M (the legal squares) and L (the computer's
    // last move).
    void SpeakComputerPass();
    void SpeakHumanPass();
    // The result word (win, loss or draw by the human's stones against the
    // computer's), then the count.
    void SpeakResult(int humanStones, int computerStones);
    void SpeakCount();        // black N, white M
    void SpeakLegalSquares(); // A1, B1 ... H8 order, or "none"
    void SpeakComputerLastTurn();
    // Acts on S, M or L and returns true; false for any other key, and for
    // every key while the detailed mode is off.
    bool ActOnQuestionKey(UINT key);

    // --- Board drawing (drawing.cpp). DrawBoard paints the whole board into
    // `dc`; OnDraw is the paint path and draws only with a document attached.
    void DrawBoard(CDC* dc);
    void OnDraw(CDC* dc) override;

    // --- Turn sequence and game end (turns.cpp).
    void OnGameBlackFirst();
    void OnGameWhiteSecond();
    void OnSettingsCursorFollow();
    // The human's stone on (col, row), the computer's reply and the end of
    // the game; false, with nothing changed, when the square is refused.
    bool PlayHumanMove(int col, int row);
    void ComputerMove();
    // Ends the game when the board is full or when neither side can move:
    // the result by the human's stones against the computer's.
    void CheckGameOver();
    // Whether neither the side to move nor the other side has a legal move.
    bool NeitherSideCanMove();
    // Paints the whole board at once, through a device context of the view.
    void Redraw();

    // --- Keyboard and mouse (input.cpp).
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    // --- Line guide (guide.cpp). SpeakLine speaks from the cursor along
    // (dcol, drow), each -1, 0 or +1 and not both 0.
    void SpeakLine(int dcol, int drow);
    void OnGuideToEdge();

    // --- Commands (commands.cpp): the view handles every command of the
    // program but About and Exit.
    bool OnCmdMsg(UINT id) override;
    bool HasCommandHandler(UINT id) const override;

    // --- End of drawing, turns, input, line guide and commands.

    // --- Levels and help (menus.cpp): the Settings menu's levels with the
    // window title that names the level, and the how-to-play page.
    // Each level command sets m_level and the title; it speaks nothing and
    // looks at nothing else, in or out of a game.
    void OnLevelWeak();   // ID_LEVEL_WEAK: depth 2
    void OnLevelNormal(); // ID_LEVEL_NORMAL: depth 5
    void OnLevelStrong(); // ID_LEVEL_STRONG: depth 8
    // ID_LEVEL_STRONGEST: 最強, m_level LEVEL_STRONGEST. It thinks for a
    // second a move, on a judgement of its own, and plays the rest of the
    // game exactly once it can solve it within that second.
    void OnLevelStrongest();
    // Sets the main window's title to "タヴロ - レベル：" and the name of the
    // level of `depth` (2 弱い, 5 普通, 8 強い, LEVEL_STRONGEST 最強); any
    // other depth leaves it.
    static void SetLevelTitle(int depth);
    // ID_HELP_HOW_TO_PLAY: opens the installed how-to-play page in the
    // browser, or says that the browser could not be started.
    void OnHelpHowToPlay();
    // --- End of levels and help.

    // --- The game record's commands, beside the designed game; each refused
    // action gets the error clip and changes nothing.
    // ID_RECORD_UNDO: takes back the player's last move and the computer's
    // replies after it, and reopens a game that had ended; the cursor goes
    // to the square taken back, which is spoken.
    void OnRecordUndo();
    // ID_RECORD_REDO: plays again what the last take-back took back.
    void OnRecordRedo();
    // ID_RECORD_HINT: "ヒント", then the square the strong level would play
    // for the player now, or "なし".
    void OnRecordHint();
    // ID_RECORD_HEAR_ALL, ID_RECORD_HEAR_RECENT: the game's moves in the
    // order played, all of them or the last kRecentPlies.
    void OnRecordHearAll();
    void OnRecordHearRecent();
    static constexpr int kRecentPlies = 4;
    // ID_RECORD_COPY, ID_RECORD_PASTE: the game record on the desktop's
    // clipboard, and the game set from the record found there.
    void OnRecordCopy();
    void OnRecordPaste();
    bool CanCopyRecord() const;
    // The square code the strong level's search would play for the side to
    // move, or NO_MOVE.
    int HintSquare();
    // Sets the game to the end of a record; on an illegal move, the move's
    // number (from 1) and nothing changed.
    struct ReplayFault {
        int move;
    };
    std::optional<ReplayFault> SetGameFromRecord(const GameRecordText& record);
    // The turn logic's state, saved and restored whole.
    TurnState SavedTurnState() const;
    void RestoreTurnState(const TurnState& state);
    // --- End of the game record's commands.

private:
    // --- Turn sequence and input helpers (turns.cpp, input.cpp).
    void StartGame(int humanWhite);
    bool SideToMoveCanPlace() const;
    int ComputerAnswer();
    void OnEscape();
    void ActOnKey(UINT key);
    void PlaceAndAnnounce(int col, int row);
    // The record's side of the turns: each ply as it is played, and the
    // record commands' menu items enabled as soon as they can act.
    void RecordPly(int square, Stone colour, bool chosen, const TurnState& before);
    void MirrorRecordItems();
    // Speaks plies as "くろ F5", "しろ パス".
    void SpeakPlies(std::span<const Ply> plies);
    void SpeakComputerMove(int square);
    void ReopenGame();
    // The game as a replay or a paste left it: the cursor on the square
    // code `cursor`, the board drawn, the end checked, and the cursor's square
    // spoken while the game goes on.
    void ShowRecordedPosition(int cursor);
    // Writes one of the main frame's menu flags, when there is a frame.
    static void SetFrameFlag(std::int32_t CMainFrame::*flag, std::int32_t value);
};

// Positional weights, indexed like the board: the engine's own table, so
// that the game's scores and the engine's search judge alike.
inline constexpr const auto& g_squareWeight = engine::kSquareWeight;

// --- Voice clips: wave resource ids by volume level 0..4, as
// res/VoiceWords.h lays out the sets of the board's words.
inline constexpr int VOLUME_LEVELS = kVoiceVolumeLevels;
inline constexpr std::uint16_t ERROR_CLIP = kRefusalClip; // the refusal, the same at every level

struct BoardClipTables {
    std::uint16_t black[VOLUME_LEVELS];
    std::uint16_t white[VOLUME_LEVELS];
    std::uint16_t col[VOLUME_LEVELS][8]; // by level, then column A..H
    std::uint16_t row[VOLUME_LEVELS][8]; // by level, then row 1..8
};

constexpr BoardClipTables MakeBoardClipTables() {
    const auto clip = [](int level, int word) {
        return static_cast<std::uint16_t>(BoardClip(level, word));
    };
    BoardClipTables tables{};
    for (int level = 0; level < VOLUME_LEVELS; ++level) {
        tables.black[level] = clip(level, WORD_BLACK);
        tables.white[level] = clip(level, WORD_WHITE);
        for (int i = 0; i < 8; ++i) {
            tables.col[level][i] = clip(level, WORD_COLUMN_A + i);
            tables.row[level][i] = clip(level, WORD_ROW_1 + i);
        }
    }
    return tables;
}

inline constexpr BoardClipTables kBoardClips = MakeBoardClipTables();
inline constexpr const auto& g_blackClip = kBoardClips.black;
inline constexpr const auto& g_whiteClip = kBoardClips.white;
inline constexpr const auto& g_colClip = kBoardClips.col;
inline constexpr const auto& g_rowClip = kBoardClips.row;
