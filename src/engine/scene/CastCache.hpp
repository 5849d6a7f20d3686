#pragma once

#include <cstdint>
#include <typeinfo>

namespace cw {

// dynamic_cast's answers for component lookups, remembered per thread by (class asked for, class of
// the object) as the pointer's shift. A small table looked up by hash: a frame asks it for every
// component of every object it visits, and a list searched in turn grew with every class asked.
class CastCache {
public:
    // What `from` (the object's own class) is as a `to`: its shift, or kNot when it is none.
    struct Answer {
        bool known;
        std::intptr_t shift;
    };
    static constexpr std::intptr_t kNot = INTPTR_MIN;

    static Answer Find(const std::type_info* to, const std::type_info* from) {
        const Entry* slot = Slots(to, from);
        for (int i = 0; i < kWays; ++i)
            if (slot[i].to == to && slot[i].from == from) return {true, slot[i].shift};
        return {false, 0};
    }
    // A full set of slots gives up its last entry: any answer forgotten is asked again, never wrong.
    static void Remember(const std::type_info* to, const std::type_info* from, std::intptr_t shift);

private:
    struct Entry {
        const std::type_info* to;
        const std::type_info* from;
        std::intptr_t shift;
    };
    static constexpr int kBits = 10;
    static constexpr int kWays = 4;
    static Entry* Slots(const std::type_info* to, const std::type_info* from) {
        const auto a = reinterpret_cast<std::uintptr_t>(to), b = reinterpret_cast<std::uintptr_t>(from);
        const std::uintptr_t h = ((a * 0x9E3779B97F4A7C15ull) ^ b) * 0xC2B2AE3D27D4EB4Full;
        return &table_[(h >> (64 - kBits)) & ~std::uintptr_t(kWays - 1)];
    }
    // Plain data, zero at the start of every thread and seen as such everywhere: no guard or wrapper
    // call on the way in.
    static inline thread_local Entry table_[1u << kBits] = {};
};

} // namespace cw
