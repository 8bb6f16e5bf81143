#include "view/GameRecord.h"

TurnState InitialTurnState() {
    TurnState state;
    state.board[BoardIndex(4, 4)] = WHITE;
    state.board[BoardIndex(3, 3)] = WHITE;
    state.board[BoardIndex(4, 3)] = BLACK;
    state.board[BoardIndex(3, 4)] = BLACK;
    return state;
}

void GameRecord::Start(const TurnState& start) {
    start_ = start;
    started_ = true;
    plies_.clear();
    played_ = 0;
}

const TurnState& GameRecord::Current() const {
    return played_ == 0 ? start_ : plies_[played_ - 1].after;
}

void GameRecord::Append(const Ply& ply) {
    if (!(ply.before == Current()))
        Start(ply.before);
    plies_.resize(played_);
    plies_.push_back(ply);
    played_ = plies_.size();
}

// The index of the last chosen ply before `end`, or `end` when there is none.
std::size_t GameRecord::LastChosenBefore(std::size_t end) const {
    for (std::size_t index = end; index > 0; --index) {
        if (plies_[index - 1].chosen)
            return index - 1;
    }
    return end;
}

std::span<const Ply> GameRecord::NextTakeBack() const {
    const std::size_t from = LastChosenBefore(played_);
    return {plies_.data() + from, played_ - from};
}

std::span<const Ply> GameRecord::NextReplay() const {
    std::size_t end = played_;
    if (end < plies_.size())
        ++end; // the chosen ply that the take-back stopped before
    while (end < plies_.size() && !plies_[end].chosen)
        ++end;
    return {plies_.data() + played_, end - played_};
}

TurnState GameRecord::TakeBack() {
    const std::span<const Ply> plies = NextTakeBack();
    if (!plies.empty())
        played_ -= plies.size();
    return Current();
}

TurnState GameRecord::Replay() {
    played_ += NextReplay().size();
    return Current();
}
