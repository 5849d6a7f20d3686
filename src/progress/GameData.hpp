#pragma once

#include "foundations/BoosterType.hpp"
#include "foundations/SafePrefs.hpp"
#include "progress/LevelStar.hpp"
#include "progress/RewardType.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/Singleton.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class FieldBinder;
class PopupOpener;

// The player's saved record: opened level, best score and stars per level, the inventory and the
// counters of the meta features, plus the parsed economy tables. Loaded once when the first one is
// created; every change is written through to the encrypted store at once.
//
// A stored entry that cannot be decrypted, or a "levelData" text that is not a JSON object, is logged
// as an error and read as its default; its stored text is first copied to the entry's name followed
// by ".corrupt", so a later write of the default cannot destroy the only copy.
//
// The player is told by a message popup when the store was restored from its last good copy, when
// it could not be and starts afresh, when its folder cannot be written, and when a save fails.
class GameData : public PersistentSingleton<GameData> {
public:
    static constexpr std::string_view product_gold_1 = "buy_gold_001";
    static constexpr std::string_view product_gold_2 = "buy_gold_002";
    static constexpr std::string_view product_gold_3 = "buy_gold_003";
    static constexpr std::string_view product_gold_4 = "buy_gold_004";
    static constexpr std::string_view product_gold_5 = "buy_gold_005";
    static constexpr std::string_view product_gift_new = "product_gift_new";
    static constexpr std::string_view product_gift_1 = "product_gift_1";
    static constexpr std::string_view product_gift_2 = "product_gift_2";
    static constexpr std::string_view product_play_1 = "product_play_1";
    static constexpr std::string_view product_vip_1 = "product_vip_1";

    static constexpr std::string_view kLuckyTurnNum = "LuckyTurnNum";
    static constexpr std::string_view kReceiveStar = "ReceiveStar";
    static constexpr std::string_view kHelpAlreadyShow = "HelpAlreadyShow";
    static constexpr std::string_view kStartPackNum = "StartPackNum";
    static constexpr int64_t kMapAdCoolDown = 600;

    // Action points belong to their manager: it listens for as long as it lives. Without a listener
    // the points a first three-star result earns are logged as not given.
    static inline Signal<bool /*isLimit*/, int /*point*/, bool /*iscutfrom30*/> onAddAP;
    // The purchase module listens to refresh the store's product list when the record loads.
    static inline Signal<> onRefreshProducts;

    Handle<PopupOpener> getItemPopup;
    Handle<PopupOpener> commonPopup;
    JObject ConfigureJson;
    int32_t _luckyTurnNum = 0;
    JObject levelData;
    JObject itemData;
    JObject shopJson;
    int32_t openLv = 1;
    // Keep-playing purchases in this attempt; not stored.
    int32_t keepNum = 0;
    int32_t _receiveStar = 0;
    int32_t TotalStar = 0;
    std::vector<LevelStar> StarList;
    // Passed levels with fewer than three stars: level -> [level, stars].
    std::map<int, std::array<int, 2>> NeedStarList;
    BOOSTER_TYPE NowBoosterType = BOOSTER_TYPE::NONE;
    JArray _helpAlreadyShow;
    int64_t mapAdTime = 0;
    int32_t _startPackNum = 0;

    void Awake() override;
    void OnDestroy() override;

    // Reads "openedLv" from the store on every call.
    int GetOpendedLevel() const;
    void SaveOpendedLevel(int level);
    int GetLevelScore(int level) const;
    // 0 to 3.
    int GetLevelStar(int level) const;
    // Keeps the better score and star count of a result and raises EventLevelChange.
    void SaveLevelStatistics(int level, int score, int star);
    // A finished attempt, saved all at once or not at all: its record, the next level opened (0: none)
    // and the coins it earned. A kept result also renews the store's last good copy.
    bool SaveLevelResult(int level, int score, int star, int openLevel, int coins);
    // Cheat: three stars for every level below the opened one; the star tables follow at the next start.
    void SetLevelStar();

    int GetItemAmount(RewardType type) const;
    // Adds a signed amount; a count never goes below 0, and a spend from an empty count writes nothing.
    void ChangeItem(RewardType type, int amount);
    void SetAmount(RewardType type, int amount) { saveItemData(type, amount); }
    void saveItemData(RewardType type, int amount);

    int PlayerCoin() const { return GetItemAmount(RewardType::PlayCoin); }
    int GetPlayerCoin() const { return PlayerCoin(); }
    void SavePlayerCoin(int amount) { saveItemData(RewardType::PlayCoin, amount); }
    int GetRowBreaker() const { return GetItemAmount(RewardType::RowBreaker); }
    void SaveRowBreaker(int amount) { saveItemData(RewardType::RowBreaker, amount); }
    int GetColumnBreaker() const { return GetItemAmount(RewardType::ColumnBreaker); }
    void SaveColumnBreaker(int amount) { saveItemData(RewardType::ColumnBreaker, amount); }
    int GetRainbowBreaker() const { return GetItemAmount(RewardType::RainbowBreaker); }
    void SaveRainbowBreaker(int amount) { saveItemData(RewardType::RainbowBreaker, amount); }
    int GetOvenBreaker() const { return GetItemAmount(RewardType::OvenBreaker); }
    void SaveOvenBreaker(int amount) { saveItemData(RewardType::OvenBreaker, amount); }

    int LuckyTurnNum() const { return _luckyTurnNum; }
    void SetLuckyTurnNum(int value);
    int ReceiveStar() const { return _receiveStar; }
    void SetReceiveStar(int value);
    // Stars not yet spent on star rewards.
    int NoReceiveStar() const { return TotalStar - _receiveStar; }
    int StartPackNum() const { return _startPackNum; }
    void SetStartPackNum(int value);

    // Whether the current level's tutorial was already shown.
    bool GetHelpShow() const;
    void SaveHelpShow();

    bool GetMapAdStatus() const;
    void SetAdTime();

    // A copy of the reward list configured for the product; empty when there is none.
    JArray GetProduct(std::string_view productId) const;

    void loadData();
    void saveLevelData();

    // "opened level 4, stars 7, coins 120, items 3": what a restart must find again (logged).
    std::string ProgressSummary() const;
    // Shows the store notices not yet shown, one after another; the map calls it when it opens.
    void ShowStoreNotices();
    void OnSaveFailed();
    void OnEntryRestored();

    static std::string LevelKey(int level);
    static void Bind(FieldBinder& b, GameData& d);

private:
    void Tell(std::string_view key);

    std::vector<std::string> notices_;
    bool showingNotice_ = false;
    bool loading_ = false;
    bool toldSaveFailed_ = false;
    bool toldRestored_ = false;
    JObject LevelRecord(int level) const;
    void AddAP(bool isLimit, int point, bool iscutfrom30);

    ScopedConnection saveFailedConnection_;
    ScopedConnection entryRestoredConnection_;
    ScopedConnection commonPopupAnswer_;
};

} // namespace cw
