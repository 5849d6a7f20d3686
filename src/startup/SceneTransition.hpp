#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <string_view>

namespace cw {

class FieldBinder;

// On a button that changes scene: a tap (of the button on the same object, or a call) covers the
// screen with the loading picture and loads `scene`. One scene change at a time.
class SceneTransition : public Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;
    Color color{0, 0, 0, 1}; // fade colour; the loading picture does not use it
    // A change is running; further requests are ignored until it has finished. Each game (App) has
    // its own, so a change cut short by the end of a run holds nothing up in the next.
    static bool& isLoading();
    // Whether the player is a VIP (no banner in a level); the VIP manager answers while it lives.
    static inline Provider<bool()> isVip;

    void Awake() override;
    void PerformTransition();
    // The same rule for a scene change asked for by code.
    static void PerformTransition(std::string_view scene, float duration, Color color);

    static void Bind(FieldBinder& b, SceneTransition& t);

private:
    int clickListener_ = 0;
};

} // namespace cw
