/*
 * Shows a chest button or, in its place, a countdown until the button returns. The time of the
 * last tap is stored, so Start can tell whether the cool-down has passed and otherwise resumes it
 * with the seconds left. A tap opens the popup, stores the time and starts the same countdown
 * afresh, and the countdown swaps the two objects back when it runs out.
 */
#include "progress/CheastButton.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "progress/Constants.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(CheastButton);

namespace {
constexpr std::string_view kTag = "CheastButton";
} // namespace

void CheastButton::Bind(FieldBinder& b, CheastButton& c) {
    b.Ref("button", c.button);
    b.Ref("timeText", c.timeText);
    b.Ref("cheastPopup", c.cheastPopup);
}

void CheastButton::Start() {
    if (Button* b = button ? button->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self = Handle<CheastButton>(this)] {
            if (self) self->OnClick();
        });
    // A tap 100 seconds ago leaves 420 - 100 = 320 seconds. A stored time 50 seconds in the future
    // gives -50, and the cap below turns 470 into 420.
    const int64_t elapsed = TimeUtil::Timestamp() - SafePrefs::GetLong(kTag, CHEASTcLICK, 0);
    if (elapsed >= Constants::CheastCD) {
        Show(true);
        return;
    }
    Show(false);
    // A clock set backwards must not hide the chest for longer than one cool-down.
    remainTime = std::min<int64_t>(Constants::CheastCD - elapsed, Constants::CheastCD);
    countdown_ = StartSequence(Countdown());
}

bool CheastButton::Shown() const {
    return button && button->ActiveSelf();
}

void CheastButton::Show(bool shown) {
    if (button) button->SetActive(shown);
    if (timeText) timeText->gameObject()->SetActive(!shown);
}

void CheastButton::OnClick() {
    // While insPopup is set, another tap neither opens a second popup nor restarts the cool-down.
    if (cheastPopup && cheastPopup->insPopup) return;
    FeatureHooks::ButtonClick();
    if (cheastPopup) cheastPopup->OpenPopup(true, false);
    Show(false);
    SafePrefs::SetLong(kTag, CHEASTcLICK, TimeUtil::Timestamp());
    remainTime = Constants::CheastCD;
    // The old countdown must end first, or two of them would each take a second off remainTime.
    StopSequence(countdown_);
    countdown_ = StartSequence(Countdown());
}

Sequence CheastButton::Countdown() {
    while (true) {
        if (timeText) timeText->text = TimeUtil::FormatTime(std::max<int64_t>(remainTime, 0), "mm:ss");
        co_await Wait(1.0);
        remainTime -= 1;
        if (remainTime <= 0) {
            Show(true);
            co_return;
        }
    }
}

} // namespace cw
