#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenRef.hpp"

#include <string>

namespace cw {

class FieldBinder;

// A tween described in a template: one property of its object from `from` to `to`. Scale and
// Position use all three values, Alpha (the object's canvas group) the first.
class UITweener : public Component {
public:
    enum class Property { Scale = 0, Position = 1, Alpha = 2 };

    Property property = Property::Scale;
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};
    float duration = 0.3f;
    float delay = 0;
    std::string ease = "OutBack";
    bool ignoreTimeScale = true; // windows open over paused games

    // Puts the property at its start value and stops a running play.
    void ResetToBeginning();
    // Runs from where the property is to `to`.
    void PlayForward();
    bool IsPlaying() const { return tween_.IsActive(); }

    static void Bind(FieldBinder& b, UITweener& t);

private:
    void Apply(Vector3 value);
    TweenRef tween_;
};

} // namespace cw
