#pragma once

#include "engine/render/RenderContext.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;

// Base of everything drawn in the world through the main camera: sprites, and effects such as
// particle bursts. Drawn back to front by sorting layer, then sorting order, then hierarchy order.
class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // Draws this frame's picture through context.camera.
    virtual void Draw(RenderContext& context) = 0;
    int SortingLayerIndex() const;

protected:
    // Binds "sortingLayer" and "sortingOrder"; without them the object's "layer" and "order" apply.
    static void BindSorting(FieldBinder& b, Renderer& r);
};

} // namespace cw
