/*
 * Tests a world point in the box's own space, so the comparison needs no rotation or scale.
 */
#include "engine/input/BoxCollider2D.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(BoxCollider2D);

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector2 p = ToLocal(worldPoint);
    // Edges count as inside: a size of 1 accepts -0.5 to 0.5.
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

void BoxCollider2D::Bind(FieldBinder& b, BoxCollider2D& c) {
    BindOffset(b, c);
    b.Field("size", c.size);
}

} // namespace cw
