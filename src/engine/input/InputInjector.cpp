/*
 * Turns simulated player actions into InputEvents and queues them on the current InputSystem.
 * Single events only wait in that queue; gestures also step the clock so that the frames between
 * events really run. Targets given as objects or world points are first converted to screen
 * points, with (-1, -1) standing for no target.
 */
#include "engine/input/InputInjector.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

void InputInjector::Send(InputEvent e) {
    // The system is looked up for each event, so an injector can outlive one; with none open the
    // event is dropped and logged.
    if (InputSystem* in = InputSystem::Current()) {
        in->Queue(std::move(e));
    } else {
        Log::Error("[Input] no input system to inject into (no presentation open)");
    }
}

void InputInjector::PointerDown(Vector2 p) {
    Send(InputEvent::Make(InputEventType::PointerDown, p));
}
void InputInjector::PointerMove(Vector2 p) {
    Send(InputEvent::Make(InputEventType::PointerMove, p));
}
void InputInjector::PointerUp(Vector2 p) {
    Send(InputEvent::Make(InputEventType::PointerUp, p));
}

void InputInjector::KeyDown(KeyCode key) {
    InputEvent e = InputEvent::Make(InputEventType::KeyDown);
    e.key = key;
    Send(std::move(e));
}

void InputInjector::KeyUp(KeyCode key) {
    InputEvent e = InputEvent::Make(InputEventType::KeyUp);
    e.key = key;
    Send(std::move(e));
}

void InputInjector::Frames(int n) {
    clock_.Frames(n);
}

void InputInjector::Tap(Vector2 p) {
    PointerMove(p);
    PointerDown(p);
    // The frame between press and release matters: with both applied in one frame, the button
    // would never read as held.
    Frames(1);
    PointerUp(p);
    Frames(1);
}

void InputInjector::TapWorld(Vector3 worldPoint) {
    Tap(WorldToScreen(worldPoint));
}

bool InputInjector::TapObject(std::string_view path) {
    const Vector2 p = ScreenPointOf(path);
    // This is the marker ScreenPointOf returns for a missing object. Both coordinates must be
    // negative, so a point beyond just one edge is still tapped.
    if (p.x < 0 && p.y < 0) {
        Log::Error("[Input] nothing to tap at \"{}\"", path);
        return false;
    }
    Tap(p);
    return true;
}

void InputInjector::Drag(Vector2 from, Vector2 to, int frames, bool release) {
    PointerMove(from);
    PointerDown(from);
    Frames(1);
    // At least one move is made, which also keeps the division below from dividing by zero.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land on the target: from x 0 to 100 in 4 frames
        // gives 25, 50, 75 and 100.
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        Frames(1);
    }
    // The button stays held here, so the caller can go on moving it and must send PointerUp later.
    if (!release) return;
    PointerUp(to);
    Frames(1);
}

void InputInjector::DragWorld(Vector3 from, Vector3 to, int frames, bool release) {
    Drag(WorldToScreen(from), WorldToScreen(to), frames, release);
}

void InputInjector::Hold(Vector2 p, int frames) {
    PointerMove(p);
    PointerDown(p);
    Frames(std::max(frames, 1));
    PointerUp(p);
    Frames(1);
}

void InputInjector::Scroll(Vector2 p, float steps) {
    PointerMove(p);
    InputEvent e = InputEvent::Make(InputEventType::Scroll, p);
    e.scroll = {0, steps};
    Send(std::move(e));
    Frames(1);
}

void InputInjector::PressKey(KeyCode key) {
    KeyDown(key);
    Frames(1);
    KeyUp(key);
    Frames(1);
}

void InputInjector::TypeText(std::string_view text) {
    InputEvent e = InputEvent::Make(InputEventType::TextInput);
    e.text = std::string(text);
    Send(std::move(e));
    Frames(1);
}

void InputInjector::Compose(std::string_view composition, int cursor) {
    InputEvent e = InputEvent::Make(InputEventType::TextEditing);
    e.text = std::string(composition);
    // A negative cursor puts the caret at the end, counted in characters rather than bytes as the
    // event expects.
    e.cursor = cursor < 0 ? static_cast<int>(Utf8::Length(composition)) : cursor;
    Send(std::move(e));
    Frames(1);
}

void InputInjector::Pause() {
    Send(InputEvent::Make(InputEventType::Pause));
    Frames(1);
}

void InputInjector::Resume() {
    Send(InputEvent::Make(InputEventType::Resume));
    Frames(1);
}

void InputInjector::Quit() {
    Send(InputEvent::Make(InputEventType::Quit));
    Frames(1);
}

Vector2 InputInjector::WorldToScreen(Vector3 worldPoint) {
    Camera* camera = Camera::Main();
    if (!camera) {
        Log::Error("[Input] no main camera to aim at a world point");
        return {-1, -1};
    }
    return camera->WorldToScreenPoint(worldPoint).xy();
}

Vector2 InputInjector::ScreenPointOf(const GameObject* object) {
    if (!object) return {-1, -1};
    if (auto* rt = object->GetComponent<RectTransform>(); rt && object->GetComponentInParent<Canvas>()) {
        // The rectangle is read straight after this, so pending layout has to be brought up to
        // date first.
        Canvas::ForceUpdateCanvases();
        return rt->ScreenCenter();
    }
    return WorldToScreen(object->Position());
}

Vector2 InputInjector::ScreenPointOf(std::string_view path) {
    App* app = App::Current();
    // An absent app and an unknown path both become a null object, which yields (-1, -1).
    return ScreenPointOf(app ? app->GetWorld().Find(path) : nullptr);
}

} // namespace cw
