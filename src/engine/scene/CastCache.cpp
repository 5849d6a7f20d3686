/*
 * Writes a cast answer into the first free slot of its set, or else the last one.
 */
#include "engine/scene/CastCache.hpp"

namespace cw {

void CastCache::Remember(const std::type_info* to, const std::type_info* from, std::intptr_t shift) {
    Entry* slot = Slots(to, from);
    int i = 0;
    while (i < kWays - 1 && slot[i].to)
        ++i;
    slot[i] = {to, from, shift};
}

} // namespace cw
