#pragma once

#include "engine/core/Signal.hpp"

namespace cw {

// The level the map shows and starts, as the player's side asks for it; the level data (the level
// loader, a layer above) answers and listens for as long as it lives.
struct LevelChoice {
    // The level being shown or played; nothing without a level loader.
    static inline Provider<int()> current;
    // The map chose `level`: its definition loads for the level popup.
    static inline Signal<int /*level*/> chosen;
};

} // namespace cw
