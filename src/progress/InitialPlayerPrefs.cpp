/*
 * Writes 1 for the music and sound switches where their key is absent, so a stored choice, even 0,
 * stays as it is; a store exception is logged and does not leave Awake.
 */
#include "progress/InitialPlayerPrefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <exception>

namespace cw {

CW_REGISTER_COMPONENT(InitialPlayerPrefs);

void InitialPlayerPrefs::Awake() {
    try {
        KeyValueStore& store = KeyValueStore::Default();
        if (!store.HasKey(kMusicOn)) store.SetInt(kMusicOn, 1);
        if (!store.HasKey(kSoundOn)) store.SetInt(kSoundOn, 1);
    } catch (const std::exception& e) {
        Log::Error("[InitialPlayerPrefs] could not seed the sound switches: {}", e.what());
    }
}

} // namespace cw
