#pragma once

#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextLayout.hpp"

#include <string>

namespace cw {

class FieldBinder;

// Where a text sits in its rectangle (Unity's TextAnchor, in its order).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text drawn with SDL_ttf in a font fontconfig finds (Chinese gets a Chinese font), rasterised at
// the screen's pixel size. It wraps inside its rectangle, may shrink to fit (bestFit) and may carry
// an outline. Sizes are canvas units.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "sans-serif"; // a fontconfig family or generic name
    bool bold = false;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float outlineWidth = 0; // canvas units; 0: none
    Color outlineColor{0, 0, 0, 0.5f};

    // The font size drawn after best fit, canvas units.
    int FittedFontSize();
    // Size of the laid-out text in canvas units.
    Vector2 PreferredSize();
    // Where a caret before byte `index` of the text stands: its bottom in local units, and the
    // line height in local units.
    Vector2 CaretLocalPosition(size_t index, float* lineHeight = nullptr);
    // The face chosen for the current text; nullopt without fonts.
    std::optional<FontFace> Face();

    void DrawUi(UiDrawContext& context, const UiState& state) override;
    static void Bind(FieldBinder& b, Text& t);

private:
    struct Laid {
        TTF_Font* font = nullptr;
        FontFace face;
        int pixelSize = 0;
        int wrapPixels = 0;
        float scale = 1; // pixels per local unit
        TextLayoutResult layout;
    };
    // Lays out for the current rectangle and screen; false without fonts.
    bool Prepare();
    Rect BlockRect() const;
    int Align() const { return static_cast<int>(alignment) % 3; }

    Laid laid_;
    std::string laidKey_;
};

} // namespace cw
