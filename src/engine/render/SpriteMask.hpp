#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class Camera;
class FieldBinder;

// A rectangle of the world, centred on its object, inside which sprites that ask for it are shown
// (the board's cells: a piece falling in from above appears only once it is over the board).
class SpriteMask : public Component {
public:
    Vector2 size{1, 1}; // world units before the object's scale

    Rect WorldRect() const;
    static void Bind(FieldBinder& b, SpriteMask& m);

    // The union of `masks` on screen as few disjoint rectangles: edges rounded to whole pixels, so
    // cells that touch in the world touch on screen, then merged along rows and down columns.
    static std::vector<Rect> ScreenArea(const std::vector<const SpriteMask*>& masks, const Camera& camera);
};

// How a sprite treats the masks: drawn anyway, or only where some mask is.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1 };

} // namespace cw
