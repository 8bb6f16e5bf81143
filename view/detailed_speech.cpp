// The detailed speech: what the game says beyond the square under the
// cursor when the player has asked for it. The computer's moves and the
// passes as they happen, the result and the count before the result box,
// and the answers to three keys: S the count, M the squares where the player
// may place, L the computer's last move. Every clip is of the current volume
// level.
#include "view/TavroView.h"

#include "framework/VirtualKeys.h"
#include "res/VoiceWords.h"

namespace {

constexpr UINT kCountKey = 'S';
constexpr UINT kLegalSquaresKey = 'M';
constexpr UINT kLastMoveKey = 'L';

} // namespace

// "コンピューター パス"
void CTavroView::SpeakComputerPass() {
    if (!m_detailedSpeech)
        return;
    PlayClip(DetailClip(m_volume, WORD_COMPUTER));
    PlayClip(DetailClip(m_volume, WORD_PASS));
}

// "コンピューター F5", as each of its stones is placed.
void CTavroView::SpeakComputerMove(int square) {
    if (!m_detailedSpeech)
        return;
    PlayClip(DetailClip(m_volume, WORD_COMPUTER));
    PlayClip(g_colClip[m_volume][square % 8]);
    PlayClip(g_rowClip[m_volume][square / 8]);
}

// "あなた パス"
void CTavroView::SpeakHumanPass() {
    if (!m_detailedSpeech)
        return;
    PlayClip(DetailClip(m_volume, WORD_YOU));
    PlayClip(DetailClip(m_volume, WORD_PASS));
}

void CTavroView::SpeakResult(int humanStones, int computerStones) {
    if (!m_detailedSpeech)
        return;
    const int result = humanStones > computerStones   ? WORD_YOU_WIN
                       : humanStones < computerStones ? WORD_YOU_LOSE
                                                      : WORD_DRAW;
    PlayClip(DetailClip(m_volume, result));
    SpeakCount();
}

// "くろ 35 しろ 29", whatever colour the player has.
void CTavroView::SpeakCount() {
    PlayClip(g_blackClip[m_volume]);
    PlayClip(NumberClip(m_volume, CountStones(BLACK)));
    PlayClip(g_whiteClip[m_volume]);
    PlayClip(NumberClip(m_volume, CountStones(WHITE)));
}

// Row by row from the top, each row from A to H, as a player reads the board.
void CTavroView::SpeakLegalSquares() {
    bool any = false;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (!CanPlace(col, row))
                continue;
            any = true;
            PlayClip(g_colClip[m_volume][col]);
            PlayClip(g_rowClip[m_volume][row]);
        }
    }
    if (!any)
        PlayClip(DetailClip(m_volume, WORD_NONE));
}

// Each square the computer placed on in its last turn, in order; its pass;
// or "none" before its first turn.
void CTavroView::SpeakComputerLastTurn() {
    if (!m_computerTurn.taken) {
        PlayClip(DetailClip(m_volume, WORD_NONE));
        return;
    }
    if (m_computerTurn.count == 0) {
        PlayClip(DetailClip(m_volume, WORD_COMPUTER));
        PlayClip(DetailClip(m_volume, WORD_PASS));
        return;
    }
    for (int i = 0; i < m_computerTurn.count; ++i) {
        const int code = m_computerTurn.squares[i];
        PlayClip(g_colClip[m_volume][code % 8]);
        PlayClip(g_rowClip[m_volume][code / 8]);
    }
}

bool CTavroView::ActOnQuestionKey(UINT key) {
    if (!m_detailedSpeech)
        return false;
    switch (key) {
    case kCountKey:
        SpeakCount();
        return true;
    case kLegalSquaresKey:
        SpeakLegalSquares();
        return true;
    case kLastMoveKey:
        SpeakComputerLastTurn();
        return true;
    default:
        return false;
    }
}
