#include "engine/input/Physics2D.hpp"

#include "engine/app/App.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace cw {
namespace {

struct Hit {
    int layer;
    int order;
    std::vector<int> place; // where its object comes in a depth-first walk of the scene
    int index;              // among its object's components
    Collider2D* collider;
};

void TreePlace(const GameObject* o, std::vector<int>& place) {
    place.clear();
    for (; o; o = o->Parent()) place.push_back(o->GetSiblingIndex());
    std::reverse(place.begin(), place.end());
}

int IndexOf(const GameObject* o, const Component* c) {
    const auto& all = o->Components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == c) return static_cast<int>(i);
    return -1;
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    App* app = App::Current();
    if (!app) return {};
    // From the list of colliders, not a walk of the scene: only the few hits need their place in it.
    std::vector<Hit> hits;
    for (Collider2D* col : Collider2D::All()) {
        const GameObject* o = col->gameObject();
        if (!o || &o->GetWorld() != &app->GetWorld() || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        if (!col->Enabled() || !col->OverlapPoint(worldPoint)) continue;
        const auto* r = o->GetComponent<Renderer>();
        const int layer = SortingLayers::IndexOf(r ? r->sortingLayer : o->renderLayer);
        hits.push_back({layer, r ? r->sortingOrder : o->renderOrder, {}, IndexOf(o, col), col});
        TreePlace(o, hits.back().place);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.place != b.place ? a.place < b.place : a.index < b.index;
    });
    // Topmost first; ties go to what comes later in the scene, one object's colliders in their order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.place > b.place;
    });
    std::vector<Collider2D*> out;
    for (const Hit& h : hits)
        out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    auto all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

} // namespace cw
