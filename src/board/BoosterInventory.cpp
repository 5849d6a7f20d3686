/*
 * Maps each booster to the reward kind under which its stock is kept, and lowers that stock by one
 * when a booster is spent.
 */
#include "board/BoosterInventory.hpp"

#include "progress/GameData.hpp"

namespace cw {

std::optional<RewardType> BoosterInventory::RewardOf(BOOSTER_TYPE check) {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return RewardType::SingleBreaker;
    case BOOSTER_TYPE::ROW_BREAKER:
        return RewardType::RowBreaker;
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return RewardType::ColumnBreaker;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return RewardType::RainbowBreaker;
    case BOOSTER_TYPE::OVEN_BREAKER:
        return RewardType::OvenBreaker;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
        return RewardType::BeginFiveMoves;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
        return RewardType::BeginRainbow;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
        return RewardType::BeginBombBreaker;
    // Any value not listed above ends here, and Take then leaves the stock alone.
    default:
        return std::nullopt;
    }
}

void BoosterInventory::Take(BOOSTER_TYPE check) {
    GameData* data = GameData::Ins();
    const std::optional<RewardType> kind = RewardOf(check);
    if (!data || !kind) return;
    const int left = data->GetItemAmount(*kind);
    // With nothing left no write happens, so a count of 1 becomes 0 and 0 stays 0.
    if (left >= 1) data->SetAmount(*kind, left - 1);
}

} // namespace cw
