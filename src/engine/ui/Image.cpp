/*
 * Draws a sprite or a plain colour over its rectangle. DrawUi settles the colour, the fitted
 * rectangle and the texture, then sends sliced images to DrawSliced, filled ones to DrawFilled
 * (which passes partial radial fills to DrawRadial) and the rest to DrawQuad. Rectangles stay in
 * local units with y up until they are mapped to the screen, while texture rows run top down, so
 * the vertical coordinates are turned over along the way.
 */
#include "engine/ui/Image.hpp"

#include "engine/render/RenderDevice.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(Image);

void Image::Bind(FieldBinder& b, Image& i) {
    BindGraphic(b, i);
    b.Field("sprite", i.sprite);
    BindEnum(b, "imageType", i.type,
             {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    BindEnum(b, "fillMethod", i.fillMethod,
             {{"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360}});
    b.Field("fillOrigin", i.fillOrigin);
    b.Field("fillAmount", i.fillAmount);
    b.Field("fillClockwise", i.fillClockwise);
    b.Field("preserveAspect", i.preserveAspect);
    b.Field("border", i.border);
    b.Field("greyed", i.greyed);
    b.Field("coversWindow", i.coversWindow);
}

void Image::SetNativeSize() {
    TextureCache* cache = TextureCache::Current();
    RectTransform* rt = rectTransform();
    if (!cache || !rt || sprite.empty()) return;
    if (auto size = cache->NativeSize(sprite)) {
        // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole
        // size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = *size;
    }
}

// Nothing is drawn when the final alpha is zero or the rectangle is empty, which also keeps the
// divisions and texture requests below on positive sizes.
void Image::DrawUi(UiDrawContext& context, const UiState& state) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    const bool grey = greyed || state.greyed;
    const Color c = FinalColor(state, grey);
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    if (coversWindow && sprite.empty()) context.device.FillOutsideView(c);
    if (preserveAspect && !sprite.empty()) {
        if (auto native = context.textures.NativeSize(sprite); native && native->x > 0 && native->y > 0) {
            // The smaller ratio fits the whole sprite inside: 100 x 50 in a 200 x 200 rectangle
            // gives k = 2 and a 200 x 100 picture, centred with 50 units free above and below.
            const float k = std::min(r.width / native->x, r.height / native->y);
            const Vector2 size = *native * k;
            r = {r.Center().x - size.x / 2, r.Center().y - size.y / 2, size.x, size.y};
        }
    }
    // DrawSliced places upright pieces only, so a rotated image, or one without four border
    // values, falls through to a single stretched quad.
    if (type == Type::Sliced && !sprite.empty() && border.size() == 4 && gameObject()->Rotation() == 0) {
        DrawSliced(context, r, c, grey);
        return;
    }
    const Vector2 px = PixelScale();
    // The texture is requested at the size it covers on screen, in pixels rather than canvas
    // units. A plain colour tints the white texture.
    const Texture* t = sprite.empty() ? context.textures.White()
                                      : context.textures.Get(sprite, r.width * px.x, r.height * px.y, grey);
    if (!t) return;
    if (type == Type::Filled) {
        DrawFilled(context, *t, r, c);
        return;
    }
    DrawQuad(context, *t, nullptr, r, c);
}

void Image::DrawFilled(UiDrawContext& context, const Texture& t, const Rect& r, Color c) {
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        if (f >= 1) {
            DrawQuad(context, t, nullptr, r, c);
        } else {
            DrawRadial(context, t, r, c);
        }
        return;
    }
    Rect part = r;
    // Rectangle and texture are cut by the same fraction, so the picture is revealed and not
    // squeezed. With a 64 pixel wide texture and f = 0.25, src.w is 16, and filling from the right
    // starts at src.x = 48.
    SDL_Rect src{0, 0, t.width, t.height};
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        // At least one texel is kept, since a tiny fill would round to an empty source.
        src.w = std::max(1, static_cast<int>(std::lround(t.width * f)));
        if (fillOrigin == 1) {
            part.x = r.xMax() - part.width;
            src.x = t.width - src.w;
        }
    } else {
        part.height = r.height * f;
        src.h = std::max(1, static_cast<int>(std::lround(t.height * f)));
        // Texture rows run top down, local y runs up.
        if (fillOrigin == 1) {
            part.y = r.yMax() - part.height;
        } else {
            src.y = t.height - src.h;
        }
    }
    DrawQuad(context, t, &src, part, c);
}

// The visible part is a fan from the centre over fillAmount of a turn, in a square space where the
// rectangle's corners sit at 45 degrees (as Unity's radial fill does).
void Image::DrawRadial(UiDrawContext& context, const Texture& t, const Rect& r, Color c) {
    static constexpr float kStartAngle[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float start = kStartAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise because local y runs up, so a clockwise fill has a negative
    // sweep.
    const float sweep = Clamp01(fillAmount) * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // The outline needs a point at each corner the sweep passes, or the fan would cut straight
    // across it. Corners are tried a turn lower and higher because the sweep can leave the -180 to
    // 180 range. Half a clockwise turn from the bottom runs from -90 to -270 and picks up -135 and
    // -225.
    for (float corner = -135; corner <= 180; corner += 90) {
        for (float turn = -360; turn <= 360; turn += 360) {
            const float a = corner + turn;
            const float progress = (a - start) / sweep;
            if (progress > 0 && progress < 1) angles.push_back(a);
        }
    }
    angles.push_back(start + sweep);
    // Corners were found in loop order, so they are put in sweep order between the fixed first and
    // last angles. Dividing by the signed sweep makes the comparison work in both directions.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });

    const SDL_Color col = ToSdl(c);
    auto vertex = [&](float nx, float ny) {
        // nx, ny in [-1, 1] over the rectangle.
        const Vector2 local(r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height);
        const Vector2 s = LocalToScreen(local);
        return SDL_Vertex{{s.x, s.y}, col, {(nx + 1) * 0.5f, 1 - (ny + 1) * 0.5f}};
    };
    std::vector<SDL_Vertex> vertices{vertex(0, 0)};
    for (float a : angles) {
        const float ca = std::cos(a * kDeg2Rad), sa = std::sin(a * kDeg2Rad);
        // Pushes the direction out from the unit circle to the edge of the square: at 45 degrees k
        // is about 1.414, which lands on the corner (1, 1).
        const float k = 1.0f / std::max(std::abs(ca), std::abs(sa));
        vertices.push_back(vertex(ca * k, sa * k));
    }
    std::vector<int> indices;
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring outline points.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    context.device.DrawGeometry(t, vertices, indices);
}

// Corners keep their size in canvas units, edges and the middle stretch. Piece edges are snapped to
// whole pixels so no seam shows between them.
void Image::DrawSliced(UiDrawContext& context, const Rect& r, Color c, bool grey) {
    const auto native = context.textures.NativeSize(sprite);
    if (!native) return;
    const Vector2 px = PixelScale();
    // Requested at the sprite's own size on screen, not the stretched rectangle's, since the
    // corners are shown at that scale.
    const Texture* t = context.textures.Get(sprite, native->x * px.x, native->y * px.y, grey);
    if (!t) return;
    float left = border[0], bottom = border[1], right = border[2], top = border[3];
    // Borders wider than the rectangle shrink together until they meet: 30 + 30 in a width of 40
    // become 20 each, leaving no middle. The source cuts below still use the full border, so the
    // whole corner is squeezed in.
    if (left + right > r.width) {
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    // Texture pixels per sprite pixel, as the cached texture may differ in size from the sprite: a
    // texture twice as wide turns a border of 12 into 24.
    const float tx = t->width / native->x, ty = t->height / native->y;
    const Vector2 topLeft = LocalToScreen({r.xMin(), r.yMax()});
    const Vector2 bottomRight = LocalToScreen({r.xMax(), r.yMin()});
    const float xs[4] = {std::round(topLeft.x), std::round(topLeft.x + left * px.x),
                         std::round(bottomRight.x - right * px.x), std::round(bottomRight.x)};
    // Rows go from the top down on screen, so the top border comes first here and in vs, although
    // it is last in the border array.
    const float ys[4] = {std::round(topLeft.y), std::round(topLeft.y + top * px.y),
                         std::round(bottomRight.y - bottom * px.y), std::round(bottomRight.y)};
    const int us[4] = {0, static_cast<int>(std::lround(border[0] * tx)),
                       t->width - static_cast<int>(std::lround(border[2] * tx)), t->width};
    const int vs[4] = {0, static_cast<int>(std::lround(border[3] * ty)),
                       t->height - static_cast<int>(std::lround(border[1] * ty)), t->height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dst(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            const SDL_Rect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            // Skips pieces that have collapsed, such as the middle when the borders meet.
            if (dst.width <= 0 || dst.height <= 0 || src.w <= 0 || src.h <= 0) continue;
            if (!context.device.Visible(dst)) continue;
            context.device.Draw(*t, &src, dst, c);
        }
    }
}

} // namespace cw
