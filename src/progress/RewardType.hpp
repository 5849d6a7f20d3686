#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

// Inventory item kinds. Every reward, price and purchase is expressed with them, and a kind's name
// is also the storage key of its count.
enum class RewardType : int32_t {
    SingleBreaker = 0,
    RowBreaker = 1,
    ColumnBreaker = 2,
    RainbowBreaker = 3,
    OvenBreaker = 4,
    BeginFiveMoves = 5,
    BeginRainbow = 6,
    BeginBombBreaker = 7,
    PlayCoin = 8,
    Coupon = 9,
    InfiniteAP = 10,
};

inline constexpr std::array<RewardType, 11> kRewardTypes{
    RewardType::SingleBreaker,  RewardType::RowBreaker,       RewardType::ColumnBreaker,
    RewardType::RainbowBreaker, RewardType::OvenBreaker,      RewardType::BeginFiveMoves,
    RewardType::BeginRainbow,   RewardType::BeginBombBreaker, RewardType::PlayCoin,
    RewardType::Coupon,         RewardType::InfiniteAP,
};

// The member name ("PlayCoin"); empty for a value that names no kind.
std::string_view RewardTypeName(RewardType type);
// The kind of a stored or configured number; nothing for numbers outside the enum.
std::optional<RewardType> RewardTypeFromInt(int64_t value);
std::optional<RewardType> RewardTypeFromName(std::string_view name);

} // namespace cw
