#include "engine/input/Collider2D.hpp"

#include "engine/templates/FieldBinder.hpp"

namespace cw {

Vector2 Collider2D::ToLocal(Vector2 worldPoint) const {
    return gameObject()->InverseTransformPoint(Vector3(worldPoint)).xy() - offset;
}

void Collider2D::BindOffset(FieldBinder& b, Collider2D& c) {
    b.Field("offset", c.offset);
}

} // namespace cw
