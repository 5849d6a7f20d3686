/*
 * Shows and hides the scene's busy overlay, with a delay before it becomes visible. Show activates
 * the object and starts Appear. Hide merely deactivates it, and OnDisable does the cleaning up.
 */
#include "ui/WaitTip.hpp"

#include "ui/UIFade.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace cw {

CW_REGISTER_COMPONENT(WaitTip);

void WaitTip::Bind(FieldBinder& b, WaitTip& t) {
    b.Ref("CanvasGroup", t.CanvasGroup);
}

void WaitTip::Awake() {
    Singleton<WaitTip>::Awake();
    if (!CanvasGroup) CanvasGroup = GetComponent<cw::CanvasGroup>();
    if (CanvasGroup) CanvasGroup->alpha = 0;
    gameObject()->SetActive(false);
}

void WaitTip::Show() {
    WaitTip* tip = Ins();
    if (!tip) {
        Log::Warning("[WaitTip] the scene holds no busy overlay");
        return;
    }
    // Already active means a delay or fade may be running, and starting another would put the
    // appearance off again.
    if (tip->gameObject()->ActiveSelf()) return;
    tip->gameObject()->SetActive(true);
    tip->delay_ = tip->StartSequence(tip->Appear());
}

void WaitTip::Hide() {
    // Hiding stops the delay and the fade with it.
    if (WaitTip* tip = Ins()) tip->gameObject()->SetActive(false);
}

Sequence WaitTip::Appear() {
    // Real time, so a paused game does not hold the overlay back: fully visible after about 1.0 +
    // 0.1 seconds.
    co_await WaitRealtime(kDelay);
    co_await UIFade::Group(CanvasGroup, 1, kFadeIn, true);
}

void WaitTip::OnDisable() {
    StopAllSequences();
    delay_ = {};
    // Back to transparent, so the next Show has its unseen second again.
    if (CanvasGroup) CanvasGroup->alpha = 0;
}

} // namespace cw
