#pragma once

#include "progress/RewardType.hpp"

#include <string>

namespace cw {

// The item icons of every reward cell of the game, one sprite per RewardType, in the "RewardIcons"
// resource: one table for the map, the play scene and every popup, whichever scene is open.
class RewardIcons {
public:
    static constexpr std::string_view kResource = "RewardIcons";

    // The sprite path of the kind; empty (logged once per kind of fault) when the table lacks it.
    static std::string Sprite(RewardType type);
    static std::string Sprite(int type);
};

} // namespace cw
