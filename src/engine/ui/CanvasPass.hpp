#pragma once

#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"

#include <functional>
#include <vector>

namespace cw {

class Canvas;
class World;

// Lays out, draws and hit-tests the canvases of a world. Canvases go in sorting order; inside one,
// objects draw in hierarchy order (parents before children, earlier siblings first), so the last
// drawn is on top and gets the pointer first.
class CanvasPass {
public:
    static void Layout(const World& world);
    static void Draw(const World& world, UiDrawContext& context);
    // Graphics under a screen point that take the pointer, topmost first.
    static std::vector<Graphic*> RaycastAll(const World& world, Vector2 screenPoint);
    // The canvases that draw as layers, in drawing order.
    static std::vector<Canvas*> SortedCanvases(const World& world);
    // Every active, enabled graphic of a canvas layer in drawing order, with what it inherits.
    static void Visit(Canvas* canvas, const std::function<void(Graphic&, const UiState&)>& visit);
};

} // namespace cw
