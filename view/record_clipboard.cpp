// The game record on the desktop's clipboard: copied in the notation every
// Othello program reads, and pasted back, from any program, as a game to
// continue. A paste checks every move by the game's own rules before it
// touches the game; what it cannot read is refused with a box that names
// the character or the move at fault.
#include "view/TavroView.h"

#include "app/MainFrame.h"
#include "framework/MessageBox.h"
#include "framework/WindowSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kCopyFailed[] = "棋譜をクリップボードにコピーできませんでした。";
constexpr char kNoRecord[] = "クリップボードに棋譜がありません。";
constexpr char kMovesAre[] = "手は列の a～h と行の 1～8 を続けて、f5d6c3 のように書きます。";
constexpr char kPositionIs[] = "初めの局面は、A1 から H8 まで行ごとの 64 文字（X が黒、O "
                               "が白、- が空き）と手番（X か O）で書きます。";

// A character as the box can show it: a control character by its code.
std::string Shown(const std::string& character) {
    if (character.size() == 1 &&
        (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7f)) {
        static const char* const kHex = "0123456789ABCDEF";
        const auto code = static_cast<unsigned char>(character[0]);
        return std::string("U+00") + kHex[code >> 4] + kHex[code & 15];
    }
    return character;
}

std::string Quote(const std::string& text) {
    return "「" + Shown(text) + "」";
}

std::string Describe(const RecordTextError& error) {
    const std::string head = "棋譜を貼り付けられません。";
    switch (error.fault) {
    case RecordFault::kEmpty:
        return kNoRecord;
    case RecordFault::kBadCharacter:
        return head + std::to_string(error.character) + " 文字目の" + Quote(error.text) +
               "は棋譜に使えない文字です。" + kMovesAre;
    case RecordFault::kBadSquare:
        return head + std::to_string(error.move) + " 手目の" + Quote(error.text) +
               "は盤の升ではありません。" + kMovesAre;
    case RecordFault::kNoRow:
        return head + std::to_string(error.move) + " 手目の" + Quote(error.text) +
               "のあとに行の数字がありません。" + kMovesAre;
    case RecordFault::kShortBoard:
        return head + "初めの局面が " + std::to_string(error.squares) + " 升で終わっています。" +
               kPositionIs;
    case RecordFault::kBadSide:
        return head +
               (error.text.empty()
                    ? "初めの局面のあとに手番がありません。"
                    : "初めの局面のあとの" + Quote(error.text) + "は手番ではありません。") +
               kPositionIs;
    }
    return head;
}

} // namespace

// Something to copy: a move, or a game started from a position of its own.
bool CTavroView::CanCopyRecord() const {
    return m_record.Started() &&
           (!m_record.Played().empty() || !(m_record.StartState() == InitialTurnState()));
}

void CTavroView::OnRecordCopy() {
    if (!CanCopyRecord()) {
        PlayErrorClip();
        return;
    }
    const std::span<const Ply> plies = m_record.Played();
    const bool fromInitial = m_record.StartState() == InitialTurnState();
    GameRecordText record;
    if (!fromInitial) {
        RecordStart start{};
        std::copy(std::begin(m_record.StartState().board), std::end(m_record.StartState().board),
                  start.cells);
        start.side = m_record.StartState().turn;
        record.start = start;
    }
    for (const Ply& ply : plies) {
        if (ply.square != NO_MOVE)
            record.moves.push_back(ply.square);
    }
    if (!SetClipboardText(WriteRecord(record)))
        AfxMessageBox(kCopyFailed);
}

void CTavroView::OnRecordPaste() {
    const std::optional<std::string> text = ClipboardText();
    const ParsedRecord parsed = ParseRecord(text.value_or(""));
    if (!parsed.record) {
        AfxMessageBox(Describe(parsed.error));
        return;
    }
    if (const std::optional<ReplayFault> fault = SetGameFromRecord(*parsed.record)) {
        const int move = parsed.record->moves[static_cast<std::size_t>(fault->move - 1)];
        AfxMessageBox("棋譜を貼り付けられません。" + std::to_string(fault->move) + " 手目の" +
                      Quote(RecordMoveName(move)) + "には打てません。");
        return;
    }
    m_humanWhite = m_turn;
    ReopenGame();
    const std::span<const Ply> plies = m_record.Played();
    const auto placed = std::find_if(plies.rbegin(), plies.rend(),
                                     [](const Ply& ply) { return ply.square != NO_MOVE; });
    ShowRecordedPosition(placed != plies.rend() ? placed->square : SquareCode(3, 3));
}
