/*
 * Lays out a string in pixels for its rectangle and canvas scale, then draws the cached picture of
 * it. Prepare does the layout and keeps it in laid_ under a key made from its inputs; the size
 * queries, the caret and the drawing call it first and read laid_ afterwards. The layout is in
 * pixels, so results handed out are divided by laid_.scale to get canvas units. TextLayout breaks
 * and rasterises the lines in white, and colour is added only when the quads are drawn.
 */
#include "engine/ui/Text.hpp"

#include "engine/render/RenderDevice.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(Text);

void Text::Bind(FieldBinder& b, Text& t) {
    BindGraphic(b, t);
    b.Field("text", t.text);
    b.Field("font", t.font);
    b.Field("bold", t.bold);
    b.Field("fontSize", t.fontSize);
    BindEnum(b, "alignment", t.alignment,
             {{"UpperLeft", TextAnchor::UpperLeft},
              {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight},
              {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter},
              {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft},
              {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight}});
    b.Field("wrap", t.wrap);
    b.Field("lineSpacing", t.lineSpacing);
    b.Field("bestFit", t.bestFit);
    b.Field("minSize", t.minSize);
    // Makes the bound font size the default upper limit, so it has to stand after the fontSize
    // field and before the maxSize one.
    t.maxSize = t.fontSize;
    b.Field("maxSize", t.maxSize);
    b.Field("outlineWidth", t.outlineWidth);
    b.Field("outlineColor", t.outlineColor);
}

std::optional<FontFace> Text::Face() {
    FontLibrary* fonts = FontLibrary::Current();
    if (!fonts) return std::nullopt;
    return fonts->Match(font, bold, text);
}

bool Text::Prepare() {
    FontLibrary* fonts = FontLibrary::Current();
    RectTransform* rt = rectTransform();
    if (!fonts || !rt) return false;
    const Rect r = rt->GetRect();
    // Rasterise at the canvas's pixel size; scale animations of the object just scale the picture.
    const float scale = std::max(PixelScale().y, 1e-3f);
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    // Without a canvas the object's own pixel scale serves, floored above zero because sizes are
    // later divided by it.
    const float canvasScale = canvas ? canvas->ScaleFactor() : scale;
    // TextLayout takes 0 as no wrapping, so a wrapped text in a rectangle under one pixel wide
    // gets 1.
    const int wrapPixels = wrap ? std::max(1, static_cast<int>(std::floor(r.width * canvasScale))) : 0;
    std::string key =
        fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", font, bold, fontSize, bestFit, minSize, maxSize,
                    lineSpacing, wrapPixels, std::lround(r.height * canvasScale), canvasScale, text);
    // An unchanged key reuses the layout; alignment, colours and outline are left out because they
    // do not move the line breaks. A layout without a font is not reused.
    if (key == laidKey_ && laid_.font) return true;
    auto face = fonts->Match(font, bold, text);
    if (!face) return false;
    auto layAt = [&](int size, Laid& out) {
        out.face = *face;
        // 40 units at a canvas scale of 1.5 open the font at 60 pixels.
        out.pixelSize = std::max(1, static_cast<int>(std::lround(size * canvasScale)));
        out.font = fonts->Open(*face, out.pixelSize);
        out.wrapPixels = wrapPixels;
        out.scale = canvasScale;
        out.layout = TextLayout::Lay(out.font, text, wrapPixels, lineSpacing);
        return out.font != nullptr;
    };
    Laid result;
    if (bestFit) {
        // The largest size whose lines fit the rectangle's height and width.
        int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize);
        const float heightPixels = r.height * canvasScale;
        const float widthPixels = r.width * canvasScale;
        // The smallest size is the fallback and stays even if it does not fit.
        layAt(lo, result);
        while (lo < hi) {
            // Rounding up keeps the search moving: with lo 10 and hi 11, rounding down would try
            // 10 again and, as it fits, never end. From 10 and 40 the first trial is 25.
            const int mid = (lo + hi + 1) / 2;
            Laid trial;
            if (layAt(mid, trial) && trial.layout.height <= heightPixels &&
                trial.layout.width <= widthPixels) {
                lo = mid;
                result = std::move(trial);
            } else {
                hi = mid - 1;
            }
        }
        if (result.pixelSize != std::max(1, static_cast<int>(std::lround(lo * canvasScale))))
            layAt(lo, result);
    } else if (!layAt(fontSize, result)) {
        return false;
    }
    laid_ = std::move(result);
    laidKey_ = std::move(key);
    return laid_.font != nullptr;
}

int Text::FittedFontSize() {
    if (!Prepare()) return bestFit ? maxSize : fontSize;
    return static_cast<int>(std::lround(laid_.pixelSize / laid_.scale));
}

// With wrap on this is the size at the present rectangle width, not that of the unbroken text.
Vector2 Text::PreferredSize() {
    if (!Prepare()) return {};
    return {laid_.layout.width / laid_.scale, laid_.layout.height / laid_.scale};
}

// Needs a successful Prepare, which also ensures the rectangle exists. y grows upwards, so the top
// row hangs from yMax; MiddleRight, value 5, gives column 2 and row 1.
Rect Text::BlockRect() const {
    const Rect r = rectTransform()->GetRect();
    const float w = laid_.layout.width / laid_.scale, h = laid_.layout.height / laid_.scale;
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.Center().x - w / 2 : r.xMax() - w;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.Center().y - h / 2 : r.y;
    return {x, y, w, h};
}

Vector2 Text::CaretLocalPosition(size_t index, float* lineHeight) {
    if (!Prepare() || laid_.layout.lines.empty()) {
        const Rect r = rectTransform() ? rectTransform()->GetRect() : Rect();
        if (lineHeight) *lineHeight = static_cast<float>(fontSize);
        return {r.x, r.Center().y - fontSize / 2.0f};
    }
    const auto& lines = laid_.layout.lines;
    size_t li = 0;
    // Takes the last line starting at or before index. Spaces dropped at a wrap belong to no line,
    // so the clamp below puts the caret at the end of the line before them.
    while (li + 1 < lines.size() && index >= lines[li + 1].begin)
        ++li;
    const TextLine& line = lines[li];
    const size_t end = std::clamp(index, line.begin, line.end);
    const int px =
        TextLayout::Measure(laid_.font, std::string_view(text).substr(line.begin, end - line.begin));
    const int blockWidth = laid_.layout.width;
    // The same offsets as in TextLayout::Render, so the caret lines up with the drawn glyphs.
    const int x0 = Align() == 1 ? (blockWidth - line.width) / 2 : Align() == 2 ? blockWidth - line.width : 0;
    const Rect block = BlockRect();
    // The empty text is measured as nothing wide: place the caret where its alignment puts text.
    const float lh = laid_.layout.lineHeight / laid_.scale;
    if (lineHeight) *lineHeight = lh;
    return {block.x + (x0 + px) / laid_.scale, block.yMax() - lh * static_cast<float>(li + 1)};
}

void Text::DrawUi(UiDrawContext& context, const UiState& state) {
    if (text.empty() || !context.fonts || !Prepare() || laid_.layout.width <= 0) return;
    const Color c = FinalColor(state, state.greyed);
    if (c.a <= 0) return;
    const Rect block = BlockRect();
    // The key names what shapes the picture; colour is absent, so a change of tint needs no new
    // one.
    const std::string base =
        fmt::format("text|{}|{}|{}|{}|{}|{}|{}|", laid_.face.file, laid_.face.index, laid_.face.syntheticBold,
                    laid_.pixelSize, laid_.wrapPixels, Align(), lineSpacing);
    // A width of 2 at scale 1.5 is 3 pixels; one that rounds to 0 draws no outline.
    const int outlinePixels = static_cast<int>(std::lround(outlineWidth * laid_.scale));
    const TextLayoutResult& layout = laid_.layout;
    TTF_Font* f = laid_.font;
    const std::string_view body = text;
    if (outlinePixels > 0) {
        Color oc = state.greyed ? Grey(outlineColor) : outlineColor;
        oc.a *= state.alpha * stateTint.a;
        const int align = Align();
        const Texture* o = context.textures.GetOrMake(
            base + std::to_string(outlinePixels) + "|" + text, text, layout.width + 2 * outlinePixels,
            layout.height + 2 * outlinePixels,
            [&] { return TextLayout::Render(f, body, layout, align, outlinePixels); });
        // The outline picture is larger by its width on each side, so the quad grows alike and the
        // glyphs stay aligned. It is drawn first, to lie beneath the text.
        const float pad = outlinePixels / laid_.scale;
        if (o)
            DrawQuad(context, *o, nullptr,
                     {block.x - pad, block.y - pad, block.width + 2 * pad, block.height + 2 * pad}, oc);
    }
    const int align = Align();
    const Texture* t = context.textures.GetOrMake(base + "0|" + text, text, layout.width, layout.height, [&] {
        return TextLayout::Render(f, body, layout, align, 0);
    });
    if (t) DrawQuad(context, *t, nullptr, block, c);
}

} // namespace cw
