#pragma once

#include "engine/core/Math.hpp"

#include <vector>

namespace cw {

class Collider2D;

// Point queries against the world's 2D colliders. "Topmost" is what is drawn on top: the sorting
// layer and order of a Renderer on the collider's object (else the object's own layer and order),
// then hierarchy order, later on top.
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    // Every collider at the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
};

} // namespace cw
