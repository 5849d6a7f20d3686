/*
 * Routes one release of Escape to one enabled component. OnEnable and OnDisable keep the game's
 * candidate list, and Poll, run from each component's Update, picks the highest by layer and then
 * by enable order. The first Poll to find a candidate stores the frame number, so later ones in
 * that frame only report the release as taken.
 */
#include "ui/BackKey.hpp"

#include "engine/app/AppLocal.hpp"
#include "engine/app/Time.hpp"
#include "engine/input/Input.hpp"

#include <algorithm>

namespace cw {

BackKey::Candidates& BackKey::State() {
    return AppLocal<Candidates>();
}

void BackKey::OnEnable() {
    Candidates& s = State();
    order_ = ++s.nextOrder;
    s.list.emplace_back(this);
}

void BackKey::OnDisable() {
    std::erase_if(State().list, [this](const Handle<BackKey>& h) { return !h || h.Get() == this; });
}

bool BackKey::AnyCandidate() {
    std::vector<Handle<BackKey>>& list = State().list;
    std::erase_if(list, [](const Handle<BackKey>& h) { return !h; });
    return !list.empty();
}

bool BackKey::Poll() {
    if (!Input::GetKeyUp(KeyCode::Escape)) return false;
    Candidates& s = State();
    const uint64_t frame = Time::frameCount();
    if (s.takenFrame == frame) return true;
    // Also drops dead handles, so the comparison below dereferences only live candidates.
    if (!AnyCandidate()) return false;
    // The layer is compared first: a Window with order 3 beats a Screen with order 7.
    const auto top = std::max_element(s.list.begin(), s.list.end(), [](const auto& a, const auto& b) {
        return std::pair(a->layer, a->order_) < std::pair(b->layer, b->order_);
    });
    // Stored before the answer runs, so a Poll made from inside it does not answer again.
    s.takenFrame = frame;
    // Copied: the answer may close the window and so disable this very candidate.
    const std::function<void()> answer = (*top)->onBack;
    if (answer) answer();
    return true;
}

} // namespace cw
