#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class Animator;
class AudioSource;
class Button;
class FieldBinder;

// Gallery demo of the animated popup and of sound: one button shows the popup (its animator opens
// it), the popup's close button sets "Close" when it is open and hides the popup once the close
// clip has ended; the sound button plays the clips one after the other as one-shots.
class FxGalleryDemo : public Component {
public:
    Handle<Button> popupButton;
    Handle<GameObject> popup;
    Handle<Animator> popupAnimator;
    Handle<Button> closeButton;
    Handle<Button> soundButton;
    Handle<AudioSource> sound;
    std::vector<AudioClipRef> clips;

    static void Bind(FieldBinder& b, FxGalleryDemo& d);
    void Awake() override;
    // Index of the clip the sound button plays next.
    int NextClip() const { return next_; }

private:
    int next_ = 0;
};

} // namespace cw
