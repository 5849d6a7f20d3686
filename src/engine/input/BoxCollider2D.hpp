#pragma once

#include "engine/input/Collider2D.hpp"

namespace cw {

// A rectangle of `size` local units centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 worldPoint) const override;
    static void Bind(FieldBinder& b, BoxCollider2D& c);
};

} // namespace cw
