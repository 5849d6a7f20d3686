/*
 * Adds one click listener to the Button on the same object at wake-up; without a Button nothing is
 * added.
 */
#include "meta/AutoAudioBtn.hpp"

#include "progress/FeatureHooks.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(AutoAudioBtn);

void AutoAudioBtn::Awake() {
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener([] { FeatureHooks::ButtonClick(); });
}

} // namespace cw
