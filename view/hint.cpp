// The hint: the square the strong level would play in the player's place,
// spoken and not played, whatever level the computer plays at.
#include "view/TavroView.h"

#include "engine/Search.h"
#include "view/SearchDepths.h"

// The strong level's own search with the roles swapped: the side to move
// plays as the computer would, from its own point of view.
int CTavroView::HintSquare() {
    const engine::Position position =
        engine::PositionFromCells(m_board, m_turn, m_turn, m_moveCount);
    const int depth = m_moveCount < search_depth::kEndgameFromMove ? search_depth::kStrong
                                                                   : search_depth::kEndgame;
    thread_local engine::Searcher searcher;
    const engine::Choice choice = searcher.BestMove(position, depth, true);
    if (choice.square == engine::kNoMove)
        return NO_MOVE;
    return SquareCode(choice.square / 8, choice.square % 8);
}

// "ヒント F5", or "ヒント なし"; refused outside a game.
void CTavroView::OnRecordHint() {
    if (!m_playing) {
        PlayErrorClip();
        return;
    }
    BeginWaitCursor();
    const int square = HintSquare();
    EndWaitCursor();
    PlayClip(RecordClip(m_volume, WORD_HINT));
    if (square == NO_MOVE) {
        PlayClip(DetailClip(m_volume, WORD_NONE));
        return;
    }
    PlayClip(g_colClip[m_volume][square % 8]);
    PlayClip(g_rowClip[m_volume][square / 8]);
}
