// The voice of the game: the announcement of a square, the error clip, and
// the voice menu's volume and stone-only commands.
#include "view/TavroView.h"

#include "app/MainFrame.h"
#include "framework/Resources.h"
#include "framework/Sound.h"

namespace {

constexpr int kMaxVolume = VOLUME_LEVELS - 1;
constexpr int kStoneOnly = 0;   // m_coordClips in the stone-only mode
constexpr int kCoordinates = 2; // m_coordClips normally

bool OnBoard(int index) {
    return index >= 0 && index < 8;
}

// The volume mirrors follow the level: raising is possible below the top,
// lowering above the bottom.
void MirrorVolume(int volume) {
    if (g_mainFrame == nullptr)
        return;
    g_mainFrame->m_volumeUpEnabled = volume < kMaxVolume ? 1 : 0;
    g_mainFrame->m_volumeDownEnabled = volume > 0 ? 1 : 0;
}

} // namespace

// Once the player's input has cut the speech short, the rest of what this
// handler would say is dropped, so that the input is handled at once.
void CTavroView::PlayClip(int id) {
    if (m_interruptOnKey && PlaybackInterrupted())
        return;
    if (const std::optional<WaveImage> image = FindWaveResource(id))
        PlayWaveSync(*image);
}

void CTavroView::SpeakSquare(int count, Stone stone, int col, int row) {
    const int level = m_volume;
    if (level < 0 || level > kMaxVolume)
        return;
    if (count >= 0 && stone != EMPTY)
        PlayClip(stone == BLACK ? g_blackClip[level] : g_whiteClip[level]);
    if (count >= 1 && OnBoard(col))
        PlayClip(g_colClip[level][col]);
    if (count >= 2 && OnBoard(row))
        PlayClip(g_rowClip[level][row]);
}

void CTavroView::PlayErrorClip() {
    PlayClip(ERROR_CLIP);
}

void CTavroView::AnnounceCursorSquare() {
    if (!OnBoard(m_cursorCol) || !OnBoard(m_cursorRow))
        return;
    SpeakSquare(m_coordClips, m_board[BoardIndex(m_cursorCol, m_cursorRow)], m_cursorCol,
                m_cursorRow);
}

void CTavroView::OnVoiceVolumeUp() {
    if (m_volume >= kMaxVolume || m_playing == 0) {
        PlayErrorClip();
        return;
    }
    ++m_volume;
    AnnounceCursorSquare();
    MirrorVolume(m_volume);
}

void CTavroView::OnVoiceVolumeDown() {
    if (m_volume <= 0 || m_playing == 0) {
        PlayErrorClip();
        return;
    }
    --m_volume;
    AnnounceCursorSquare();
    MirrorVolume(m_volume);
}

void CTavroView::OnVoiceStoneOnly() {
    m_coordClips = m_coordClips == kStoneOnly ? kCoordinates : kStoneOnly;
    if (g_mainFrame != nullptr)
        g_mainFrame->m_stoneOnlyChecked = m_coordClips == kStoneOnly ? 1 : 0;
}
