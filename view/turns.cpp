// The order of play: starting a game as black or as white, the human's
// placement and the computer's reply with its passes, and the end of the
// game with its result: on the full board, or earlier when neither side can
// move.
#include "view/TavroView.h"

#include "app/MainFrame.h"
#include "view/SearchDepths.h"

namespace {

constexpr int kFullBoard = 60; // stones placed when no square is left

constexpr char kWinText[] = "あなたの勝ちです！おめでとうございます！";
constexpr char kLossText[] = "あなたの負けです！残念でした！";
constexpr char kDrawText[] = "ひきわけです！";

} // namespace

void CTavroView::Redraw() {
    CDC* dc = GetDC();
    DrawBoard(dc);
    ReleaseDC(dc);
}

// Both new-game commands start this way, in every state and without asking:
// a game in progress is dropped.
void CTavroView::StartGame(int humanWhite) {
    m_playing = 1;
    m_humanWhite = humanWhite;
    SetFrameFlag(&CMainFrame::m_gameActive, 1);
    SetInitialPosition();
    m_cursorCol = 3;
    m_cursorRow = 3;
    m_turn = 0;
    m_moveCount = 0;
    m_computerTurn = {};
    m_record.Start(SavedTurnState());
    Redraw();
}

void CTavroView::OnGameBlackFirst() {
    StartGame(0);
    MirrorRecordItems();
    AnnounceCursorSquare();
    m_inputReady = 1;
}

void CTavroView::OnGameWhiteSecond() {
    StartGame(1);
    ComputerMove();
    MirrorRecordItems();
    AnnounceCursorSquare();
    m_inputReady = 1;
}

void CTavroView::OnSettingsCursorFollow() {
    m_cursorFollow = m_cursorFollow == 0 ? 1 : 0;
    SetFrameFlag(&CMainFrame::m_followChecked, m_cursorFollow);
}

bool CTavroView::PlayHumanMove(int col, int row) {
    const TurnState before = SavedTurnState();
    const Stone human = Mover();
    if (!PlaceStone(col, row))
        return false;
    RecordPly(SquareCode(col, row), human, true, before);
    m_cursorCol = col;
    m_cursorRow = row;
    Redraw();
    CheckGameOver();
    if (m_playing)
        ComputerMove();
    if (m_playing)
        CheckGameOver();
    MirrorRecordItems();
    return true;
}

// The computer moves, and moves again for as long as the human has no
// reply. Each round places a stone, so the rounds end by the full board at
// the latest. A computer without a move passes; when neither side can move
// the rounds stop, and the caller's CheckGameOver ends the game.
void CTavroView::ComputerMove() {
    TurnState before = SavedTurnState();
    const Stone computer = Mover();
    m_computerTurn = {};
    m_computerTurn.taken = 1;
    for (;;) {
        const int answer = ComputerAnswer();
        if (answer < 0 || answer > 63) {
            ToggleTurn();
            RecordPly(NO_MOVE, computer, false, before);
            SpeakComputerPass();
            return;
        }
        const int col = answer % 8;
        const int row = answer / 8;
        FlipRecord record;
        MakeMove(record, col, row);
        m_computerTurn.squares[m_computerTurn.count++] = answer;
        if (m_cursorFollow) {
            m_cursorCol = col;
            m_cursorRow = row;
        }
        ++m_moveCount;
        RecordPly(answer, computer, false, before);
        before = SavedTurnState();
        Redraw();
        SpeakComputerMove(answer);
        if (m_moveCount == kFullBoard || SideToMoveCanPlace())
            return;
        ToggleTurn(); // the human has to pass
        if (!SideToMoveCanPlace()) {
            ToggleTurn(); // nobody can move: the game is over, not a pass
            return;
        }
        RecordPly(NO_MOVE, -computer, false, before);
        before = SavedTurnState();
        SpeakHumanPass();
    }
}

// The move of the level chosen, as a square code, or NO_MOVE.
int CTavroView::ComputerAnswer() {
    if (m_level == LEVEL_STRONGEST)
        return StrongestMove();
    m_rootDepth = m_moveCount < search_depth::kEndgameFromMove ? m_level : search_depth::kEndgame;
    return Search(1, m_rootDepth, 1, SCORE_MIN, SCORE_MAX);
}

bool CTavroView::SideToMoveCanPlace() const {
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            if (CanPlace(col, row))
                return true;
        }
    }
    return false;
}

bool CTavroView::NeitherSideCanMove() {
    if (SideToMoveCanPlace())
        return false;
    ToggleTurn();
    const bool otherCanMove = SideToMoveCanPlace();
    ToggleTurn();
    return !otherCanMove;
}

// On the full board more than 32 stones of the human's are more than the
// computer's, so one comparison decides every end.
void CTavroView::CheckGameOver() {
    if (m_moveCount != kFullBoard && !NeitherSideCanMove())
        return;
    const Stone human = m_humanWhite ? WHITE : BLACK;
    const int humanStones = CountStones(human);
    const int computerStones = CountStones(-human);
    const char* result = humanStones > computerStones   ? kWinText
                         : humanStones < computerStones ? kLossText
                                                        : kDrawText;
    SpeakResult(humanStones, computerStones);
    MessageBox(result);
    m_playing = 0;
    m_inputReady = 0;
    SetFrameFlag(&CMainFrame::m_gameActive, 0);
    MirrorRecordItems();
}
