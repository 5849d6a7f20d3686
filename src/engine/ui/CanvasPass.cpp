/*
 * Lays out, draws and hit-tests the canvases of one world. Layout sizes each root canvas to the
 * screen and passes rectangles down the tree. Draw and RaycastAll share SortedCanvases and Visit,
 * so both see the same order, fading, gating and clipping; the raycast only reverses its result.
 * Layout has to run after a change before the rectangles used by the other two are up to date.
 */
#include "engine/ui/CanvasPass.hpp"

#include "engine/render/RenderDevice.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

#include <algorithm>

namespace cw {
namespace {

// Parents go first, because a child's rectangle is worked out from its parent's finished one. Only
// destroyed children are skipped; inactive ones are laid out too.
void LayoutChildren(GameObject* o, const Rect& rect) {
    for (int i = 0; i < o->ChildCount(); ++i) {
        GameObject* child = o->GetChild(i);
        if (child->IsDestroyed()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rt->Layout(rect);
            LayoutChildren(child, rt->GetRect());
        } else {
            // There is no rectangle to hand on here, so anything below is laid out against a
            // default Rect, not the grandparent's.
            LayoutChildren(child, Rect());
        }
    }
}

// Where an object comes in a depth-first walk of the scene: its sibling indices from the root down.
void TreePlace(const GameObject* o, std::vector<int>& place) {
    place.clear();
    for (; o; o = o->Parent())
        place.push_back(o->GetSiblingIndex());
    // Collected from the object upwards, then turned round. A parent's place is thus the beginning
    // of its child's and compares as smaller, which puts parents before children.
    std::reverse(place.begin(), place.end());
}

// The state is passed by value, so what an object changes reaches its own graphics and its
// descendants but not its siblings.
void VisitTree(GameObject* o, UiState state, bool isLayerRoot,
               const std::function<void(Graphic&, const UiState&)>& visit) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    // A nested canvas with its own layer is in SortedCanvases and gets its own visit, so walking
    // into it here would draw it twice. The layer's own root is exempt, or its visit would end at
    // once.
    if (!isLayerRoot)
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) return;
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
        if (g->ignoreParentGroups) {
            // Replaces what the ancestors set for these three values; clipping and greying still
            // carry down.
            state.alpha = g->alpha;
            state.interactable = g->interactable;
            state.blocksRaycasts = g->blocksRaycasts;
        } else {
            // Alpha multiplies, so 0.5 inside 0.5 gives 0.25, while the two flags can only be
            // switched off on the way down.
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
    }
    // Must come after the group step, as a group on this same object can also disable the
    // selectable. Once set, greyed holds for the whole subtree.
    if (auto* s = o->GetComponent<Selectable>();
        s && s->Enabled() && s->greyWhenDisabled && (!s->interactable || !state.interactable))
        state.greyed = true;
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->Enabled())
        if (auto* rt = o->GetComponent<RectTransform>()) {
            const Rect r = rt->ScreenRect();
            // The first mask has nothing to intersect with. Nested masks shrink the area to what
            // they share, and the mask object's own graphics are clipped as well.
            state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    // An object's graphics come before its children's, so children are drawn on top.
    for (const auto& c : o->Components())
        if (auto* g = GameObject::As<Graphic>(c.get()); g && g->Enabled()) visit(*g, state);
    for (int i = 0; i < o->ChildCount(); ++i)
        VisitTree(o->GetChild(i), state, false, visit);
}

} // namespace

void CanvasPass::Layout(const World& world) {
    const Vector2 screen = Screen::Size();
    // A copy: laying out may add rect transforms, never canvases, but stay safe.
    const std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* canvas : canvases) {
        GameObject* o = canvas->gameObject();
        // Nested canvases are skipped because LayoutChildren reaches them from their root. Neither
        // active nor enabled is tested, so hidden root canvases are laid out too.
        if (!o || o->IsDestroyed() || &o->GetWorld() != &world || !canvas->IsRootCanvas()) continue;
        // A root canvas sits on the game view: UI space is screen pixels from the bottom left.
        const float s = Canvas::ScaleFor(screen, canvas->referenceResolution, canvas->matchWidthOrHeight);
        const Vector3 parentScale = o->Parent() ? o->Parent()->LossyScale() : Vector3::One();
        o->SetLocalRotation(0);
        // Cancels the parent's scale so that the canvas ends up at s: with s = 2 under a parent
        // scaled 0.5, the local scale is 4.
        o->SetLocalScale({s / parentScale.x, s / parentScale.y, 1});
        o->SetPosition({screen.x / 2, screen.y / 2, o->Position().z});
        RectTransform* rt = canvas->rectTransform();
        if (!rt) rt = o->AddComponent<RectTransform>();
        // The size is in canvas units: a screen 2160 pixels wide at s = 2 gives a root 1080 units
        // wide.
        rt->DriveAsRoot(screen / s);
        LayoutChildren(o, rt->GetRect());
    }
}

std::vector<Canvas*> CanvasPass::SortedCanvases(const World& world) {
    // From the list of canvases rather than a walk of the scene: every press asks, and the scene is
    // mostly board pieces. Ties in sorting order keep the order of the scene tree.
    struct Found {
        std::vector<int> place;
        Canvas* canvas;
    };
    std::vector<Found> found;
    for (Canvas* c : Canvas::All()) {
        const GameObject* o = c->gameObject();
        if (!o || &o->GetWorld() != &world || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        // An object's first canvas is the one that counts.
        if (o->GetComponent<Canvas>() != c || !c->Enabled() || !c->IsSortingRoot()) continue;
        found.push_back({{}, c});
        TreePlace(o, found.back().place);
    }
    // Tree order first, then a stable sort by sortingOrder, which keeps tree order among equals.
    // Swapping the two sorts would lose the sorting order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.place < b.place; });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const Found& f : found)
        out.push_back(f.canvas);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void CanvasPass::Visit(Canvas* canvas, const std::function<void(Graphic&, const UiState&)>& visit) {
    // Starts from a fresh UiState, so a nested layer doesn't inherit alpha, gating or clipping
    // from the canvas around it.
    VisitTree(canvas->gameObject(), UiState(), true, visit);
}

void CanvasPass::Draw(const World& world, UiDrawContext& context) {
    for (Canvas* canvas : SortedCanvases(world)) {
        bool clipping = false;
        Rect clip;
        Visit(canvas, [&](Graphic& g, const UiState& s) {
            // At most one clip is pushed at a time, since the state's clip already combines all
            // the masks above. It changes only when the next graphic needs a different one, so
            // neighbours under one mask share a push.
            if (s.clipped != clipping || (s.clipped && !(s.clip == clip))) {
                if (clipping) context.device.PopClip();
                if (s.clipped) context.device.PushClip(s.clip);
                clipping = s.clipped;
                clip = s.clip;
            }
            g.DrawUi(context, s);
        });
        // The last graphic may have left a clip pushed; without this pop it would carry over into
        // the next canvas.
        if (clipping) context.device.PopClip();
    }
}

std::vector<Graphic*> CanvasPass::RaycastAll(const World& world, Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : SortedCanvases(world)) {
        Visit(canvas, [&](Graphic& g, const UiState& s) {
            if (!g.raycastTarget || !s.blocksRaycasts) return;
            // A point outside the mask misses the graphic even if it lies within the graphic's own
            // shape.
            if (s.clipped && !s.clip.Contains(screenPoint)) return;
            if (g.RaycastHit(screenPoint)) hits.push_back(&g);
        });
    }
    // Hits were gathered in drawing order, so reversing puts the topmost graphic first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

} // namespace cw
