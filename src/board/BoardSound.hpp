#pragma once

#include "meta/AudioManager.hpp"

namespace cw {

// Plays one of the game's sounds through the sound manager, when there is one.
inline void PlayBoardSound(void (AudioManager::*play)()) {
    if (AudioManager* audio = AudioManager::instance()) (audio->*play)();
}

} // namespace cw
