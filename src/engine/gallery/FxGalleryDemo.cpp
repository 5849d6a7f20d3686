/*
 * Wires the popup and sound buttons to callbacks once, in Awake. Closing takes two steps: the
 * close button triggers the animator, and the popup object is hidden when a clip ends with the
 * event "Closed".
 */
#include "engine/gallery/FxGalleryDemo.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(FxGalleryDemo);

void FxGalleryDemo::Bind(FieldBinder& b, FxGalleryDemo& d) {
    b.Ref("popupButton", d.popupButton);
    b.Ref("popup", d.popup);
    b.Ref("popupAnimator", d.popupAnimator);
    b.Ref("closeButton", d.closeButton);
    b.Ref("soundButton", d.soundButton);
    b.Ref("sound", d.sound);
    // The template gives paths, so they are read into a local list and loaded from there. Paths
    // that fail to load are left out, and next_ indexes the loaded clips.
    std::vector<std::string> paths;
    b.Field("clips", paths);
    d.clips.clear();
    for (const std::string& path : paths)
        if (AudioClipRef clip = AudioClip::Load(path)) d.clips.push_back(clip);
}

void FxGalleryDemo::Awake() {
    // The callbacks hold a handle instead of `this`, so one that outlives the component does
    // nothing.
    Handle<FxGalleryDemo> self(this);
    if (Button* b = popupButton.Get())
        b->onClick.AddListener([self] {
            if (self && self->popup) self->popup->SetActive(true);
        });
    if (Button* b = closeButton.Get())
        b->onClick.AddListener([self] {
            // As a popup closes: only from its resting "Open" state, so a second press does nothing.
            if (self && self->popupAnimator && self->popupAnimator->IsInState("Open"))
                self->popupAnimator->SetTrigger("Close");
        });
    if (Animator* a = popupAnimator.Get())
        a->onClipEnd = [self](std::string_view, std::string_view event) {
            if (self && self->popup && event == "Closed") self->popup->SetActive(false);
        };
    if (Button* b = soundButton.Get())
        b->onClick.AddListener([self] {
            // An empty list must stop here, before the index and the modulo. With three clips the
            // order is 0, 1, 2, 0.
            if (!self || !self->sound || self->clips.empty()) return;
            self->sound->PlayOneShot(self->clips[static_cast<size_t>(self->next_)]);
            self->next_ = (self->next_ + 1) % static_cast<int>(self->clips.size());
        });
}

} // namespace cw
