/*
 * Gives a renderer its place in the drawing order, from its layer name and its bound fields.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/SortingLayers.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

int Renderer::SortingLayerIndex() const {
    return SortingLayers::IndexOf(sortingLayer);
}

void Renderer::BindSorting(FieldBinder& b, Renderer& r) {
    // The object's values are defaults and must be set before Field may overwrite them.
    r.sortingLayer = r.gameObject()->renderLayer;
    r.sortingOrder = r.gameObject()->renderOrder;
    b.Field("sortingLayer", r.sortingLayer);
    b.Field("sortingOrder", r.sortingOrder);
}

} // namespace cw
