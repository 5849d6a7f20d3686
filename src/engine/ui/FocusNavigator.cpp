#include "engine/ui/FocusNavigator.hpp"

#include "engine/render/RenderDevice.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/CanvasPass.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/IFocusable.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cw {
namespace {

FocusNavigator* g_current = nullptr;
// Refresh adds at most one entry a call, so dropping the single oldest one there is enough to keep
// this limit.
constexpr size_t kMaxCovered = 16;
// A control this much of the screen is a backdrop that catches taps, not something to focus.
constexpr float kBackdropShare = 0.5f;

// The far edges are outside: on a screen 1080 wide, x = 1079 is on it and x = 1080 is not.
bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::Width()) &&
           p.y < static_cast<float>(Screen::Height());
}

bool Within(const GameObject* o, const GameObject* ancestor) {
    return o && (o == ancestor || o->IsChildOf(ancestor));
}

// The topmost UI raycast target under `p` belongs to `owner`.
bool TopUiIsUnder(World& world, Vector2 p, const GameObject* owner) {
    if (!OnScreen(p)) return false;
    const auto hits = CanvasPass::RaycastAll(world, p);
    // Children count as the owner, so a label drawn over its own button does not cover it.
    return !hits.empty() && Within(hits.front()->gameObject(), owner);
}

// The search starts at the parent, so a scroll view is not taken as its own scroller. Objects
// outside its content, such as a scrollbar beside it, give nullptr because scrolling does not move
// them.
ScrollRect* ScrollingParent(const GameObject* o) {
    ScrollRect* scroll = o->Parent() ? o->Parent()->GetComponentInParent<ScrollRect>() : nullptr;
    if (!scroll || !scroll->content || !o->IsChildOf(scroll->content->gameObject())) return nullptr;
    return scroll;
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

} // namespace

FocusNavigator::FocusNavigator() : previous_(g_current) {
    g_current = this;
}

FocusNavigator::~FocusNavigator() {
    if (g_current == this) g_current = previous_;
}

FocusNavigator* FocusNavigator::Current() {
    return g_current;
}

void FocusNavigator::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        // Goes through Focus, so the control hears FocusChanged(false) and can drop its focused
        // look.
        Focus(nullptr);
        covered_.clear();
    }
}

// A cast across to the other base, as IFocusable does not derive from Component; null stays null.
Component* FocusNavigator::AsComponent(IFocusable* f) {
    return dynamic_cast<Component*>(f);
}

IFocusable* FocusNavigator::Focused() const {
    return dynamic_cast<IFocusable*>(focus_.Get());
}

bool FocusNavigator::Reachable(World& world, IFocusable& f) {
    const Component* c = AsComponent(&f);
    if (!c || !c->IsActiveAndEnabled() || !f.CanFocus()) return false;
    const Rect rect = f.FocusRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    // For a region in the world only UI counts as cover. A raycast that finds nothing or finds a
    // collider passes, and one open point of the two is enough.
    if (f.FocusInWorld()) {
        // Not covered where the cursor is, or at the middle of the region.
        for (const Vector2 p : {f.FocusCursorRect().Center(), rect.Center()}) {
            bool isUi = false;
            if (OnScreen(p) && (!EventSystem::Raycast(world, p, &isUi) || !isUi)) return true;
        }
        return false;
    }
    // On a 1080 by 1920 screen the limit is 1,036,800 square pixels: a control of 1080 by 1000 is
    // refused, one of 1080 by 900 goes on to the cover test.
    if (rect.width * rect.height > kBackdropShare * static_cast<float>(Screen::Width() * Screen::Height()))
        return false;
    if (TopUiIsUnder(world, rect.Center(), c->gameObject())) return true;
    // Scrolled out of its view: reachable while the view itself is not covered.
    if (const ScrollRect* scroll = ScrollingParent(c->gameObject())) {
        // Without a viewport the scroll view's own rectangle stands for the view. The control
        // itself is out of sight at this point; Focus scrolls it in once it is chosen.
        const RectTransform* view =
            scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
        return view && TopUiIsUnder(world, view->ScreenRect().Center(), scroll->gameObject());
    }
    return false;
}

std::vector<IFocusable*> FocusNavigator::Candidates(World& world) {
    // All are gathered before any is tested. The result keeps hierarchy order, which decides ties
    // in Nearest and which preferred control is found first.
    std::vector<IFocusable*> all, out;
    for (const auto& root : world.Roots()) {
        const auto found = root->GetComponentsInChildren<IFocusable>();
        all.insert(all.end(), found.begin(), found.end());
    }
    for (IFocusable* f : all)
        if (Reachable(world, *f)) out.push_back(f);
    return out;
}

IFocusable* FocusNavigator::Nearest(const std::vector<IFocusable*>& candidates, const IFocusable* from,
                                    Rect fromRect, Vector2 direction) {
    const Vector2 origin = fromRect.Center();
    const bool horizontal = direction.x != 0;
    IFocusable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (IFocusable* c : candidates) {
        if (c == from) continue;
        const Rect r = c->FocusRect();
        const Vector2 d = r.Center() - origin;
        const float along = Dot(d, direction);
        // Drops what lies behind, or less than a pixel ahead, so an arrow does not jump to a
        // control level with the start.
        if (along < 1) continue;
        // In the same row (or column) the sideways distance counts little: only among equals.
        const bool inLine = horizontal ? r.y < fromRect.yMax() && r.yMax() > fromRect.y
                                       : r.x < fromRect.xMax() && r.xMax() > fromRect.x;
        const float across = std::abs(horizontal ? d.y : d.x);
        // Lowest wins. Going right from (100, 100), a control in the same row at (300, 110) scores
        // 200 + 0.25 * 10 = 202.5. One out of the row at (200, 200) scores 100 + 2 * 100 = 300 and
        // loses, though its centre is nearer.
        const float score = along + (inLine ? 0.25f : 2.0f) * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

void FocusNavigator::Focus(Component* target) {
    if (focus_ == target) return;
    Handle<Component> old = focus_;
    // Changed before either control is told, so Focused() already gives the new one inside the
    // FocusChanged(false) call.
    focus_ = target;
    if (auto* f = dynamic_cast<IFocusable*>(old.Get())) f->FocusChanged(false);
    IFocusable* f = Focused();
    if (!f) return;
    f->FocusChanged(true);
    GameObject* o = target->gameObject();
    // Brings in a control that Reachable accepted while it was scrolled out of view.
    if (ScrollRect* scroll = ScrollingParent(o))
        if (const auto* rt = o->GetComponent<RectTransform>()) scroll->ScrollIntoView(*rt);
}

void FocusNavigator::Refresh(World& world) {
    if (!enabled_) return;
    if (IFocusable* f = Focused()) {
        // A stand-in the player has not moved from gives way once the screen's own choice shows
        // (the board, after the level's opening covered it).
        if (standIn_ && !f->FocusPreferred()) {
            const auto candidates = Candidates(world);
            const auto preferred = std::find_if(candidates.begin(), candidates.end(),
                                                [](const IFocusable* c) { return c->FocusPreferred(); });
            if (preferred != candidates.end()) {
                standIn_ = false;
                Focus(AsComponent(*preferred));
                return;
            }
        }
        // A focus that is still reachable ends the work here, so in most frames no new choice is
        // made.
        if (Reachable(world, *f)) return;
        // Only a control that still exists gets here; for a destroyed one Focused() is null and
        // nothing is remembered.
        covered_.push_back(focus_);
        Focus(nullptr);
    }
    std::erase_if(covered_, [](const Handle<Component>& h) { return !h; });
    if (covered_.size() > kMaxCovered) covered_.erase(covered_.begin());
    // Also runs when nothing had the focus, which is how a newly shown screen gets its first one.
    Restore(world);
}

void FocusNavigator::Restore(World& world) {
    // What lost the focus last gets it back first.
    for (size_t i = covered_.size(); i-- > 0;) {
        auto* f = dynamic_cast<IFocusable*>(covered_[i].Get());
        if (f && Reachable(world, *f)) {
            Component* c = covered_[i].Get();
            // Drops the restored entry and all later ones, which were just found unreachable. With
            // A, B, C stored and C still covered, B gets the focus, B and C go, and A stays for
            // later.
            covered_.erase(covered_.begin() + static_cast<std::ptrdiff_t>(i), covered_.end());
            standIn_ = false;
            Focus(c);
            return;
        }
    }
    const auto candidates = Candidates(world);
    if (candidates.empty()) return;
    const auto preferred = std::find_if(candidates.begin(), candidates.end(),
                                        [](const IFocusable* f) { return f->FocusPreferred(); });
    if (preferred != candidates.end()) {
        standIn_ = false;
        Focus(AsComponent(*preferred));
        return;
    }
    // Marks the choice below as provisional: Refresh replaces it when a preferred control appears,
    // until an arrow or OK clears the mark.
    standIn_ = true;
    // Else the lowest control, nearest the middle: where a screen's main action usually sits.
    const float middle = static_cast<float>(Screen::Width()) * 0.5f;
    // y grows downward, so the larger y sorts first; centres within a pixel count as one row,
    // where the closer to the middle wins. On a screen 1080 wide, of (300, 1700), (560, 1700) and
    // (540, 900) the second is chosen.
    const auto lowest = std::min_element(candidates.begin(), candidates.end(), [middle](auto* a, auto* b) {
        const Vector2 ca = a->FocusRect().Center(), cb = b->FocusRect().Center();
        if (std::abs(ca.y - cb.y) > 1) return ca.y > cb.y;
        return std::abs(ca.x - middle) < std::abs(cb.x - middle);
    });
    Focus(AsComponent(*lowest));
}

void FocusNavigator::Move(World& world, Vector2 direction) {
    Refresh(world);
    // The player has taken over, so a preferred control that shows up later must not pull the
    // focus away.
    standIn_ = false;
    IFocusable* f = Focused();
    if (!f) return;
    // The control gets the arrow first and may use it inside itself. Otherwise the search starts
    // from its cursor rectangle, which can be smaller than the whole control; if nothing lies that
    // way, the focus stays.
    if (f->FocusMove(direction)) return;
    if (IFocusable* next = Nearest(Candidates(world), f, f->FocusCursorRect(), direction))
        Focus(AsComponent(next));
}

bool FocusNavigator::Process(World& world, const InputEvent& e) {
    if (!enabled_) return false;
    if (e.type == InputEventType::KeyUp && e.key == KeyCode::Return) {
        // The release goes to the control that got the press, even if the focus has moved since.
        // If that control is gone or there was no press, the key passes by.
        if (auto* f = dynamic_cast<IFocusable*>(submitted_.Get())) {
            submitted_.Reset();
            f->FocusSubmit(false);
            return true;
        }
        return false;
    }
    if (e.type != InputEventType::KeyDown) return false;
    switch (e.key) {
    case KeyCode::LeftArrow:
        Move(world, {-1, 0});
        return true;
    case KeyCode::RightArrow:
        Move(world, {1, 0});
        return true;
    case KeyCode::UpArrow:
        Move(world, {0, -1});
        return true;
    case KeyCode::DownArrow:
        Move(world, {0, 1});
        return true;
    case KeyCode::Return: {
        // A held key is swallowed, so it does not submit again. Arrows have no such test and keep
        // moving while held.
        if (e.repeat) return true;
        Refresh(world);
        IFocusable* f = Focused();
        if (!f) return false;
        // Stored before the call, since the submit may move the focus and the release must still
        // find this control.
        submitted_ = focus_;
        standIn_ = false;
        f->FocusSubmit(true);
        return true;
    }
    default:
        return false;
    }
}

void FocusNavigator::Draw(RenderDevice& device, double time) const {
    const IFocusable* f = enabled_ ? Focused() : nullptr;
    if (!f || f->FocusDrawsItself()) return;
    // Thick enough to see across a room; it breathes so the eye finds it.
    const float t = std::max(4.0f, static_cast<float>(Screen::Height()) / 110.0f);
    // Swings between 0.6 and 1.0, once in 1.25 seconds.
    const float glow = 0.8f + 0.2f * static_cast<float>(std::sin(time * 2 * kPi * 0.8));
    const Rect r = f->FocusRect();
    // The sides leave out the corners that the top and bottom strips fill; drawn twice, a
    // see-through colour would be darker there.
    const auto ring = [&device](Rect o, float w, Color c) {
        device.FillRect({o.x, o.y, o.width, w}, c);
        device.FillRect({o.x, o.yMax() - w, o.width, w}, c);
        device.FillRect({o.x, o.y + w, w, o.height - 2 * w}, c);
        device.FillRect({o.xMax() - w, o.y + w, w, o.height - 2 * w}, c);
    };
    // Half the thickness goes outside, so the bright ring lies across the control's edge, with a
    // dark line on both sides to set it off from light backgrounds.
    const float pad = t * 0.5f;
    const Rect inner{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
    const float edge = std::max(2.0f, t * 0.35f);
    const Rect outer{inner.x - edge, inner.y - edge, inner.width + 2 * edge, inner.height + 2 * edge};
    ring(outer, edge, {0.18f, 0.05f, 0.16f, 0.85f});
    ring(inner, t, {1.0f, 0.84f * glow + 0.1f, 0.25f, 1.0f});
    ring({inner.x + t, inner.y + t, inner.width - 2 * t, inner.height - 2 * t}, edge,
         {0.18f, 0.05f, 0.16f, 0.6f});
}

} // namespace cw
