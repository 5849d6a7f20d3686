/*
 * Gives a mail of boosters to a player who returns after enough days. Awake loads the mails, Start
 * compares the stored quit time with today and may add the gift, and OnDestroy stores the new quit
 * time and saves the mails. The load has to come before the gift is added.
 */
#include "meta/PlayerFlyBack.hpp"

#include "meta/MailInfoData.hpp"
#include "meta/MailRedPoint.hpp"
#include "foundations/SafePrefs.hpp"

#include "client/Defines.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <ctime>
#include <memory>

namespace cw {

CW_REGISTER_COMPONENT(PlayerFlyBack);

namespace {

constexpr std::string_view kTag = "[PlayerFlyBack]";
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;

} // namespace

int64_t PlayerFlyBack::LocalTicks(int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is the one in force at that moment, summer time included; at UTC+8 it adds 28,800
    // seconds.
    return (unixSeconds + local.tm_gmtoff) * kTicksPerSecond + kEpochTicks;
}

int64_t PlayerFlyBack::DaysAway(int64_t lastQuitTicks, int64_t nowUnixSeconds) {
    const int64_t startOfToday = LocalTicks(WallClock::LocalMidnight(nowUnixSeconds));
    const int64_t away = startOfToday - lastQuitTicks;
    // Rounds down, also below zero, where plain division would round towards zero. Quitting Monday
    // at 18:00 and returning Thursday gives 54 hours, so 2 days; quitting today at 10:00 gives -1.
    return away >= 0 ? away / kTicksPerDay : -((-away + kTicksPerDay - 1) / kTicksPerDay);
}

void PlayerFlyBack::Awake() { MailInfoData::Load(); }

void PlayerFlyBack::Start() {
    const int64_t last = SafePrefs::GetLong(kTag, kLastQuitTime, 0);
    // Zero means no quit time is stored yet, so a first run gets no gift.
    if (last != 0) {
        const bool again = SafePrefs::GetBool(kTag, kAlreadyBackOnce, false);
        const int threshold = again ? Defines::otherBackShowDays : Defines::firstBackShowDays;
        if (DaysAway(last, WallClock::Now()) >= threshold) {
            auto gift = std::make_shared<MailInfo>();
            gift->itemInfos = {{RewardType::SingleBreaker, 2}, {RewardType::RowBreaker, 2}, {RewardType::ColumnBreaker, 2}};
            MailInfoData::AddMail(gift);
            SafePrefs::SetBool(kTag, kAlreadyBackOnce, true);
            // Counted from now, so the same absence never gives twice.
            SafePrefs::SetLong(kTag, kLastQuitTime, LocalTicks(WallClock::Now()));
        }
    }
    // Comes after the gift, so the dot can take the new mail into account.
    if (MailRedPoint* dot = MailRedPoint::Ins()) dot->Check();
}

void PlayerFlyBack::OnDestroy() {
    SafePrefs::SetLong(kTag, kLastQuitTime, LocalTicks(WallClock::Now()));
    MailInfoData::Save();
}

} // namespace cw
