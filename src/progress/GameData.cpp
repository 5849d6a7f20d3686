/*
 * Keeps the player's progress in memory and writes each change through to the store. Awake
 * connects to the store's failure and recovery signals, loads everything through loadData, and
 * queues what the player must be told until a canvas exists to show it. loadData derives the star
 * totals from the level records, and SaveLevelStatistics then keeps them in step by adding
 * differences, so the records and the totals must change together. SaveLevelResult joins record,
 * opened level and coins into one atomic save, and events tell the map when to redraw.
 */
#include "progress/GameData.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "progress/Configure.hpp"
#include "progress/Constants.hpp"
#include "progress/EventManager.hpp"
#include "progress/LevelChoice.hpp"
#include "ui/CommonPopup.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>
#include <limits>

namespace cw {

CW_REGISTER_COMPONENT(GameData);

namespace {

constexpr std::string_view kTag = "GameData";

// Lets the star tables be built even when no Configure exists yet: a default-constructed one
// supplies its level count.
int MaxLevel() {
    if (Configure* configure = Configure::instance()) return configure->maxLevel;
    Log::Warning("[GameData] no Configure yet: the star tables use the default level count");
    return Configure().maxLevel;
}

// Takes the wide sum from ChangeItem back into an int that is at least 0: 5 items and a change of
// -8 give -3, which becomes 0.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

void GameData::Bind(FieldBinder& b, GameData& d) {
    b.Ref("getItemPopup", d.getItemPopup);
    b.Ref("commonPopup", d.commonPopup);
}

// Ins() is read before the base call so that a second instance can be told from the first. A
// duplicate returns early, with no connections made and nothing loaded.
void GameData::Awake() {
    const bool first = Ins() == nullptr;
    PersistentSingleton<GameData>::Awake();
    if (!first || Ins() != this) return;
    // Connected before loadData, so that a failed save or a restored entry met while loading
    // already reaches Tell.
    saveFailedConnection_ = SafePrefs::onSaveFailed.Connect([this] { OnSaveFailed(); });
    entryRestoredConnection_ = SafePrefs::onEntryRestored.Connect([this] { OnEntryRestored(); });
    // The handle is read when the question is asked, so a caller gets the opener held at that
    // moment.
    commonPopupAnswer_ = CommonPopup::opener.Connect([this] { return commonPopup.Get(); });
    // What loading finds waits for the map: the string tables are not loaded yet.
    loading_ = true;
    loadData();
    // Checked after loadData, so a notice about a single restored entry stands ahead of the
    // store's own notice in the queue.
    switch (KeyValueStore::DefaultRecovery()) {
    case KeyValueStore::Recovery::None:
        break;
    case KeyValueStore::Recovery::Restored:
        Tell("Store_Restored");
        break;
    case KeyValueStore::Recovery::StartedAfresh:
        Tell("Store_StartedAfresh");
        break;
    case KeyValueStore::Recovery::NotKept:
        Tell("Store_NotKept");
        toldSaveFailed_ = true; // the player knows already that nothing is kept
        break;
    }
    // Clearing the flag shows nothing by itself. Notices queued while loading wait until
    // MapScene::Start calls ShowStoreNotices or a later Tell does.
    loading_ = false;
}

// The connected lambdas hold a plain this, so they are cut off before the object goes.
void GameData::OnDestroy() {
    saveFailedConnection_.Disconnect();
    entryRestoredConnection_.Disconnect();
    commonPopupAnswer_.Disconnect();
    PersistentSingleton<GameData>::OnDestroy();
}

// Queues the text key, not the text; the translation happens in ShowStoreNotices, when the notice
// is about to appear.
void GameData::Tell(std::string_view key) {
    Log::Info("[GameData] telling the player: {}", key);
    notices_.emplace_back(key);
    if (!loading_) ShowStoreNotices();
}

// Shows one notice at a time. When a notice is open, the popup opener is not set or the scene has
// no canvas, the queue stays untouched for a later call.
void GameData::ShowStoreNotices() {
    if (showingNotice_ || notices_.empty() || !commonPopup || !PopupOpener::FindSceneCanvas()) return;
    const std::string key = notices_.front();
    notices_.erase(notices_.begin());
    // Set before Show, because the callback clears it: set afterwards, it would stay true if the
    // callback ran at once, and no further notice would appear.
    showingNotice_ = true;
    // The callback starts the next notice, so a queue of two empties itself without another call
    // from outside. The handle covers a popup that outlives this object.
    CommonPopup::Show(LocalizedUtil::t(key), [self = Handle<GameData>(this)] {
        if (!self) return;
        self->showingNotice_ = false;
        self->ShowStoreNotices();
    });
}

// Repeated failures give a single notice, since the flag is not cleared again while this object
// lives.
void GameData::OnSaveFailed() {
    if (toldSaveFailed_) return;
    toldSaveFailed_ = true;
    Tell("Store_SaveFailed");
}

void GameData::OnEntryRestored() {
    if (toldRestored_) return;
    toldRestored_ = true;
    Tell("Store_EntryRestored");
}

// Reading and writing of level records both build their key here, so changing the form would make
// the records already stored unreachable.
std::string GameData::LevelKey(int level) {
    return Configure::level_number + std::to_string(level);
}

// The order matters: the star steps need openLv and levelData, and MaxLevel bounds the groups.
// Each table is emptied or replaced before it is filled, so a second call does not count anything
// twice.
void GameData::loadData() {
    // 1. The store's product list.
    onRefreshProducts.Emit();
    // 2. The economy tables.
    const std::optional<std::string> configure = Resources::LoadText("Configure");
    // A missing resource is not fatal: the tables parse from an empty text, and GetProduct then
    // gives empty lists.
    if (!configure) Log::Warning("[GameData] no \"Configure\" resource: the economy tables are empty");
    ConfigureJson = JObject::OptParse(configure.value_or(""));
    shopJson = ConfigureJson["ShopProduct"].OptObject(JObject());
    // 3. Opened level and level records.
    openLv = SafePrefs::GetInt(kTag, Configure::opened_level, 1);
    levelData = JObject();
    if (std::optional<std::string> text = SafePrefs::FindString(kTag, Configure::level_data)) {
        const JToken parsed = JToken::OptParse(*text);
        if (std::optional<JObject> records = parsed.GetObject()) {
            levelData = *records;
        } else {
            Log::Error("[GameData] stored \"{}\" is not a JSON object, starting with no level records",
                       Configure::level_data);
            // The unreadable text is handed over together with the request for an older one. If
            // that one is no object either, the records start empty.
            if (auto good = SafePrefs::RestoreLastGood(kTag, Configure::level_data, *text))
                levelData = JToken::OptParse(*good).GetObject().value_or(JObject());
        }
    }
    // 4. Item counts.
    itemData = JObject();
    // Each reward type gets an entry, with 0 for an item that was never stored.
    for (RewardType type : kRewardTypes) {
        const std::string_view name = RewardTypeName(type);
        itemData[name] = SafePrefs::GetInt(kTag, name, 0);
    }
    // 5. Counters.
    _luckyTurnNum = SafePrefs::GetInt(kTag, kLuckyTurnNum, 0);
    _receiveStar = SafePrefs::GetInt(kTag, kReceiveStar, 0);
    // 6. Stars of the passed levels.
    TotalStar = 0;
    NeedStarList.clear();
    // The opened level itself is not passed yet: with openLv 4 the loop counts levels 1 to 3.
    for (int level = 1; level < openLv; ++level) {
        const int s = GetLevelStar(level);
        TotalStar += s;
        // A passed level without a star record counts as 0 stars and is listed here too.
        if (s <= 2) NeedStarList[level] = {level, s};
    }
    // 7. Stars per ten levels.
    StarList.clear();
    const int maxLevel = MaxLevel();
    for (int first = 1; first <= maxLevel; first += 10) {
        // The last group may be shorter: with 95 levels it runs from 91 to 95. Group index g
        // starts at level 10 * g + 1, which SaveLevelStatistics and the map rely on.
        const int last = std::min(first + 9, maxLevel);
        LevelStar group{first, last, 0};
        for (int level = first; level <= last; ++level)
            group.StarNum += GetLevelStar(level);
        StarList.push_back(group);
    }
    // 8. Tutorials shown and starter packs bought.
    _helpAlreadyShow = JArray();
    if (std::optional<std::string> text = SafePrefs::FindString(kTag, kHelpAlreadyShow)) {
        const JToken parsed = JToken::OptParse(*text);
        if (std::optional<JArray> shown = parsed.GetArray()) {
            _helpAlreadyShow = *shown;
        } else {
            Log::Error("[GameData] stored \"{}\" is not a JSON array, no tutorial counts as shown",
                       kHelpAlreadyShow);
            // The unreadable text is kept aside before SaveHelpShow can overwrite it; until then
            // the list is empty and tutorials count as not shown.
            SafePrefs::KeepCorrupt(kTag, kHelpAlreadyShow, *text);
        }
    }
    _startPackNum = SafePrefs::GetInt(kTag, kStartPackNum, 0);
    Log::Info("[GameData] loaded: {}", ProgressSummary());
}

// Coins are left out of the item sum because they have a figure of their own.
std::string GameData::ProgressSummary() const {
    int items = 0;
    for (RewardType type : kRewardTypes)
        if (type != RewardType::PlayCoin) items += GetItemAmount(type);
    return fmt::format("opened level {}, stars {}, coins {}, items {}", openLv, TotalStar, PlayerCoin(),
                       items);
}

int GameData::GetOpendedLevel() const {
    return SafePrefs::GetInt(kTag, Configure::opened_level, 1);
}

// Takes the level as given, so a lower one replaces a higher one. The star tables are not
// recounted here.
void GameData::SaveOpendedLevel(int level) {
    openLv = level;
    SafePrefs::SetInt(kTag, Configure::opened_level, level);
}

// A level without a record reads as an empty object, which gives score 0 and 0 stars. Code that
// edits a record clones it first.
JObject GameData::LevelRecord(int level) const {
    return levelData[LevelKey(level)].OptObject(JObject());
}

int GameData::GetLevelScore(int level) const {
    return LevelRecord(level)[Configure::level_score].OptInt(0);
}

int GameData::GetLevelStar(int level) const {
    // A record edited or damaged outside the game must not inflate the star totals.
    return std::clamp(LevelRecord(level)[Configure::level_star].OptInt(0), 0, 3);
}

// Score and stars improve independently. A stored record of 500 points and 1 star that meets a
// result of 400 points and 2 stars becomes 500 points and 2 stars; TotalStar and the level's group
// each grow by 1.
void GameData::SaveLevelStatistics(int level, int score, int star) {
    star = std::clamp(star, 0, 3);
    JObject r = levelData[LevelKey(level)].GetObject() ? LevelRecord(level).Clone().AsObject() : JObject();
    if (r[Configure::level_score].OptInt(0) < score) r[Configure::level_score] = score;
    // Clamped just as GetLevelStar does, so the difference added below fits the totals: a stored 7
    // was counted as 3, and no result can add to it.
    const int old = std::clamp(r[Configure::level_star].OptInt(0), 0, 3);
    if (old < star) {
        // Reached only while the stored count is below 3, so repeating a three-star result earns
        // no second reward.
        if (star == 3) AddAP(false, Constants::PassLevelGetAP, false);
        r[Configure::level_star] = star;
        TotalStar += star - old;
        // Levels 1 to 10 give group 0 and level 11 gives group 1. A level outside the list still
        // changes its record and TotalStar.
        const int group = (level - 1) / 10;
        if (level >= 1 && group < static_cast<int>(StarList.size()))
            StarList[static_cast<size_t>(group)].StarNum += star - old;
        if (star < 3)
            NeedStarList[level] = {level, star};
        else
            NeedStarList.erase(level);
    }
    levelData[LevelKey(level)] = r;
    saveLevelData();
    // Raised after the tables and the store are updated, because the map recounts its block locks
    // from StarList when it hears this.
    EventManager::EventLevelChange.Trigger();
}

// An openLevel or coins value of 0 or less leaves that part alone. On failure the result is false
// and no backup is made, so the last good copy is not renewed from a save that was not kept.
bool GameData::SaveLevelResult(int level, int score, int star, int openLevel, int coins) {
    const bool kept = SafePrefs::Atomically(kTag, fmt::format("the result of level {}", level), [&] {
        SaveLevelStatistics(level, score, star);
        if (openLevel > 0) SaveOpendedLevel(openLevel);
        if (coins > 0) ChangeItem(RewardType::PlayCoin, coins);
    });
    if (!kept) return false;
    KeyValueStore::BackupDefault();
    Log::Info("[GameData] result of level {} kept: {}", level, ProgressSummary());
    return true;
}

void GameData::SetLevelStar() {
    const int opened = GetOpendedLevel();
    for (int level = 1; level < opened; ++level) {
        // Working on a clone of the existing record keeps the level's score; only the star count
        // is replaced.
        JObject r =
            levelData[LevelKey(level)].GetObject() ? LevelRecord(level).Clone().AsObject() : JObject();
        r[Configure::level_star] = 3;
        levelData[LevelKey(level)] = r;
    }
    saveLevelData();
}

void GameData::saveLevelData() {
    SafePrefs::SetString(kTag, Configure::level_data, levelData.ToString());
}

int GameData::GetItemAmount(RewardType type) const {
    const std::string_view name = RewardTypeName(type);
    if (name.empty()) return 0;
    return itemData[name].OptInt(0);
}

// A spend larger than the count ends at 0 without telling the caller: 3 items and -5 leave 0. A
// caller selling something must compare the count first.
void GameData::ChangeItem(RewardType type, int amount) {
    if (RewardTypeName(type).empty()) {
        Log::Error("[GameData] ChangeItem of unknown item {}", static_cast<int>(type));
        return;
    }
    const int c = GetItemAmount(type);
    if (amount < 0 && c == 0) return;
    // The sum is made in 64 bits, so adding to a count near the int limit stops at that limit
    // instead of overflowing.
    saveItemData(type, ClampToInt(static_cast<int64_t>(c) + amount));
}

// Stores the amount as given; the limits are applied by ChangeItem. The coin event comes after
// both writes, so a listener reads the new balance.
void GameData::saveItemData(RewardType type, int amount) {
    const std::string_view name = RewardTypeName(type);
    if (name.empty()) {
        Log::Error("[GameData] saveItemData of unknown item {}", static_cast<int>(type));
        return;
    }
    itemData[name] = amount;
    SafePrefs::SetInt(kTag, name, amount);
    if (type == RewardType::PlayCoin) EventManager::EventCoinChanged.Trigger();
}

void GameData::SetLuckyTurnNum(int value) {
    _luckyTurnNum = value;
    SafePrefs::SetInt(kTag, kLuckyTurnNum, value);
}

void GameData::SetReceiveStar(int value) {
    _receiveStar = value;
    SafePrefs::SetInt(kTag, kReceiveStar, value);
}

void GameData::SetStartPackNum(int value) {
    _startPackNum = value;
    SafePrefs::SetInt(kTag, kStartPackNum, value);
}

// Without a level to ask about, the answer is false, as for a tutorial not yet shown.
bool GameData::GetHelpShow() const {
    const std::optional<int> level = LevelChoice::current.Ask();
    if (!level) return false;
    for (const JToken& shown : _helpAlreadyShow)
        if (shown.OptInt(0) == *level) return true;
    return false;
}

void GameData::SaveHelpShow() {
    const std::optional<int> level = LevelChoice::current.Ask();
    if (!level) {
        Log::Error("[GameData] SaveHelpShow without a level loader");
        return;
    }
    // There is no check for a level already in the list; GetHelpShow stops at the first match.
    _helpAlreadyShow.Add(*level);
    SafePrefs::SetString(kTag, kHelpAlreadyShow, _helpAlreadyShow.ToString());
}

// With a cool-down of 600, a video noted at 1000 makes this true again from 1600 on. mapAdTime is
// not stored, so a restart forgets the wait.
bool GameData::GetMapAdStatus() const {
    return TimeUtil::Timestamp() >= mapAdTime + kMapAdCoolDown;
}

void GameData::SetAdTime() {
    mapAdTime = TimeUtil::Timestamp();
}

JArray GameData::GetProduct(std::string_view productId) const {
    // A copy: callers double or edit the amounts they show, the configured list must stay as it is.
    return shopJson[productId].OptArray(JArray()).Clone().AsArray();
}

// The listener count is asked first because Emit alone would not show that the points reached
// nobody.
void GameData::AddAP(bool isLimit, int point, bool iscutfrom30) {
    if (onAddAP.ListenerCount() > 0) {
        onAddAP.Emit(isLimit, point, iscutfrom30);
        return;
    }
    Log::Warning("[GameData] no action-point manager: {} action points not given", point);
}

} // namespace cw
