/*
 * Ties the inherited switch button to the sound setting: Stored reads it from BackgroundMusic, and
 * Toggle stores m_on after ToggleSprite has run.
 */
#include "meta/SoundButton.hpp"

#include "meta/BackgroundMusic.hpp"

#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SoundButton);

bool SoundButton::Stored() const {
    return BackgroundMusic::SoundOn();
}

void SoundButton::Toggle() {
    ToggleSprite();
    BackgroundMusic::StoreSwitch(false, m_on);
}

} // namespace cw
