#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;

// An orthographic camera looking down at the world from its object's position. Screen points are
// game view pixels from the top left, y down; viewport points run 0..1 from the bottom left, as in
// Unity. Shaking it is tweening its object.
class Camera : public Component {
public:
    float orthographicSize = 5; // half the visible height, world units
    Color backgroundColor{0.23f, 0.07f, 0.22f, 1};

    // The camera named "Main Camera", else the first enabled one; nullptr when there is none.
    static Camera* Main();

    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // The world rectangle in view.
    Rect WorldView() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    static Vector3 ScreenToViewportPoint(Vector3 screen);
    static Vector3 ViewportToScreenPoint(Vector3 viewport);

    void OnEnable() override;
    void OnDisable() override;
    static void Bind(FieldBinder& b, Camera& c);
};

} // namespace cw
