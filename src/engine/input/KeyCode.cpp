/*
 * Maps SDL key symbols to KeyCode. Letters, digits and function keys are converted by their
 * distance from the start of a run, which relies on both enums listing them in the same unbroken
 * order; the rest are matched one by one.
 */
#include "engine/input/KeyCode.hpp"

#include <SDL_keycode.h>

namespace cw {

KeyCode KeyCodeFromSdl(int sdlKey) {
    // For example, SDLK_c lies 2 past SDLK_a and so becomes A + 2, which is C.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + sdlKey - SDLK_0);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + sdlKey - SDLK_F1);
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_RETURN:
    // Keypad Enter is treated as Return, so callers need to check just one key.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    default:
        return KeyCode::None;
    }
}

} // namespace cw
