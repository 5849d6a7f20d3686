#pragma once

#include <cstdint>

namespace cw {

// Fixed values of the economy and the map.
struct Constants {
    static constexpr int64_t MainBoardWatchADCD = 300; // map video button cool-down, seconds
    static constexpr int32_t PassLevelGetAP = 5;       // action points for a level's first three stars
    static constexpr int32_t ThreeStarCoins = 2;       // coins for a level's first three stars
    static constexpr int32_t VipThreeStarCoins = 10;   // the same for a VIP member
    static constexpr int32_t PassLevelConsume = -5;    // action points to start a level
    static constexpr int32_t CheastCD = 420;           // map air-drop chest cool-down, seconds
    static constexpr int32_t LockedStar = 85;          // stars in a block that open the next block
    static constexpr int32_t LockedLevel = 30;         // levels in a block
    static constexpr int32_t ActonPointCD = 420;       // seconds per regenerated action point
};

} // namespace cw
