#pragma once

#include "progress/RewardType.hpp"

#include <cstdint>

namespace cw {

// One item of a mail: a kind and a count; as a reward entry {"itemId": type, "amount": count}.
struct ItemInfo {
    RewardType type = RewardType::SingleBreaker;
    int32_t count = 0;
};

} // namespace cw
