/*
 * Cheat commands that change the player's progress. The unlock commands go through OpenLevel,
 * which writes the stored level without touching GameData, while the item and star commands need a
 * live GameData and do nothing without one.
 */
#include "progress/GM.hpp"

#include "foundations/SafePrefs.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <exception>

namespace cw {

CW_REGISTER_COMPONENT(GM);

namespace {
constexpr std::string_view kTag = "GM";
}

void GM::ClearAllPlayerPrefs() {
    try {
        KeyValueStore::Default().DeleteAll();
    } catch (const std::exception& e) {
        Log::Error("[GM] could not clear the store: {}", e.what());
    }
    // Must follow the deletion, which would erase it; it also runs when the deletion failed.
    OpenLevel(1);
}

void GM::OpenLevel(int level) {
    SafePrefs::SetInt(kTag, Configure::opened_level, level);
}

void GM::UnLock9Level() {
    OpenLevel(9);
}

void GM::UnLock29Level() {
    OpenLevel(29);
}

void GM::UnLock100Level() {
    OpenLevel(100);
}

void GM::UnLockAllLevel() {
    OpenLevel(400);
}

void GM::UnLockAdd10Level() {
    // Without GameData the stored level counts, or 1 if none is stored, which then becomes 11. No
    // upper limit is applied.
    const int opened = GameData::Ins() ? GameData::Ins()->GetOpendedLevel()
                                       : SafePrefs::GetInt(kTag, Configure::opened_level, 1);
    OpenLevel(opened + 10);
}

void GM::ChangeItem() {
    GameData* data = GameData::Ins();
    if (!data) return;
    data->ChangeItem(RewardType::Coupon, 1000);
    data->ChangeItem(RewardType::PlayCoin, 100000);
}

void GM::ChangeStar() {
    if (GameData* data = GameData::Ins()) data->SetLevelStar();
}

} // namespace cw
