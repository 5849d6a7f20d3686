#pragma once

#include "engine/ui/Graphic.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;

// A sprite (or a plain colour when it has none) filling its rectangle: stretched (Simple), with
// fixed corners (Sliced, `border` in sprite pixels: left, bottom, right, top) or partly shown
// (Filled: horizontal, vertical or radial by fillAmount).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::string sprite; // resource path; empty: a plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    std::vector<float> border; // Sliced: left, bottom, right, top in sprite pixels
    bool greyed = false;       // the disabled look, also set on everything under a disabled selectable
    // A plain dim over the whole game: it darkens the window beside the game view as well (the
    // backdrop of a portrait game on a landscape screen), not only the game's own column.
    bool coversWindow = false;

    // Sizes the rectangle to the sprite's own size in canvas units (1 sprite pixel each).
    void SetNativeSize();

    void DrawUi(UiDrawContext& context, const UiState& state) override;
    static void Bind(FieldBinder& b, Image& i);

private:
    void DrawSliced(UiDrawContext& context, const Rect& r, Color c, bool grey);
    void DrawFilled(UiDrawContext& context, const Texture& t, const Rect& r, Color c);
    void DrawRadial(UiDrawContext& context, const Texture& t, const Rect& r, Color c);
};

} // namespace cw
