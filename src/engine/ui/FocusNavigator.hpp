#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Rect.hpp"
#include "engine/input/InputEvent.hpp"

#include <vector>

namespace cw {

class Component;
class IFocusable;
class RenderDevice;
class World;

// Plays every screen with up, down, left, right and OK alone (a TV remote, a game controller's
// D-pad and A): one control at a time has the focus, shown by a frame; an arrow moves it to the
// nearest control that way, OK clicks it. A control covered by a popup loses the focus to the
// popup's controls and gets it back when the popup goes. Back (Escape) stays with the screens.
class FocusNavigator {
public:
    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    static FocusNavigator* Current();

    // Off, nothing has the focus and the keys pass by.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Takes an arrow or OK when enabled; true when it used the event. Canvases must be laid out.
    bool Process(World& world, const InputEvent& e);
    // Once a frame: the focus leaves what went or was covered, and comes back when it shows again.
    void Refresh(World& world);
    // The frame around the focused control, over everything else.
    void Draw(RenderDevice& device, double time) const;

    IFocusable* Focused() const;
    Component* FocusedComponent() const { return focus_.Get(); }
    // Gives the focus to `target` (nullptr clears it).
    void Focus(Component* target);

    // Whether `f` can take the focus now: it says so, is shown and is not covered.
    static bool Reachable(World& world, IFocusable& f);
    // Every control that could take the focus now.
    static std::vector<IFocusable*> Candidates(World& world);
    // The nearest of `candidates` from `from` in `direction` (y down), or nullptr.
    static IFocusable* Nearest(const std::vector<IFocusable*>& candidates, const IFocusable* from,
                               Rect fromRect, Vector2 direction);

private:
    void Move(World& world, Vector2 direction);
    void Restore(World& world);
    static Component* AsComponent(IFocusable* f);

    bool enabled_ = false;
    Handle<Component> focus_;
    Handle<Component> submitted_;            // holds the pressed look until OK is released
    std::vector<Handle<Component>> covered_; // lost the focus to something on top; latest last
    bool standIn_ = false; // the focus went to the lowest control for want of the screen's choice
    FocusNavigator* previous_ = nullptr;
};

} // namespace cw
