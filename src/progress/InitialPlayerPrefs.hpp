#pragma once

#include "engine/scene/Component.hpp"

#include <string_view>

namespace cw {

// Turns music and sound on for a player who has never chosen (plain store).
class InitialPlayerPrefs : public Component {
public:
    static constexpr std::string_view kMusicOn = "music_on";
    static constexpr std::string_view kSoundOn = "sound_on";

    void Awake() override;
};

} // namespace cw
