#pragma once

#include <cstdint>

namespace cw {

// The stars of one group of ten levels on the map.
struct LevelStar {
    int32_t Start = 0;   // first level of the group
    int32_t End = 0;     // last level of the group
    int32_t StarNum = 0; // stars of the group's levels

    bool operator==(const LevelStar&) const = default;
};

} // namespace cw
