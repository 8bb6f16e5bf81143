// Taking moves back and playing them again: the record keeps every ply of
// the game with the state before and after it, so a take-back restores the
// board, the side to move, the move count and the computer's last turn
// exactly, and a replay restores them as the plies left them.
#include "view/TavroView.h"

#include "app/MainFrame.h"

#include <algorithm>

TurnState CTavroView::SavedTurnState() const {
    TurnState state;
    std::copy(std::begin(m_board), std::end(m_board), state.board);
    state.turn = m_turn;
    state.moveCount = m_moveCount;
    state.computerTaken = m_computerTurn.taken;
    state.computerCount = m_computerTurn.count;
    std::copy(std::begin(m_computerTurn.squares), std::end(m_computerTurn.squares),
              state.computerSquares);
    return state;
}

void CTavroView::RestoreTurnState(const TurnState& state) {
    std::copy(std::begin(state.board), std::end(state.board), m_board);
    m_turn = state.turn;
    m_moveCount = state.moveCount;
    m_computerTurn.taken = state.computerTaken;
    m_computerTurn.count = state.computerCount;
    std::copy(std::begin(state.computerSquares), std::end(state.computerSquares),
              m_computerTurn.squares);
}

void CTavroView::RecordPly(int square, Stone colour, bool chosen, const TurnState& before) {
    m_record.Append({square, colour, chosen, before, SavedTurnState()});
}

void CTavroView::MirrorRecordItems() {
    const bool recorded = !m_record.Played().empty();
    SetFrameFlag(&CMainFrame::m_undoEnabled, m_record.NextTakeBack().empty() ? 0 : 1);
    SetFrameFlag(&CMainFrame::m_redoEnabled, m_record.NextReplay().empty() ? 0 : 1);
    SetFrameFlag(&CMainFrame::m_hintEnabled, m_playing);
    SetFrameFlag(&CMainFrame::m_hearEnabled, recorded ? 1 : 0);
    SetFrameFlag(&CMainFrame::m_copyEnabled, CanCopyRecord() ? 1 : 0);
    if (g_mainFrame != nullptr)
        g_mainFrame->EnableRecordItemsThatCanAct();
}

// A game that had ended is in progress again, the player to move.
void CTavroView::ReopenGame() {
    m_playing = 1;
    m_inputReady = 1;
    SetFrameFlag(&CMainFrame::m_gameActive, 1);
}

void CTavroView::SpeakPlies(std::span<const Ply> plies) {
    for (const Ply& ply : plies) {
        PlayClip(ply.colour == BLACK ? g_blackClip[m_volume] : g_whiteClip[m_volume]);
        if (ply.square == NO_MOVE) {
            PlayClip(DetailClip(m_volume, WORD_PASS));
            continue;
        }
        PlayClip(g_colClip[m_volume][ply.square % 8]);
        PlayClip(g_rowClip[m_volume][ply.square / 8]);
    }
}

// The cursor goes to the square of the player's move taken back, now empty.
void CTavroView::OnRecordUndo() {
    const std::span<const Ply> plies = m_record.NextTakeBack();
    if (plies.empty()) {
        PlayErrorClip();
        return;
    }
    const int square = plies.front().square;
    if (m_detailedSpeech) {
        PlayClip(RecordClip(m_volume, WORD_UNDO));
        SpeakPlies(plies);
    }
    RestoreTurnState(m_record.TakeBack());
    ReopenGame();
    m_cursorCol = square % 8;
    m_cursorRow = square / 8;
    Redraw();
    MirrorRecordItems();
    AnnounceCursorSquare();
}

// The cursor goes where the move put it: the player's square, or with the
// cursor following the computer, its last square.
void CTavroView::OnRecordRedo() {
    const std::span<const Ply> plies = m_record.NextReplay();
    if (plies.empty()) {
        PlayErrorClip();
        return;
    }
    int cursor = plies.front().square;
    for (const Ply& ply : plies) {
        if (m_cursorFollow && !ply.chosen && ply.square != NO_MOVE)
            cursor = ply.square;
    }
    if (m_detailedSpeech) {
        PlayClip(RecordClip(m_volume, WORD_REDO));
        SpeakPlies(plies);
    }
    RestoreTurnState(m_record.Replay());
    ShowRecordedPosition(cursor);
}

void CTavroView::ShowRecordedPosition(int cursor) {
    m_cursorCol = cursor % 8;
    m_cursorRow = cursor / 8;
    Redraw();
    CheckGameOver();
    MirrorRecordItems();
    if (m_playing)
        AnnounceCursorSquare();
}
