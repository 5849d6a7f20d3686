/*
 * Draws a run-time picture as one tinted quad inside the object's rectangle. Each draw asks the
 * context's texture cache for a texture under a key made from the picture's id, passing along a
 * function that can build its pixels. A missing picture, an empty rectangle or a fully transparent
 * colour ends the draw early.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/render/RenderDevice.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace cw {

CW_REGISTER_COMPONENT(RawImage);

void RawImage::Bind(FieldBinder& b, RawImage& i) {
    BindGraphic(b, i);
    b.Field("preserveAspect", i.preserveAspect);
}

void RawImage::DrawUi(UiDrawContext& context, const UiState& state) {
    RectTransform* rt = rectTransform();
    const Picture* picture = texture.get();
    if (!rt || !picture || picture->width <= 0 || picture->height <= 0) return;
    Rect r = rt->GetRect();
    const Color c = FinalColor(state, state.greyed);
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    if (preserveAspect) {
        const float k = std::min(r.width / picture->width, r.height / picture->height);
        // A 200 x 100 picture in a 100 x 100 rectangle gives k = 0.5 and a centred 100 x 50 quad.
        const float w = picture->width * k, h = picture->height * k;
        r = {r.Center().x - w / 2, r.Center().y - h / 2, w, h};
    }
    // Captured by value below, so the pixels outlive a change of `texture` while the function
    // exists.
    const std::shared_ptr<const Picture> keep = texture;
    const Texture* t = context.textures.GetOrMake(
        "picture:" + std::to_string(picture->id), "picture", picture->width, picture->height, [keep] {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, keep->width, keep->height, 32, SDL_PIXELFORMAT_RGBA32);
            if (!s) return s;
            // Copied row by row because the surface's pitch may exceed width * 4.
            for (int y = 0; y < keep->height; ++y)
                std::copy_n(keep->rgba.data() + static_cast<size_t>(y) * keep->width * 4, keep->width * 4,
                            static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
            return s;
        });
    if (t) DrawQuad(context, *t, nullptr, r, c);
}

} // namespace cw
