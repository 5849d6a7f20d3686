/*
 * Keeps a shared list of live colliders through their constructor and destructor, and gives shapes
 * their common conversion to local space.
 */
#include "engine/input/Collider2D.hpp"

#include "engine/templates/FieldBinder.hpp"

namespace cw {
namespace {

std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

} // namespace

Collider2D::Collider2D() { Registry().push_back(this); }

Collider2D::~Collider2D() { std::erase(Registry(), this); }

const std::vector<Collider2D*>& Collider2D::All() { return Registry(); }

Vector2 Collider2D::ToLocal(Vector2 worldPoint) const {
    // The offset comes off after the inverse transform, so it turns and scales with the object.
    return gameObject()->InverseTransformPoint(Vector3(worldPoint)).xy() - offset;
}

void Collider2D::BindOffset(FieldBinder& b, Collider2D& c) {
    b.Field("offset", c.offset);
}

} // namespace cw
