/*
 * Checks local midnight under several time zones, and the switch between a fixed clock and the
 * system clock. Both tests change process-wide state, so a ZoneGuard undoes the zone and the clock
 * source when its scope ends.
 */
#include "engine/core/WallClock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace cw;

namespace {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz) {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard() {
        saved_.empty() ? unsetenv("TZ") : setenv("TZ", saved_.c_str(), 1);
        tzset();
        WallClock::UseSystem();
    }

private:
    std::string saved_;
};

struct MidnightCase {
    const char* tz;
    int64_t now;
    int64_t midnight;
};

TEST(WallClock, LocalMidnightFollowsTheZone) {
    const MidnightCase cases[] = {
        {"UTC0", 1766482000, 1766448000},                      // 2025-12-23 09:26 UTC
        {"CST-8", 1766482000, 1766419200},                     // Beijing: 17:26, midnight 16:00 UTC the day before
        {"EST5EDT,M3.2.0,M11.1.0", 1741536000, 1741496400},    // noon EDT on the spring change day: midnight was EST
        {"CST-8", 1766419199, 1766332800},                     // one second before midnight: the previous day
    };
    for (const auto& c : cases) {
        ZoneGuard zone(c.tz);
        EXPECT_EQ(WallClock::LocalMidnight(c.now), c.midnight) << c.tz << " " << c.now;
    }
}

TEST(WallClock, FixedTimeCanBeSetAndAdvanced) {
    ZoneGuard zone("UTC0");
    WallClock::SetFixed(1000);
    EXPECT_EQ(WallClock::Now(), 1000);
    // 1000 + 86400 gives the 87400 expected next.
    WallClock::Advance(86400);
    EXPECT_EQ(WallClock::Now(), 87400);
    WallClock::UseSystem();
    // 1700000000 falls in November 2023, so a running system clock is past it while the fixed
    // 87400 is not.
    EXPECT_GT(WallClock::Now(), 1700000000);
}

} // namespace
