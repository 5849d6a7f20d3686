#include "startup/SceneTransition.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "startup/Transition.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SceneTransition);

void SceneTransition::Bind(FieldBinder& b, SceneTransition& t) {
    b.Field("scene", t.scene);
    b.Field("duration", t.duration);
    b.Field("color", t.color);
}

void SceneTransition::Awake() {
    // The button on the same object starts the change; the listener goes with the object.
    if (Button* button = GetComponent<Button>())
        clickListener_ = button->onClick.AddListener([self = Handle<SceneTransition>(this)] {
            if (self) self->PerformTransition();
        });
}

void SceneTransition::PerformTransition() {
    PerformTransition(scene, duration, color);
}

void SceneTransition::PerformTransition(std::string_view scene, float duration, Color color) {
    if (isLoading) return;
    isLoading = true;
    NativeModule* native = Client::Ins() ? Client::Ins()->Native : nullptr;
    if (native) {
        if (scene == "Play" && !isVip.Ask().value_or(false))
            native->ShowBannerAds("", nullptr, nullptr, false);
        else if (scene == "Map")
            native->HideBannerAds();
    }
    Transition::LoadLevel(std::string(scene), duration, color);
}

} // namespace cw
