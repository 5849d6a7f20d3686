#include "ui/BackKey.hpp"

#include "engine/app/Time.hpp"
#include "engine/input/Input.hpp"

#include <algorithm>

namespace cw {

void BackKey::OnEnable() {
    order_ = ++nextOrder_;
    candidates_.emplace_back(this);
}

void BackKey::OnDisable() {
    std::erase_if(candidates_, [this](const Handle<BackKey>& h) { return !h || h.Get() == this; });
    // A new game world counts its frames from 0 again.
    if (candidates_.empty()) takenFrame_ = UINT64_MAX;
}

bool BackKey::AnyCandidate() {
    std::erase_if(candidates_, [](const Handle<BackKey>& h) { return !h; });
    return !candidates_.empty();
}

bool BackKey::Poll() {
    if (!Input::GetKeyUp(KeyCode::Escape)) return false;
    const uint64_t frame = Time::frameCount();
    if (takenFrame_ == frame) return true;
    if (!AnyCandidate()) return false;
    const auto top =
        std::max_element(candidates_.begin(), candidates_.end(), [](const auto& a, const auto& b) {
            return std::pair(a->layer, a->order_) < std::pair(b->layer, b->order_);
        });
    takenFrame_ = frame;
    // Copied: the answer may close the window and so disable this very candidate.
    const std::function<void()> answer = (*top)->onBack;
    if (answer) answer();
    return true;
}

} // namespace cw
