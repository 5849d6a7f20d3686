/*
 * Starts a scene change from a button tap or from code and adjusts the ad banner on the way. Awake
 * ties the button to the member PerformTransition, which passes its fields to the static one. That
 * one drops the request if a change is running, else sets the per-game flag before calling
 * Transition::LoadLevel.
 */
#include "startup/SceneTransition.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "startup/Transition.hpp"

#include "engine/app/AppLocal.hpp"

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

bool& SceneTransition::isLoading() {
    struct Loading {
        bool on = false;
    };
    return AppLocal<Loading>().on;
}

void SceneTransition::PerformTransition(std::string_view scene, float duration, Color color) {
    if (isLoading()) return;
    isLoading() = true;
    AdsModule* ads = Client::Ins() ? Client::Ins()->Ads : nullptr;
    if (ads) {
        // Without an answer from isVip the player counts as no VIP, so entering "Play" shows the
        // banner.
        if (scene == "Play" && !isVip.Ask().value_or(false))
            ads->ShowBanner("", nullptr, nullptr, false);
        else if (scene == "Map")
            ads->HideBanner();
    }
    Transition::LoadLevel(std::string(scene), duration, color);
}

} // namespace cw
