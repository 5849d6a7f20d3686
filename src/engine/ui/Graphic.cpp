/*
 * Shared base code for what a canvas draws and the pointer hits. FinalColor combines the tints,
 * and DrawQuad takes a rectangle in local units, maps its centre through LocalToScreen, sizes it
 * by the object's lossy scale and hands it to the render device. Hit tests and the drawing
 * subclasses read the RectTransform that Awake adds when the object has none.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/render/RenderDevice.hpp"
#include "engine/render/Screen.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace cw {

void Graphic::BindGraphic(FieldBinder& b, Graphic& g) {
    b.Field("color", g.color);
    b.Field("raycastTarget", g.raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::RaycastHit(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Vector2 Graphic::PixelScale() const {
    const Vector3 s = gameObject()->LossyScale();
    return {std::abs(s.x), std::abs(s.y)};
}

Vector2 Graphic::LocalToScreen(Vector2 local) const {
    return RectTransform::UiToScreen(gameObject()->TransformPoint(Vector3(local)));
}

// Luminance is pulled 30% towards a light grey, so contrast drops: white becomes 0.9 and black
// 0.2. Alpha is kept.
Color Graphic::Grey(Color c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float v = l * 0.7f + 0.667f * 0.3f;
    return {v, v, v, c.a};
}

Color Graphic::FinalColor(const UiState& state, bool greyed) const {
    Color c(color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * state.alpha);
    return greyed ? Grey(c) : c;
}

void Graphic::DrawQuad(UiDrawContext& context, const Texture& texture, const SDL_Rect* source,
                       const Rect& local, Color tint) const {
    const GameObject* o = gameObject();
    const Vector3 scale = o->LossyScale();
    // Local y runs up and screen y down, so the turn changes sign.
    const float angle = -o->Rotation();
    const Vector2 c = LocalToScreen(local.Center());
    // Sizes must stay positive, so a negative scale is passed on as a flip flag instead.
    const float w = local.width * std::abs(scale.x), h = local.height * std::abs(scale.y);
    const Rect dst(c.x - w / 2, c.y - h / 2, w, h);
    // A rotated quad is culled by the square around its half diagonal, which holds it at any
    // angle: 30 x 40 gives r = 25.
    const float r = 0.5f * std::sqrt(w * w + h * h);
    if (!context.device.Visible(angle == 0 ? dst : Rect(c.x - r, c.y - r, 2 * r, 2 * r))) return;
    context.device.Draw(texture, source, dst, tint, angle, scale.x < 0, scale.y < 0);
}

} // namespace cw
