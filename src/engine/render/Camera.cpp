/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport.
 * Conversions read the current screen size, and those involving the world also the object's
 * position, so they follow movement and resizing without any update call. World and viewport meet
 * by way of screen points, which keeps the scale and the y flip in one pair of methods each.
 * Rotation plays no part, and converted points have z 0.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Handle.hpp"
#include "engine/render/Screen.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <vector>

namespace cw {

CW_REGISTER_COMPONENT(Camera);

namespace {

// Kept in the order cameras were enabled, which decides the fallback in Main. Handles may have
// gone empty, so readers must check them.
std::vector<Handle<Camera>>& Cameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

} // namespace

void Camera::Bind(FieldBinder& b, Camera& c) {
    b.Field("orthographicSize", c.orthographicSize);
    b.Field("backgroundColor", c.backgroundColor);
}

void Camera::OnEnable() {
    Cameras().emplace_back(this);
}

void Camera::OnDisable() {
    // Also sweeps out handles whose camera is already gone.
    std::erase_if(Cameras(), [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const auto& h : Cameras()) {
        Camera* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // The name wins wherever it stands in the list, so the fallback is returned only after the
        // whole list was searched.
        if (c->gameObject()->name == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::PixelsPerUnit() const {
    // Size 5 on a height of 1920 gives 1920 / 10 = 192. A size of zero or less is replaced by
    // 0.001 to avoid dividing by zero.
    return static_cast<float>(Screen::Height()) / (2 * (orthographicSize > 0 ? orthographicSize : 1e-3f));
}

Rect Camera::WorldView() const {
    const float h = 2 * orthographicSize, w = h * Aspect();
    const Vector2 c = gameObject()->Position().xy();
    // The corner is the one with the smallest x and y. At the origin with size 5 on 1080 x 1920
    // the result is {-2.8125, -5, 5.625, 10}.
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 c = gameObject()->Position();
    const float ppu = PixelsPerUnit();
    // World y grows upwards and screen y downwards, hence the subtraction. With 192 pixels per
    // unit and the camera at the origin, (1, 1) lands on (732, 768).
    return {(world.x - c.x) * ppu + Screen::Width() * 0.5f, Screen::Height() * 0.5f - (world.y - c.y) * ppu,
            0};
}

// The exact reverse of WorldToScreenPoint, so a change to one needs the matching change to the
// other.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 c = gameObject()->Position();
    const float ppu = PixelsPerUnit();
    return {c.x + (screen.x - Screen::Width() * 0.5f) / ppu, c.y + (Screen::Height() * 0.5f - screen.y) / ppu,
            0};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) {
    // Flips y as well as scaling: pixel row 480 of 1920 is 0.75 from the bottom.
    return {screen.x / Screen::Width(), 1 - screen.y / Screen::Height(), 0};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) {
    return {viewport.x * Screen::Width(), (1 - viewport.y) * Screen::Height(), 0};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

} // namespace cw
