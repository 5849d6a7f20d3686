/*
 * Keeps a one-button switch in step with the stored music setting. Start reads the setting through
 * Stored and draws it; a press runs Toggle, which flips m_on, redraws, then passes the new value
 * to the music player or, without one, to the store.
 */
#include "meta/MusicButton.hpp"

#include "meta/BackgroundMusic.hpp"
#include "progress/FeatureHooks.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace cw {

CW_REGISTER_COMPONENT(MusicButton);

void MusicButton::Bind(FieldBinder& b, MusicButton& m) {
    b.Ref("m_image", m.m_image);
    b.Field("enabledSprite", m.enabledSprite);
    b.Field("disabledSprite", m.disabledSprite);
}

void MusicButton::Awake() {
    // A bound image wins; otherwise the one on this object is used.
    if (!m_image) m_image = GetComponent<Image>();
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener([self = Handle<MusicButton>(this)] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            self->Toggle();
        });
}

void MusicButton::Start() {
    // Stored is virtual, so a derived button can start from another switch.
    m_on = Stored();
    ShowSprite();
}

bool MusicButton::Stored() const {
    return BackgroundMusic::MusicOn();
}

void MusicButton::ShowSprite() {
    if (m_image) m_image->sprite = m_on ? enabledSprite : disabledSprite;
}

void MusicButton::ToggleSprite() {
    m_on = !m_on;
    ShowSprite();
}

void MusicButton::Toggle() {
    // The flip comes first: everything below applies the new m_on.
    ToggleSprite();
    // The scene's player, as the settings popup switches it: a fade under way must not bring the
    // music back.
    if (BackgroundMusic* music = BackgroundMusic::Ins()) {
        music->SetMusicState(m_on);
        return;
    }
    // Without a player instance, an object found by name gets its volume set directly, and the
    // switch is stored either way.
    GameObject* player = gameObject()->GetWorld().Find("BackgroundMusic");
    if (AudioSource* source = player ? player->GetComponent<AudioSource>() : nullptr)
        source->volume = m_on ? 1.0f : 0.0f;
    BackgroundMusic::StoreSwitch(true, m_on);
}

} // namespace cw
