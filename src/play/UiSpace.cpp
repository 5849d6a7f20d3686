/*
 * Converts positions between UI space and the main camera's world by way of screen coordinates;
 * without a main camera both directions hand the position back unconverted.
 */
#include "play/UiSpace.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

Vector3 UiSpace::WorldPosition(const GameObject* object) {
    if (!object) return {};
    const Vector3 p = object->Position();
    // Without a RectTransform the object already lives in the world, so nothing is converted.
    if (!object->GetComponent<RectTransform>()) return p;
    const Camera* camera = Camera::Main();
    if (!camera) return p;
    const Vector2 screen = RectTransform::UiToScreen(p);
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
}

Vector3 UiSpace::WorldToUi(Vector3 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return world;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return RectTransform::ScreenToUi(Vector2(screen.x, screen.y));
}

} // namespace cw
