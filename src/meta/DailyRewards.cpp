/*
 * Keeps a seven-day sign-in week in SafePrefs and derives from it what can be taken. Load runs
 * once: it reads the pools, then checks the stored week or draws a new one. getReward hands out a
 * day and moves the stored count and time on, and dailyStatus compares that time with the clock at
 * each call. A hook lets other features ask whether today's gift is still open.
 */
#include "meta/DailyRewards.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/VIPManager.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(DailyRewards);

namespace {
constexpr std::string_view kTag = "DailyRewards";
} // namespace

void DailyRewards::Bind(FieldBinder& /*b*/, DailyRewards& /*d*/) {}

void DailyRewards::Awake() {
    Singleton<DailyRewards>::Awake();
    pendingAnswer_ = FeatureHooks::dailyRewardPending.Connect([this] { return !IsGetReward(); });
}

void DailyRewards::OnDestroy() {
    // Disconnected before the base class takes the singleton down, so the lambda's bare this is
    // not called after that point.
    pendingAnswer_.Disconnect();
    Singleton<DailyRewards>::OnDestroy();
}

void DailyRewards::Start() {
    Load();
}

void DailyRewards::Load() {
    if (loaded_) return;
    // Set before the work, so a failed read of the pools is not tried again by this instance.
    loaded_ = true;
    const GameData* data = GameData::Ins();
    _rewardList = data ? data->ConfigureJson["DailyReward"].OptObject(JObject()) : JObject();
    if (_rewardList.Count() == 0) Log::Error("[DailyRewards] no \"DailyReward\" pools in Configure");
    makeList = JObject();
    if (std::optional<std::string> text = SafePrefs::FindString(kTag, MAKE_LIST)) {
        if (std::optional<JObject> list = JToken::OptParse(*text).GetObject())
            makeList = *list;
        else
            Log::Error("[DailyRewards] stored \"{}\" is not a week's list: a new week is made", MAKE_LIST);
    }
    // An absent, unreadable or empty list has a count of 0 here and leads to a new week.
    if (makeList.Count() > 0)
        CheckMakeList();
    else
        MakeList();
}

// Compares day numbers, not elapsed hours. After a taking on day 100, day 100 gives AlreadyGet,
// day 101 CanGet and day 102 or later Break; a stored time of 0 means nothing was taken yet.
DailyStatus DailyRewards::dailyStatus() const {
    const int64_t t = SafePrefs::GetLong(kTag, LAST_REWARD_TIME, 0);
    if (t == 0) return DailyStatus::CanGet;
    const int64_t days = TimeUtil::LocalDay(TimeUtil::Timestamp()) - TimeUtil::LocalDay(t);
    // A clock set back before the last taking counts as the same day: nothing twice.
    if (days <= 0) return DailyStatus::AlreadyGet;
    if (days == 1) return DailyStatus::CanGet;
    return DailyStatus::Break;
}

int DailyRewards::DayNum() const {
    return SafePrefs::GetInt(kTag, LAST_DAY_NUM, 0);
}

void DailyRewards::MakeList() {
    makeList = JObject();
    for (int k = 0; k < kCells; ++k) {
        const JArray pool = _rewardList[std::to_string(k + 1)].OptArray(JArray());
        if (pool.Count() == 0) {
            Log::Error("[DailyRewards] the pool of cell {} is empty", k + 1);
            continue;
        }
        const int i = Random::Range(0, static_cast<int>(pool.Count()));
        // Cells count from 0 and pools from 1: cell 0 draws from pool "1", cell 7 from pool "8".
        makeList[std::to_string(k)] = pool[static_cast<size_t>(i)].Clone();
    }
    const int64_t today = TimeUtil::LocalDay(TimeUtil::Timestamp());
    // A week made on day 100 ends at the midnight that begins day 107. LAST_REWARD_TIME is left
    // alone, so a new week does not reopen a day already taken.
    SafePrefs::SetLong(kTag, END_TIME, TimeUtil::MidnightOfDay(today + kDays));
    SafePrefs::SetString(kTag, MAKE_LIST, makeList.ToString());
    SafePrefs::SetInt(kTag, LAST_DAY_NUM, 0);
}

void DailyRewards::CheckMakeList() {
    const int day = DayNum();
    // A week from which nothing was taken is kept, even past its stored end.
    if (day == 0) return;
    // A full week always starts over, whatever the stored end says.
    if (day >= kDays || SafePrefs::GetLong(kTag, END_TIME, 0) < TimeUtil::Timestamp() ||
        dailyStatus() == DailyStatus::Break)
        MakeList();
}

JToken DailyRewards::Cell(int k) const {
    return makeList[std::to_string(k)];
}

JArray DailyRewards::getReward(int dayNum) {
    JArray result;
    if (dayNum < 0 || dayNum >= kDays) {
        Log::Error("[DailyRewards] no day {} in a week", dayNum + 1);
        return result;
    }
    // Cloned because the VIP doubling below changes entries in place and must not reach the week's
    // list.
    result.Add(Cell(dayNum).Clone());
    if (dayNum == kDays - 1) result.Add(Cell(kDays).Clone());
    // Nothing here asks whether today was already taken, so the caller must check dailyStatus
    // first. The count goes up by one whatever dayNum was passed.
    SafePrefs::SetLong(kTag, LAST_REWARD_TIME, TimeUtil::Timestamp());
    SafePrefs::SetInt(kTag, LAST_DAY_NUM, DayNum() + 1);
    if (VIPManager::IsVip()) {
        CommonTip::Show(LocalizedUtil::t(LString::DailyReward_Vip_Tip));
        for (const JToken& entry : result)
            entry["amount"] = entry["amount"].OptInt(0) * 2;
    }
    return result;
}

} // namespace cw
