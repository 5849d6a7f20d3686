#pragma once

#include "engine/core/Math.hpp"
#include "engine/input/KeyCode.hpp"

namespace cw {

// This frame's pointer and keys, Unity's way: Down and Up hold for the one frame they happened in.
// The pointer is the mouse's left button or the first finger (button 0). Positions are screen
// points (game view pixels from the top left, y down). Without an input system everything reads
// as released.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    // Wheel steps this frame, y up.
    static Vector2 MouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();
};

} // namespace cw
