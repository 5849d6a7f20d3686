#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;
class Image;

// A one-button music switch: its sprite shows the switch, a press flips it and keeps it. The sound
// variant, SoundButton, keeps the sound switch.
class MusicButton : public Component {
public:
    // The sprite swapper: the image and its two sprites.
    Handle<Image> m_image;
    std::string enabledSprite;
    std::string disabledSprite;
    bool m_on = true;

    void Awake() override;
    void Start() override;
    virtual void Toggle();
    void ToggleSprite();

    static void Bind(FieldBinder& b, MusicButton& m);

protected:
    virtual bool Stored() const;
    void ShowSprite();
};

} // namespace cw
