/*
 * Turns notification descriptions into calls on the client's native module. Daily entries collect
 * in RepeatDayMessage and reach the host only when Register runs, while Send passes a single one
 * on at once. Both go through Schedule, which works out the firing moment at the time of the call.
 * Without a client, scheduling and clearing do nothing.
 */
#include "client/NotificationModule.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"

#include "engine/core/WallClock.hpp"

#include <algorithm>
#include <ctime>

namespace cw {

std::int64_t NotificationTime::ToDateTime() const {
    const std::int64_t now = WallClock::Now();
    // A non-zero AddSecond wins over the clock fields, which are then ignored.
    if (AddSecond != 0) return now + AddSecond;
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    if (Hour >= 0) local.tm_hour = Hour;
    // With Hour 20 and the other two left at -1 this gives today at 20:00:00, local time.
    local.tm_min = Minute >= 0 ? Minute : 0;
    local.tm_sec = Second >= 0 ? Second : 0;
    // A negative flag makes mktime work out itself whether daylight saving applies at the new
    // hour, rather than reuse the flag of the present moment.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

void NotificationModule::Init(std::function<void()> cb) {
    Clean();
    cb();
}

void NotificationModule::Register() {
    for (const NotificationInfo& info : RepeatDayMessage)
        Schedule(info.Title, info.Message, info.Time, true);
}

void NotificationModule::Clean() {
    if (Client* client = Client::Ins()) client->Native->CleanNotification();
}

void NotificationModule::Send(const NotificationInfo& info) {
    Schedule(info.Title, info.Message, info.Time, false);
}

void NotificationModule::AddRepeat(const NotificationInfo& info) {
    // Title, message and all time fields must match to count as a duplicate, so the same text at
    // another hour is a second entry.
    if (std::find(RepeatDayMessage.begin(), RepeatDayMessage.end(), info) == RepeatDayMessage.end())
        RepeatDayMessage.push_back(info);
}

void NotificationModule::Schedule(const std::string& title, const std::string& message,
                                  const NotificationTime& time, bool isRepeatDay) {
    // ToDateTime gives seconds and the factor 1000 makes milliseconds of them.
    if (Client* client = Client::Ins())
        client->Native->LocalNotification(title, message, time.ToDateTime() * 1000, isRepeatDay);
}

} // namespace cw
