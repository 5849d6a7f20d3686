#pragma once

#include "meta/DailyStatus.hpp"

#include "engine/core/Signal.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/Singleton.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

class FieldBinder;

// The seven-day sign-in calendar: one reward per local calendar day, a week of eight cells drawn
// from the "DailyReward" pools when the week is made, doubled for VIP members. Days are counted as
// calendar dates in the player's time zone, so a day of 23 or 25 hours around a clock change neither
// skips nor repeats a day, and a week never reaches past its seventh day.
class DailyRewards : public SceneSingleton<DailyRewards> {
public:
    static constexpr std::string_view LAST_REWARD_TIME = "LastRewardTime";
    static constexpr std::string_view LAST_DAY_NUM = "LastDayNum";
    static constexpr std::string_view MAKE_LIST = "MakeList";
    static constexpr std::string_view END_TIME = "EndTime";
    static constexpr int64_t ONEDAY = 86400;
    static constexpr int kCells = 8;
    static constexpr int kDays = 7;

    static DailyRewards* instance() { return Ins(); }

    JObject _rewardList;
    JObject makeList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    DailyStatus dailyStatus() const;
    bool IsGetReward() const { return dailyStatus() == DailyStatus::AlreadyGet; }
    int DayNum() const;
    void MakeList();
    void CheckMakeList();
    // The rewards of day `dayNum` (0-based; day 6 gives cells 6 and 7), marked taken at once.
    JArray getReward(int dayNum);
    // The reward entry of cell k of this week's list.
    JToken Cell(int k) const;
    // Reads the pools and this week's list, once; Start does it, a popup opened first may too.
    void Load();

    static void Bind(FieldBinder& b, DailyRewards& d);

private:
    bool loaded_ = false;
    ScopedConnection pendingAnswer_;
};

} // namespace cw
