/*
 * Draws one image centred on its object. Draw gets the screen rectangle from DrawSize, the
 * object's scale and the camera, and drops what cannot show before it asks the cache for a
 * texture, since that may mean decoding an image. A masked sprite is drawn through a clip for each
 * mask rectangle it reaches.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Bind(FieldBinder& b, SpriteRenderer& s) {
    BindSorting(b, s);
    b.Field("sprite", s.sprite);
    b.Field("color", s.color);
    b.Field("flipX", s.flipX);
    b.Field("flipY", s.flipY);
    b.Field("size", s.size);
    b.Field("maskInteraction", s.maskInteraction);
}

Vector2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive; setting only one falls back to the image's size.
    if (size.x > 0 && size.y > 0) return size;
    TextureCache* cache = TextureCache::Current();
    if (!cache || sprite.empty()) return {};
    auto native = cache->NativeSize(sprite);
    // An image 256 pixels wide is 2.56 units wide.
    return native ? *native / kPixelsPerUnit : Vector2();
}

Rect SpriteRenderer::Bounds() const {
    const Vector2 local = DrawSize();
    const Vector3 s = gameObject()->LossyScale();
    const Vector2 world(local.x * std::abs(s.x), local.y * std::abs(s.y));
    const Vector2 c = gameObject()->Position().xy();
    return {c.x - world.x / 2, c.y - world.y / 2, world.x, world.y};
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (sprite.empty() || color.a <= 0 || !context.camera) return;
    GameObject* go = gameObject();
    const Vector2 local = DrawSize();
    const Vector3 scale = go->LossyScale();
    const float ppu = context.camera->PixelsPerUnit();
    const float w = local.x * std::abs(scale.x) * ppu;
    const float h = local.y * std::abs(scale.y) * ppu;
    // Anything thinner than half a pixel is skipped, including a sprite whose size is zero because
    // its image is missing.
    if (w < 0.5f || h < 0.5f) return;
    const Vector3 c = context.camera->WorldToScreenPoint(go->Position());
    const Rect dst(c.x - w / 2, c.y - h / 2, w, h);
    // SDL turns clockwise for positive degrees, hence the sign.
    const float angle = -go->Rotation();
    // Half the diagonal is the farthest a corner gets from the centre at any angle. A 30 by 40
    // sprite gives 25, so the square tested is 50 by 50.
    const float r = 0.5f * std::sqrt(w * w + h * h);
    const Rect reach = angle == 0 ? dst : Rect(c.x - r, c.y - r, 2 * r, 2 * r);
    if (!context.device.Visible(reach)) return;
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask &&
        std::none_of(context.maskArea.begin(), context.maskArea.end(),
                     [&](const Rect& m) { return m.Overlaps(reach); }))
        return;
    // The size in pixels lets the cache choose a fitting resolution for an SVG.
    const Texture* texture = context.textures.Get(sprite, w, h);
    if (!texture) return;
    // A negative scale mirrors the picture, so it cancels a flip on the same axis.
    const bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
    if (maskInteraction == SpriteMaskInteraction::None) {
        context.device.Draw(*texture, nullptr, dst, color, angle, fx, fy);
        return;
    }
    // Once per mask rectangle it reaches; the rectangles do not overlap, so nothing is drawn twice.
    for (const Rect& m : context.maskArea) {
        if (!m.Overlaps(reach)) continue;
        // PushClip intersects with the clip in force, and each push needs its pop before the next
        // rectangle.
        context.device.PushClip(m);
        context.device.Draw(*texture, nullptr, dst, color, angle, fx, fy);
        context.device.PopClip();
    }
}

} // namespace cw
