#pragma once

#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/KeyCode.hpp"

#include <string>
#include <string_view>

namespace cw {

class GameObject;
class VirtualClock;

// Plays the player in tests and bots: pointer, keys, text and application events go into the
// running input system as if SDL had delivered them, and the gestures step the virtual clock.
// Screen points are game view pixels from the top left, y down.
//
//   InputInjector input(clock);
//   input.Tap(input.ScreenPointOf("Canvas/Play"));
//   input.Drag({540, 1500}, {540, 600}, 10);
//   input.PressBack();
class InputInjector {
public:
    explicit InputInjector(VirtualClock& clock) : clock_(clock) {}

    // --- single events, delivered at the next frame's input phase (no frame is stepped)
    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Send(InputEvent e);

    // --- gestures: each steps the frames it describes
    // Press, one frame, release, one frame.
    void Tap(Vector2 screenPoint);
    void TapWorld(Vector3 worldPoint);
    // Taps the centre of a UI object's rectangle or a world object's position; false when the
    // path finds nothing.
    bool TapObject(std::string_view path);
    // Press at `from`, one frame, then `frames` frames moving evenly to `to`, then release there
    // (unless `release` is false) and one frame.
    void Drag(Vector2 from, Vector2 to, int frames, bool release = true);
    void DragWorld(Vector3 from, Vector3 to, int frames, bool release = true);
    // Presses and holds for `frames` frames, then releases.
    void Hold(Vector2 screenPoint, int frames);
    // Mouse wheel steps (y up) at a point, one frame.
    void Scroll(Vector2 screenPoint, float steps);
    // Escape / Android back, down one frame and up one frame.
    void PressBack() { PressKey(KeyCode::Escape); }
    void PressKey(KeyCode key);
    // Committed text as a keyboard or an input method sends it, one frame.
    void TypeText(std::string_view text);
    // An input method's composition in progress, one frame.
    void Compose(std::string_view composition, int cursor = -1);
    void Pause();
    void Resume();
    void Quit();

    // Where to tap an object: the centre of its UI rectangle, or the screen point of a world object
    // through the main camera. nullopt-like (-1, -1) when missing.
    static Vector2 ScreenPointOf(const GameObject* object);
    static Vector2 ScreenPointOf(std::string_view path);
    static Vector2 WorldToScreen(Vector3 worldPoint);

private:
    void Frames(int n);
    VirtualClock& clock_;
};

} // namespace cw
