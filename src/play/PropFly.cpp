/*
 * Turns the bound direction into a unit vector once, in Start, then shifts the object's local
 * position by it each frame, scaled by frame time.
 */
#include "play/PropFly.hpp"

#include "engine/app/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(PropFly);

void PropFly::Bind(FieldBinder& b, PropFly& p) {
    b.Field("dir", p.dir);
    b.Field("speed", p.speed);
}

// Later changes to `dir` have no effect, while `speed` is read every frame.
void PropFly::Start() {
    switch (dir) {
    case FlyDirection::Up:
        direction_ = {0, 1, 0};
        break;
    case FlyDirection::Down:
        direction_ = {0, -1, 0};
        break;
    case FlyDirection::Left:
        direction_ = {-1, 0, 0};
        break;
    case FlyDirection::Right:
        direction_ = {1, 0, 0};
        break;
    default:
        direction_ = {};
        break;
    }
}

void PropFly::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    Vector3 step = direction_ * dt;
    // During launch the pace is one unit a second. With frames of 0.2 s, launchLeft_ goes 0.5,
    // 0.3, 0.1, -0.1: three steps of 0.2 units, then steps of 1 unit at speed 5.
    if (launchLeft_ > 0)
        launchLeft_ -= dt;
    else
        step = step * speed;
    gameObject()->SetLocalPosition(gameObject()->LocalPosition() + step);
}

} // namespace cw
