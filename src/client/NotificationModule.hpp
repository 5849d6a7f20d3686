#pragma once

#include "client/BaseModule.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace cw {

// When a local notification fires: AddSecond seconds from now, or else today at Hour:Minute:Second
// (-1: the current hour, minute and second 0).
struct NotificationTime {
    int Hour = -1;
    int Minute = -1;
    int Second = -1;
    int AddSecond = 0;

    // Unix seconds of the device clock.
    std::int64_t ToDateTime() const;
    bool operator==(const NotificationTime&) const = default;
};

struct NotificationInfo {
    std::string Title;
    std::string Message;
    NotificationTime Time;
    bool operator==(const NotificationInfo&) const = default;
};

// Local notifications through the host: the daily ones are scheduled while the game is in the
// background and cleared when it comes back.
class NotificationModule : public BaseModule {
public:
    // Clears whatever an earlier run left scheduled, then is ready.
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}

    // Schedules every daily notification (the game went to the background).
    void Register();
    // Clears every scheduled notification (the game came back).
    void Clean();
    void Send(const NotificationInfo& info);
    // Adds a daily notification unless the same one is listed already.
    void AddRepeat(const NotificationInfo& info);
    void Schedule(const std::string& title, const std::string& message, const NotificationTime& time,
                  bool isRepeatDay);

    std::vector<NotificationInfo> RepeatDayMessage;
};

} // namespace cw
