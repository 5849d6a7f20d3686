#pragma once

#include "board/BoardTypes.hpp"
#include "progress/RewardType.hpp"

#include <optional>

namespace cw {

// The player's stock of boosters, as the board spends it.
class BoosterInventory {
public:
    // The inventory kind of a booster; nothing for NONE or a number outside the enum.
    static std::optional<RewardType> RewardOf(BOOSTER_TYPE check);
    // One less of the kind, when there is any left.
    static void Take(BOOSTER_TYPE check);
};

} // namespace cw
