#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteMask.hpp"

#include <string>

namespace cw {

class FieldBinder;
class TextureCache;

// A sprite in the world, centred on its object: SVG or PNG by resource path, tinted, flipped, sized
// in world units (by default the image's own size at 100 pixels per unit).
class SpriteRenderer : public Renderer {
public:
    static constexpr float kPixelsPerUnit = 100;

    std::string sprite; // "Sprites/Cookies/blue"
    Color color;
    bool flipX = false;
    bool flipY = false;
    Vector2 size; // world units before the object's scale; zero: from the image
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // Size in world units before the object's scale; zero when the sprite is missing.
    Vector2 DrawSize() const;
    // World rectangle covered (ignoring rotation).
    Rect Bounds() const;

    void Draw(RenderContext& context) override;
    static void Bind(FieldBinder& b, SpriteRenderer& s);
};

} // namespace cw
