#pragma once

namespace cw {

// Keys the game asks about. Android's back button arrives as Escape.
// clang-format off
enum class KeyCode {
    None,
    Escape,
    Backspace,
    Delete,
    Return,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// The key for an SDL key symbol (SDL_Keycode); None for keys the game does not use.
KeyCode KeyCodeFromSdl(int sdlKey);

} // namespace cw
