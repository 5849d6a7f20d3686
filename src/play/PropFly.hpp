#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

enum class FlyDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// Moves its object in a straight line: slowly while it is launched, then at `speed` units a second.
// It never stops by itself; whoever made the object removes it.
class PropFly : public Component {
public:
    static constexpr float kLaunchTime = 0.5f;

    FlyDirection dir = FlyDirection::Up;
    float speed = 5;

    void Start() override;
    void Update() override;
    static void Bind(FieldBinder& b, PropFly& p);

private:
    float launchLeft_ = kLaunchTime;
    Vector3 direction_;
};

} // namespace cw
