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
    int sequence;
    Collider2D* collider;
};

void Gather(const GameObject* o, Vector2 p, std::vector<Hit>& out, int& sequence) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    for (const auto& c : o->Components()) {
        auto* col = GameObject::As<Collider2D>(c.get());
        if (!col || !col->Enabled() || !col->OverlapPoint(p)) continue;
        const auto* r = o->GetComponent<Renderer>();
        const int layer = SortingLayers::IndexOf(r ? r->sortingLayer : o->renderLayer);
        out.push_back({layer, r ? r->sortingOrder : o->renderOrder, sequence, col});
    }
    ++sequence;
    for (int i = 0; i < o->ChildCount(); ++i)
        Gather(o->GetChild(i), p, out, sequence);
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    std::vector<Hit> hits;
    App* app = App::Current();
    if (!app) return {};
    int sequence = 0;
    for (const auto& root : app->GetWorld().Roots())
        Gather(root.get(), worldPoint, hits, sequence);
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.sequence > b.sequence;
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
