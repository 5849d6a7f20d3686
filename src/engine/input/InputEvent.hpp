#pragma once

#include "engine/core/Math.hpp"
#include "engine/input/KeyCode.hpp"

#include <string>

namespace cw {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    KeyDown,
    KeyUp,
    TextInput,   // committed text (typed, or chosen in an input method)
    TextEditing, // an input method's composition, not yet committed
    Pause,
    Resume,
    Quit,
    Resize,
    ControllerRemoved, // a game controller was unplugged or lost its connection
};

// One thing the player did, from SDL or injected by a test. Positions are screen points.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int button = 0; // pointer: 0 left / touch, 1 right, 2 middle
    Vector2 scroll; // Scroll: wheel steps, y up
    KeyCode key = KeyCode::None;
    bool repeat = false; // KeyDown: held key repeating
    std::string text;    // TextInput / TextEditing
    int cursor = 0;      // TextEditing: caret inside the composition, in characters

    static InputEvent Make(InputEventType type, Vector2 position = {}) {
        InputEvent e;
        e.type = type;
        e.position = position;
        return e;
    }
};

} // namespace cw
