/*
 * Shows windows as pages of groups, taking the instances from the pool it derives from and telling
 * their behaviours what happens to them. Cover starts a new page and hides the one below, while
 * Overlay adds a group to the top page and leaves the rest visible. Back and BackTo undo this
 * through RemoveLast, which reports whether a whole page went, and that decides which message the
 * uncovered windows get. Between calls no page is meant to be empty, since Overlay, RemoveLast and
 * BackTo read the last group of the last page directly.
 */
#include "ui/UIStack.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

void UIStack::BindStack(FieldBinder& b, UIStack& s) {
    b.Field("CreateGroupGameObject", s.CreateGroupGameObject);
    b.Field("CanvasSortOffset", s.CanvasSortOffset);
}

void UIStack::Awake() {
    UIPool::Awake();
    ThisCanvas = GetComponent<Canvas>();
}

// Spawns one window per template. A template that cannot be made is logged and skipped, so the
// group can hold fewer windows than names, even none. The OnUIGroupCreated hook runs before the
// group is on a page and before its windows hear Enter.
std::shared_ptr<UIGroup> UIStack::MakeGroup(const std::vector<std::string>& templates) {
    auto group = std::make_shared<UIGroup>();
    group->Stack = this;
    if (CreateGroupGameObject) {
        GameObject* container = GameObject::Create("Group", gameObject());
        auto* rect = container->AddComponent<RectTransform>();
        // Anchors from 0 to 1 with zero offsets stretch the container over its whole parent.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 0.5f};
        rect->SetOffsets({0, 0}, {0, 0});
        group->gameObject = container;
    }
    for (const std::string& prefab : templates) {
        GameObject* instance = Spawn(prefab);
        if (!instance) {
            Log::Error("[UIStack] no window \"{}\"", prefab);
            continue;
        }
        if (group->gameObject) instance->SetParent(group->gameObject.Get(), false);
        UIItem item;
        item.Prefab = prefab;
        item.Instance = instance;
        for (Component* c : instance->GetComponentsInChildren<Component>(true))
            if (dynamic_cast<IUIStackBehaviour*>(c)) item.UiStackBehaviours.emplace_back(c);
        group->push_back(std::move(item));
    }
    OnUIGroupCreated(*group);
    return group;
}

void UIStack::Send(const UIGroup& group, Message message, const UIArgs& args) {
    // A copy: a window may change the stack while it is told.
    const std::vector<UIItem> items(group.begin(), group.end());
    for (const UIItem& item : items) {
        if (!item.Instance || item.Instance->IsDestroyed()) continue;
        for (const Handle<Component>& c : item.UiStackBehaviours) {
            // A cast of a null pointer gives null, so a component destroyed since the group was
            // made is skipped here too.
            auto* b = dynamic_cast<IUIStackBehaviour*>(c.Get());
            if (!b) continue;
            switch (message) {
            case Message::Enter:
                b->OnUIShow(args);
                if (auto* typed = dynamic_cast<IUIShowArgs*>(c.Get())) typed->InvokeShowArgs(args);
                break;
            case Message::Leave:
                b->OnUIClose();
                break;
            case Message::Overlaid:
                // The flag tells the two cases apart: false for a group laid over this one, true
                // for a page that hides it.
                b->OnUIPause(false);
                break;
            case Message::OverlayRemoved:
                b->OnUIResume(false);
                break;
            case Message::Covered:
                b->OnUIPause(true);
                break;
            case Message::CoverRemoved:
                b->OnUIResume(true);
                break;
            }
        }
    }
}

void UIStack::DespawnGroup(UIGroup& group, bool destroy) {
    for (UIItem& item : group)
        Despawn(item.Instance.Get(), destroy);
    // The container goes last: Despawn has by then moved the kept windows under the pool, so they
    // do not die with it.
    if (group.gameObject) gameObject()->GetWorld().Destroy(group.gameObject.Get());
}

void UIStack::SetPageActive(const UIPage& page, bool active) {
    for (const auto& group : page)
        for (const UIItem& item : *group)
            if (item.Instance) item.Instance->SetActive(active);
}

std::shared_ptr<UIGroup> UIStack::Overlay(const std::vector<std::string>& templates, const UIArgs& args) {
    if (Pages.empty()) Pages.emplace_back();
    // Tells just the group directly below, and does so before the new windows exist.
    if (!Pages.back().empty()) Send(*Pages.back().back(), Message::Overlaid);
    std::shared_ptr<UIGroup> group = MakeGroup(templates);
    Pages.back().push_back(group);
    Send(*group, Message::Enter, args);
    return group;
}

std::shared_ptr<UIGroup> UIStack::Cover(const std::vector<std::string>& templates, bool /*destroyBefore*/,
                                        const UIArgs& args) {
    if (!Pages.empty()) {
        // Works on a copy of the page, because a window may change Pages while it is told. The
        // windows hear Covered while still active and are hidden afterwards.
        const UIPage covered = Pages.back();
        for (const auto& group : covered)
            Send(*group, Message::Covered);
        SetPageActive(covered, false);
    }
    Pages.emplace_back();
    std::shared_ptr<UIGroup> group = MakeGroup(templates);
    Pages.back().push_back(group);
    Send(*group, Message::Enter, args);
    return group;
}

// Needs a page with at least one group. The group is off the stack before its windows hear Leave,
// and the local pointer keeps it alive until they are despawned.
bool UIStack::RemoveLast(bool destroy) {
    std::shared_ptr<UIGroup> last = Pages.back().back();
    Pages.back().pop_back();
    Send(*last, Message::Leave);
    DespawnGroup(*last, destroy);
    if (!Pages.empty() && Pages.back().empty()) {
        Pages.pop_back();
        return true;
    }
    return false;
}

void UIStack::Back(bool destroy) {
    if (Pages.empty()) {
        Log::Error("没有任何界面可以回退");
        return;
    }
    // With pages [A, B] and [C], the first Back removes C and its page, so A and B both hear
    // CoverRemoved. The second removes B alone, and A hears OverlayRemoved.
    if (RemoveLast(destroy)) {
        if (!Pages.empty()) {
            SetPageActive(Pages.back(), true);
            const UIPage shown = Pages.back();
            for (const auto& group : shown)
                Send(*group, Message::CoverRemoved);
        }
    } else if (!Pages.empty()) {
        Send(*Pages.back().back(), Message::OverlayRemoved);
    }
}

void UIStack::BackTo(const std::shared_ptr<UIGroup>& group, bool destroy) {
    if (Pages.empty()) {
        Log::Error("fail");
        return;
    }
    bool popped = false;
    // One popped page is enough to keep the flag true. With pages [A, B] and [C], going back to A
    // pops C's page and then removes B, so A must be made active again and hears CoverRemoved. A
    // group that is not on the stack empties it.
    while (!Pages.empty() && Pages.back().back() != group)
        popped = RemoveLast(destroy) || popped;
    if (Pages.empty()) return;
    if (popped) {
        SetPageActive(Pages.back(), true);
        const UIPage shown = Pages.back();
        for (const auto& g : shown)
            Send(*g, Message::CoverRemoved);
    } else {
        Send(*group, Message::OverlayRemoved);
    }
}

} // namespace cw
