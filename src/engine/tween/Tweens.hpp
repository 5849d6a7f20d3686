#pragma once

#include "engine/core/Math.hpp"
#include "engine/tween/SequenceRef.hpp"
#include "engine/tween/TweenOptions.hpp"
#include "engine/tween/TweenRef.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace cw {

class GameObject;
class TweenManager;

// Starting and stopping tweens on the current App, DOTween style. Every tween starts from the value its
// property has when it starts (after its delay), eases with OutQuad unless told otherwise, and dies
// with its target. A null target gives a dead TweenRef.
class Tweens {
public:
    static TweenRef MoveLocal(GameObject* target, Vector3 to, float duration);
    static TweenRef Move(GameObject* target, Vector3 to, float duration);
    // Through `points` in turn, starting from where the object is; the ease spreads over the whole length.
    static TweenRef MoveLocalPath(GameObject* target, const std::vector<Vector3>& points, float duration,
                                  PathType type = PathType::Linear);
    static TweenRef MovePath(GameObject* target, const std::vector<Vector3>& points, float duration,
                             PathType type = PathType::Linear);
    static TweenRef Scale(GameObject* target, Vector3 to, float duration);
    static TweenRef Scale(GameObject* target, float to, float duration);
    // Degrees around z, taken literally: 360 turns once around.
    static TweenRef RotateLocal(GameObject* target, float degrees, float duration);
    static TweenRef Rotate(GameObject* target, float degrees, float duration);

    // Shakes the local position in x and y and comes back to where it started. `vibrato` swings a second;
    // `randomness` (0..180 degrees) how far each swing turns from straight back.
    static TweenRef ShakePosition(GameObject* target, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenRef ShakePosition(GameObject* target, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenRef ShakeRotation(GameObject* target, float duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenRef ShakeScale(GameObject* target, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static TweenRef ShakeScale(GameObject* target, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    // Out by `punch` and springs back, overshooting by `elasticity` (0..1) of each swing.
    static TweenRef PunchPosition(GameObject* target, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenRef PunchScale(GameObject* target, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static TweenRef PunchRotation(GameObject* target, float punch, float duration, int vibrato = 10,
                                  float elasticity = 1);

    // Any value through a getter (read when the tween starts) and a setter; SetTarget ties it to an object.
    static TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                       float duration);
    static TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration);
    // From a given value instead of a getter.
    static TweenRef Value(float from, float to, float duration, std::function<void(float)> setter);
    static TweenRef Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static TweenRef Value(Color from, Color to, float duration, std::function<void(Color)> setter);
    // Calls back after `seconds` (scaled time unless SetUpdate(true)).
    static TweenRef DelayedCall(float seconds, TweenCallback callback);

    static SequenceRef Sequence();

    // Kill top-level tweens (sequences as a whole, never the tweens inside one); they return how many.
    static int Kill(const GameObject* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const GameObject* target, std::string_view id, bool complete = false);
    // Without it Kill(target, "id") would take the id for `complete`.
    static int Kill(const GameObject* target, const char* id, bool complete = false) {
        return Kill(target, std::string_view(id), complete);
    }
    static int KillAll(bool complete = false);
    [[nodiscard]] static bool IsTweening(const GameObject* target);
    [[nodiscard]] static bool IsTweening(std::string_view id);

    static TweenManager& Manager();
};

} // namespace cw
