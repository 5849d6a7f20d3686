#pragma once

#include <cstdint>

namespace cw {

// The boosters, in-level and pre-level, with the numbers the player's record and the board share.
enum class BOOSTER_TYPE : int32_t {
    NONE = 0,
    SINGLE_BREAKER = 1,
    COLUMN_BREAKER = 2,
    ROW_BREAKER = 3,
    RAINBOW_BREAKER = 4,
    OVEN_BREAKER = 5,
    BEGIN_FIVE_MOVES = 6,
    BEGIN_RAINBOW_BREAKER = 7,
    BEGIN_BOMB_BREAKER = 8,
};

} // namespace cw
