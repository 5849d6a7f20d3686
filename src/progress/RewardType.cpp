/*
 * Maps reward kinds to their names and back, and checks raw numbers before they become kinds. All
 * lookups rely on enum value, position in kNames and position in kRewardTypes being the same.
 */
#include "progress/RewardType.hpp"

namespace cw {
namespace {

// Must stay in enum order: PlayCoin is 8 and so stands at index 8. A forgotten name would still
// compile and leave an empty string at the end.
constexpr std::array<std::string_view, kRewardTypes.size()> kNames{
    "SingleBreaker", "RowBreaker",       "ColumnBreaker", "RainbowBreaker", "OvenBreaker", "BeginFiveMoves",
    "BeginRainbow",  "BeginBombBreaker", "PlayCoin",      "Coupon",         "InfiniteAP",
};

} // namespace

std::string_view RewardTypeName(RewardType type) {
    const auto index = static_cast<int64_t>(type);
    if (index < 0 || index >= static_cast<int64_t>(kNames.size())) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<RewardType> RewardTypeFromInt(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(kRewardTypes.size())) return std::nullopt;
    return static_cast<RewardType>(value);
}

std::optional<RewardType> RewardTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kRewardTypes[i];
    return std::nullopt;
}

} // namespace cw
