#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class FieldBinder;

// A 2D shape on a world object that pointer hits and Physics2D queries find. Shapes follow the
// object's position, rotation and scale.
class Collider2D : public Component {
public:
    Vector2 offset; // local units from the object's origin

    // Whether the world point lies inside the shape.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

    Collider2D();
    ~Collider2D() override;
    Collider2D(const Collider2D&) = delete;
    Collider2D& operator=(const Collider2D&) = delete;
    // Every collider that exists, in creation order, so a press need not search the whole scene.
    static const std::vector<Collider2D*>& All();

protected:
    Vector2 ToLocal(Vector2 worldPoint) const;
    static void BindOffset(FieldBinder& b, Collider2D& c);
};

} // namespace cw
