#pragma once

#include "engine/core/Math.hpp"

namespace cw {

class GameObject;

// Between the world the main camera sees and the space UI objects live in (game view pixels from
// the bottom left). A world object flying to a display icon, or an effect shown at a display text,
// needs the other side's position.
class UiSpace {
public:
    // The world point under an object: a UI object's position seen through the main camera, a
    // world object's own position.
    static Vector3 WorldPosition(const GameObject* object);
    // A world point in UI space; unchanged without a main camera.
    static Vector3 WorldToUi(Vector3 world);
};

} // namespace cw
