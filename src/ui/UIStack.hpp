#pragma once

#include "ui/UIBehaviour.hpp"
#include "ui/UIPool.hpp"

#include "engine/core/Handle.hpp"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class Canvas;
class FieldBinder;
class UIStack;

// One window of the stack and the stack behaviours of its instance, collected when it was made.
struct UIItem {
    std::string Prefab;
    Handle<GameObject> Instance;
    Handle<GameObject> InstanceCanvas; // never set
    std::vector<Handle<Component>> UiStackBehaviours;
};

// Windows that enter and leave the stack together.
class UIGroup : public std::vector<UIItem> {
public:
    Handle<GameObject> gameObject; // the container, when the stack makes one
    UIStack* Stack = nullptr;
};

// Groups laid over one another; only the top page of a stack is visible.
using UIPage = std::list<std::shared_ptr<UIGroup>>;

// A stack of pages of window groups over a pool of window instances. Windows hear about every change
// through IUIStackBehaviour (and IUIShowArgs for typed show arguments).
class UIStack : public UIPool {
public:
    bool CreateGroupGameObject = false;
    int CanvasSortOffset = 0; // not used
    Handle<Canvas> ThisCanvas;
    std::vector<UIPage> Pages;

    void Awake() override;

    // A new page holding one group of `templates`; the page below is covered and hidden.
    std::shared_ptr<UIGroup> Cover(const std::vector<std::string>& templates, bool destroyBefore,
                                   const UIArgs& args = {});
    // A new group on the top page; the group below is overlaid.
    std::shared_ptr<UIGroup> Overlay(const std::vector<std::string>& templates, const UIArgs& args = {});
    // Removes the last group; an emptied page goes and the one below shows again.
    void Back(bool destroy);
    // Removes groups until `group` is the last one, or the stack is empty.
    void BackTo(const std::shared_ptr<UIGroup>& group, bool destroy);

    static void BindStack(FieldBinder& b, UIStack& s);

protected:
    virtual void OnUIGroupCreated(UIGroup& /*group*/) {}

private:
    enum class Message { Enter, Leave, Overlaid, OverlayRemoved, Covered, CoverRemoved };

    std::shared_ptr<UIGroup> MakeGroup(const std::vector<std::string>& templates);
    static void Send(const UIGroup& group, Message message, const UIArgs& args = {});
    void DespawnGroup(UIGroup& group, bool destroy);
    static void SetPageActive(const UIPage& page, bool active);
    // Back's removal step; true when it popped a page.
    bool RemoveLast(bool destroy);
};

} // namespace cw
