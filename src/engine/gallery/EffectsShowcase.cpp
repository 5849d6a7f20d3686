/*
 * Shows effects page by page in an endless sequence: Show spawns a page's entries from EffectPool,
 * and ClearShown gives back those still active after the wait. The lists run in parallel by index;
 * where a shorter one has no entry, the page and angle are 0 and the bolt keeps its template's
 * ends.
 */
#include "engine/gallery/EffectsShowcase.hpp"

#include "engine/core/Log.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(EffectsShowcase);

void EffectsShowcase::Bind(FieldBinder& b, EffectsShowcase& s) {
    b.Field("paths", s.paths);
    b.Ref("spots", s.spots);
    b.Field("angles", s.angles);
    b.Field("pages", s.pages);
    b.Ref("targets", s.targets);
    b.Field("interval", s.interval);
    b.Field("startDelay", s.startDelay);
}

// The highest page number plus one, so pages 0, 0, 2 give 3 and page 1 stays blank.
int EffectsShowcase::PageCount() const {
    int count = 0;
    for (size_t i = 0; i < paths.size(); ++i)
        count = std::max(count, (i < pages.size() ? pages[i] : 0) + 1);
    return count;
}

void EffectsShowcase::Start() {
    if (spots.size() < paths.size())
        Log::Error("[EffectsShowcase] {} effects but {} spots; the rest stay off", paths.size(),
                   spots.size());
    StartSequence(TurnPages());
}

Sequence EffectsShowcase::TurnPages() {
    const int count = PageCount();
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) co_return;
    if (startDelay > 0) co_await Wait(startDelay);
    for (int page = 0;; page = (page + 1) % count) {
        Show(page);
        co_await Wait(std::max(interval, 0.1f));
        ClearShown();
    }
}

void EffectsShowcase::Show(int page) {
    page_ = page;
    for (size_t i = 0; i < paths.size() && i < spots.size(); ++i) {
        if ((i < pages.size() ? pages[i] : 0) != page || !spots[i]) continue;
        const Vector3 at = spots[i]->Position();
        GameObject* effect = EffectPool::Spawn(paths[i], at);
        if (!effect) continue;
        // Turned before the bolt's ends are set: they are stored in the object's space, and a
        // later turn would swing them off the target.
        effect->SetRotation(i < angles.size() ? angles[i] : 0);
        if (i < targets.size() && targets[i])
            if (auto* bolt = effect->GetComponent<LineEffect>())
                bolt->SetWorldPoints(at, targets[i]->Position());
        shown_.emplace_back(effect);
    }
}

void EffectsShowcase::ClearShown() {
    // One that ended by itself is already inactive in the pool, or destroyed, and is passed over.
    for (Handle<GameObject>& h : shown_)
        if (h && h->ActiveSelf()) EffectPool::Despawn(h.Get());
    shown_.clear();
}

} // namespace cw
