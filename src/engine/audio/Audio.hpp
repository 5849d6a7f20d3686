#pragma once

#include "engine/audio/AudioBackend.hpp"

namespace cw {

// The sound service of the process: a real device through SDL_mixer when there is one, otherwise a
// silent backend with the same behaviour. Never fatal: without a device the game just plays silently.
class Audio {
public:
    // Opens the sound device the first time; later calls keep what the first one chose. Without a
    // device it logs one warning and goes silent. True when a device is open.
    static bool Init();
    // Silent from the start, without trying a device (tests, tools, the simulator).
    static void InitSilent();
    // Stops every sound and closes the device; the next use starts over.
    static void Shutdown();
    static bool HasDevice();
    // The backend in use; silent when Init has not been called.
    static AudioBackend& Backend();
};

// The global listener: its volume scales every source except those that ignore it.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};

} // namespace cw
