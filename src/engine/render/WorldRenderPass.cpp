/*
 * Flattens the object tree into a sorted list of renderers and draws it in two parts, before and
 * after the UI canvases. Draw collects, draws the lower layers and leaves the others in the
 * context's overUi list. DrawOverUi then draws that list without collecting again, so it needs the
 * same context and a Draw before it in the frame.
 */
#include "engine/render/WorldRenderPass.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace cw {
namespace {

struct Keyed {
    int layer;
    int order;
    Renderer* renderer;
};

// An inactive or destroyed object cuts off its whole subtree, while a disabled component is
// skipped alone. An object comes before its children, and the children in sibling order.
void Gather(const GameObject* o, std::vector<Keyed>& out, std::vector<const SpriteMask*>* masks) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    for (const auto& c : o->Components()) {
        if (auto* r = GameObject::As<Renderer>(c.get()); r && r->Enabled())
            out.push_back({r->SortingLayerIndex(), r->sortingOrder, r});
        else if (auto* m = GameObject::As<const SpriteMask>(c.get()); m && masks && m->Enabled())
            masks->push_back(m);
    }
    for (int i = 0; i < o->ChildCount(); ++i)
        Gather(o->GetChild(i), out, masks);
}

// Index of the first layer drawn over the canvases; past the end when the layer list has none.
int OverUiIndex() {
    const auto& names = SortingLayers::Names();
    const auto it = std::find(names.begin(), names.end(), WorldRenderPass::kOverUiLayer);
    return static_cast<int>(it - names.begin());
}

} // namespace

std::vector<Renderer*> WorldRenderPass::Collect(const World& world, std::vector<const SpriteMask*>* masks) {
    std::vector<Keyed> keyed;
    for (const auto& root : world.Roots())
        Gather(root.get(), keyed, masks);
    // The sort must be stable: with equal layer and order, the gathered order decides, so a child
    // still draws over its parent.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(k.renderer);
    return out;
}

void WorldRenderPass::Draw(const World& world, RenderContext& context) {
    if (!context.camera) return;
    const int overUi = OverUiIndex();
    std::vector<const SpriteMask*> masks;
    const std::vector<Renderer*> renderers = Collect(world, &masks);
    context.maskArea = SpriteMask::ScreenArea(masks, *context.camera);
    context.overUi.clear();
    for (Renderer* r : renderers) {
        // If the over-UI layer has index 5, layer 4 is drawn now and 5 waits. Without such a layer
        // the limit is the list's length, so every listed layer is drawn now.
        if (r->SortingLayerIndex() < overUi)
            r->Draw(context);
        else
            context.overUi.push_back(r);
    }
}

void WorldRenderPass::DrawOverUi(RenderContext& context) {
    if (!context.camera) return;
    for (Renderer* r : context.overUi) r->Draw(context);
}

} // namespace cw
