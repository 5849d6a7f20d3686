#pragma once

#include "engine/input/Collider2D.hpp"

namespace cw {

// A circle of `radius` local units around the offset.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 worldPoint) const override;
    static void Bind(FieldBinder& b, CircleCollider2D& c);
};

} // namespace cw
