/*
 * Turns input events into handler calls on objects. Process passes an event to the method for its
 * type; the pointer methods raycast for the object hit, record it in pointer_, then search from it
 * up the hierarchy for a handler. PointerDown stores what was pressed and what may drag,
 * PointerMove turns that press into a drag, and PointerUp settles both and clears them. Key events
 * skip the raycast and go to the selected object. Handlers may destroy objects as they run, so
 * targets needed after a call are held in handles.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/input/Collider2D.hpp"
#include "engine/input/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/CanvasPass.hpp"
#include "engine/ui/ExecuteEvents.hpp"

#include <algorithm>
#include <vector>

namespace cw {
namespace {

// The instance in use. Each instance remembers the one before it in previous_, so they must be
// destroyed in the reverse order of their creation.
EventSystem* g_current = nullptr;

// From the object itself out to the root. Null gives an empty list, so Hover needs no special case
// for coming from or going to nothing.
std::vector<GameObject*> Chain(GameObject* o) {
    std::vector<GameObject*> out;
    for (; o; o = o->Parent())
        out.push_back(o);
    return out;
}

} // namespace

EventSystem::EventSystem() : previous_(g_current) {
    g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

// The camera and colliders are asked only when the UI list is empty. isUi is reset first, so it is
// false both for a world hit and for a miss; without a main camera the world cannot be hit.
GameObject* EventSystem::Raycast(World& world, Vector2 screenPoint, bool* isUi) {
    if (isUi) *isUi = false;
    auto ui = CanvasPass::RaycastAll(world, screenPoint);
    if (!ui.empty()) {
        if (isUi) *isUi = true;
        return ui.front()->gameObject();
    }
    if (Camera* camera = Camera::Main()) {
        const Vector3 p = camera->ScreenToWorldPoint(Vector3(screenPoint));
        if (Collider2D* c = Physics2D::OverlapPoint(p.xy())) return c->gameObject();
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* o) {
    if (selected_ == o) return;
    Handle<GameObject> old = selected_;
    // Changed before OnDeselect runs, so that handler already sees the new selection. If it
    // selects something else, that choice stands: the test below fails and OnSelect is skipped for
    // `o`.
    selected_ = o;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_ == o && o)
        ExecuteEvents::Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(World& world, const InputEvent& e) {
    switch (e.type) {
    case InputEventType::PointerDown:
        // Downs and ups of other buttons are dropped, so pointer_ has to track just one press at a
        // time.
        if (e.button == 0) PointerDown(world, e);
        break;
    case InputEventType::PointerMove:
        PointerMove(world, e);
        break;
    case InputEventType::PointerUp:
        if (e.button == 0) PointerUp(world, e);
        break;
    case InputEventType::Scroll:
        Scroll(world, e);
        break;
    case InputEventType::KeyDown:
    case InputEventType::TextInput:
    case InputEventType::TextEditing:
        Key(e);
        break;
    default:
        break;
    }
}

void EventSystem::Hover(GameObject* target) {
    // Exit what the pointer left, enter what it now is over, each up to their common ancestor.
    GameObject* old = pointer_.pointerEnter.Get();
    if (old == target) return;
    const auto oldChain = Chain(old), newChain = Chain(target);
    // Handles, because a callback can destroy an object still waiting in either list; it is then
    // skipped.
    std::vector<Handle<GameObject>> exits, enters;
    for (GameObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end()) exits.emplace_back(o);
    for (GameObject* o : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end()) enters.emplace_back(o);
    // Set before the callbacks, so handlers given pointer_ see the new target.
    pointer_.pointerEnter = target;
    // Exits run from the innermost object outward, enters from the outermost inward. Going from
    // root/a/b to root/c exits b, then a, enters c, and leaves root alone.
    for (auto& h : exits)
        if (h)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        if (*it)
            ExecuteEvents::Execute<IPointerEnterHandler>(
                it->Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(pointer_); });
}

void EventSystem::PointerDown(World& world, const InputEvent& e) {
    bool isUi = false;
    Handle<GameObject> hit(Raycast(world, e.position, &isUi));
    overUi_ = isUi;
    pointer_.delta = e.position - pointer_.position;
    pointer_.position = e.position;
    pointer_.pressPosition = e.position;
    pointer_.button = 0;
    pointer_.pointerCurrentRaycast = hit;
    pointer_.currentRaycastIsUi = isUi;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.useDragThreshold = true;
    pressed_ = true;
    // A press may come with no move before it, as with touch; hovering here makes the target get
    // its enter before its press.
    Hover(hit.Get());

    // Pressing anything but the selected object (or what selects itself) ends its selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get()) != selected_.Get())
        SetSelectedGameObject(nullptr);

    // Deselection is already done at this point, so an object that selects itself in OnPointerDown
    // keeps the selection.
    Handle<GameObject> press(ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit.Get()));
    if (press) {
        ExecuteEvents::Execute<IPointerDownHandler>(
            press.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    } else {
        // Nothing takes the press itself, so the click handler is remembered instead, for
        // PointerUp to compare with the one under the release.
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    }
    pointer_.pointerPress = press;
    pointer_.rawPointerPress = hit;
    // Searched from the hit, not from the pressed object: the two can differ, as with a button
    // inside a scroll view.
    pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    if (GameObject* drag = pointer_.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::PointerMove(World& world, const InputEvent& e) {
    bool isUi = false;
    Handle<GameObject> hit(Raycast(world, e.position, &isUi));
    overUi_ = isUi;
    pointer_.delta = e.position - pointer_.position;
    pointer_.position = e.position;
    pointer_.pointerCurrentRaycast = hit;
    pointer_.currentRaycastIsUi = isUi;
    Hover(hit.Get());
    if (!pressed_) return;

    GameObject* drag = pointer_.pointerDrag.Get();
    if (drag && !pointer_.dragging) {
        // 10 pixels on a screen 960 high, 20 on one 1920 high. The distance is taken from where
        // the press began, so many small moves add up to a drag.
        const float threshold = kDragThreshold * static_cast<float>(Screen::Height()) / 960.0f;
        const bool far = Vector2::Distance(pointer_.pressPosition, pointer_.position) >= threshold;
        if (!pointer_.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
            // Set after OnBeginDrag, which therefore still sees it false. The same event then goes
            // on to the OnDrag call below.
            pointer_.dragging = true;
            // The press of something that does not drag itself ends as the drag begins.
            if (GameObject* press = pointer_.pointerPress.Get();
                press && press != pointer_.pointerDrag.Get()) {
                ExecuteEvents::Execute<IPointerUpHandler>(
                    press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
                // With the press forgotten, PointerUp sends neither a second OnPointerUp nor a
                // click. An object that is both pressed and dragged skips this block, so releasing
                // over it can still click.
                pointer_.eligibleForClick = false;
                pointer_.pointerPress.Reset();
                pointer_.rawPointerPress.Reset();
            }
        }
    }
    if (pointer_.dragging)
        if (GameObject* d = pointer_.pointerDrag.Get())
            ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::PointerUp(World& world, const InputEvent& e) {
    // The release may be at a point no move reported. Catching up while pressed_ is still true
    // lets that last stretch start or continue a drag.
    if (pointer_.position != e.position) PointerMove(world, e);
    bool isUi = false;
    Handle<GameObject> hit(Raycast(world, e.position, &isUi));
    overUi_ = isUi;
    pressed_ = false;
    if (GameObject* press = pointer_.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // Found from the release point; the click goes through only if this is the object in
    // pointerPress. An object that took OnPointerDown but has no click handler does not match.
    Handle<GameObject> clickHandler(ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get()));
    // Read again, since OnPointerUp may have destroyed the object and emptied the handle.
    if (GameObject* press = pointer_.pointerPress.Get();
        press && clickHandler == press && pointer_.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    // OnEndDrag comes after the up and the click, and before the state is wiped, so handlers still
    // see dragging and pointerDrag.
    if (pointer_.dragging)
        if (GameObject* d = pointer_.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    pointer_.eligibleForClick = false;
    pointer_.dragging = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerDrag.Reset();
}

void EventSystem::Scroll(World& world, const InputEvent& e) {
    GameObject* hit = Raycast(world, e.position);
    pointer_.scrollDelta = e.scroll;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
    // The amount is valid only during the call; left in place, it would show up in later pointer
    // events.
    pointer_.scrollDelta = {};
}

void EventSystem::Key(const InputEvent& e) {
    // There is no climb to the parents here: the selected object must itself have an
    // ITextInputHandler, or the event is dropped.
    GameObject* target = selected_.Get();
    if (!target) return;
    ExecuteEvents::Execute<ITextInputHandler>(target, [&](ITextInputHandler& h) {
        if (e.type == InputEventType::KeyDown) h.OnKeyDown(e.key);
        if (e.type == InputEventType::TextInput) h.OnTextInput(e.text);
        if (e.type == InputEventType::TextEditing) h.OnTextEditing(e.text, e.cursor);
    });
}

} // namespace cw
