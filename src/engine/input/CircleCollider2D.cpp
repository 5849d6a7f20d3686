/*
 * Tests a world point in the circle's own space by comparing squared distances, which spares a
 * square root.
 */
#include "engine/input/CircleCollider2D.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(CircleCollider2D);

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector2 p = ToLocal(worldPoint);
    // A point exactly on the rim counts as inside.
    return p.x * p.x + p.y * p.y <= radius * radius;
}

void CircleCollider2D::Bind(FieldBinder& b, CircleCollider2D& c) {
    BindOffset(b, c);
    b.Field("radius", c.radius);
}

} // namespace cw
