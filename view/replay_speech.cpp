// The game heard again: its moves in the order played, "くろ F5 しろ D6 ...",
// passes as "しろ パス". Refused before the first move of a game.
#include "view/TavroView.h"

void CTavroView::OnRecordHearAll() {
    const std::span<const Ply> plies = m_record.Played();
    if (plies.empty()) {
        PlayErrorClip();
        return;
    }
    SpeakPlies(plies);
}

void CTavroView::OnRecordHearRecent() {
    const std::span<const Ply> plies = m_record.Played();
    if (plies.empty()) {
        PlayErrorClip();
        return;
    }
    const std::size_t recent = std::min<std::size_t>(plies.size(), kRecentPlies);
    SpeakPlies(plies.last(recent));
}
