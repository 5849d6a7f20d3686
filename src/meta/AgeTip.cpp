/*
 * Wires two buttons to one switch, so the note's background and text can't get out of step.
 */
#include "meta/AgeTip.hpp"
#include "progress/FeatureHooks.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(AgeTip);

void AgeTip::Bind(FieldBinder& b, AgeTip& a) {
    b.Ref("BG", a.BG);
    b.Ref("Tip", a.Tip);
    b.Ref("badge", a.badge);
}

void AgeTip::Awake() {
    Handle<AgeTip> self(this);
    if (badge)
        badge->onClick.AddListener([self] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            self->ChangeBGAndTipActivity(true);
        });
    // The background's own button serves as the close button; without one on that object, nothing
    // here hides the note again.
    if (Button* close = BG ? BG->GetComponent<Button>() : nullptr)
        close->onClick.AddListener([self] {
            if (self) self->ChangeBGAndTipActivity(false);
        });
}

// Either object may be unset.
void AgeTip::ChangeBGAndTipActivity(bool shown) {
    if (BG) BG->SetActive(shown);
    if (Tip) Tip->SetActive(shown);
}

} // namespace cw
