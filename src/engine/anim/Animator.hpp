#pragma once

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class FieldBinder;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

struct AnimatorStateInfo {
    std::string_view name;
    float length = 0;
    // Cycles played: 0.5 halfway through, 1 at the end; it keeps growing while the state lasts.
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Named states with keyframed clips and triggers, for popups ("Open" when shown, trigger "Close")
// and small UI animations. In a template:
//
//   { "type": "Animator", "controller": "Animations/Popup", "updateMode": "UnscaledTime" }
//
// "controller" names a JSON resource; the same fields may instead sit on the component itself:
//
//   { "default": "Open",                      // entered whenever the animator is enabled (else the first)
//     "any": { "Hide": "Hidden" },            // triggers that work from every state
//     "states": [
//       { "name": "Open", "length": 0.35, "speed": 1, "loop": false,
//         "scale":    [[0, 0.6], [0.25, 1.08, "OutQuad"], [0.35, 1]],
//         "position": [[0, [0, -80]], [0.35, [0, 0], "OutBack"]],
//         "rotation": [[0, -5], [0.35, 0]],
//         "alpha":    [[0, 0], [0.2, 1]],
//         "next": "Idle",                       // entered when the clip ends, with the time left over
//         "event": "Opened",                    // handed to onClipEnd when the clip ends
//         "triggers": { "Close": "Close" } },   // trigger → state, checked in this order
//       { "name": "Idle", "loop": true, "length": 1 },
//       { "name": "Close", "length": 0.2, "scale": [[0, 1], [0.2, 0, "InBack"]], "event": "Closed" } ] }
//
// A key is [time, value] or [time, value, "Ease"]; the easing (Penner's names, Linear by default)
// shapes the segment that ends at that key. "scale" is a factor ([x, y] or one number) of the pose the
// object had when the animator was enabled, "position" an offset [x, y] from it, "rotation" degrees
// added to it, "alpha" the opacity of the object's CanvasGroup, else of its SpriteRenderer. On UI
// objects the layout owns the position: popups animate scale and alpha. A state's length is the time of its
// last key unless given. Each frame, after Update: the state's time advances (scaled or unscaled time), a
// clip that reached its end raises its event and goes to "next", then one set trigger with a transition from
// the current state is consumed and its state entered at time 0, and the pose is applied. A trigger stays set
// until a transition uses it. What a state does not animate keeps its value. Disabling the animator puts the
// object back in its enabled pose.
class Animator : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;
    // A state's clip reached its end (each cycle when it loops): the state's name and "event".
    std::function<void(std::string_view state, std::string_view event)> onClipEnd;

    static void Bind(FieldBinder& b, Animator& a);

    // Uses `controller` from now on and enters its default state when enabled.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Enters `state` now at a point of its clip (0: start, 1: end); false when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInState(std::string_view state) const { return GetCurrentAnimatorStateInfo().IsName(state); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // No trigger waits and the clip raises no end in the coming frame.
    bool Idle(const TimeState& next) const override;
    void Pass(const TimeState& next) override;

private:
    struct Pose {
        Vector3 position;
        Vector3 scale{1, 1, 1};
        float rotation = 0;
        float alpha = 1;
    };

    const AnimatorController::State* Current() const;
    bool HasPendingTrigger(const AnimatorController::State& s) const;
    void Enter(int state, double time);
    // Advances by `seconds` of animation time; false when a callback ended this animator's work.
    bool Advance(double seconds);
    bool TakeTrigger();
    // Poses the object as `state` is at `time` seconds (the current state now when omitted).
    void Apply(const AnimatorController::State& state, double time);
    void Apply();
    void RestorePose();
    // Opacity of the object's CanvasGroup, else of its SpriteRenderer.
    float Alpha() const;
    void SetAlpha(float alpha);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::string> triggers_;
    int state_ = -1;
    double time_ = 0;      // seconds in the current state (speed applied)
    int endsRaised_ = 0;   // clip ends already raised in this state
    uint64_t entered_ = 0; // counts state entries, so a callback's Play is noticed
    Pose rest_;
    bool hasRest_ = false;
};

} // namespace cw
