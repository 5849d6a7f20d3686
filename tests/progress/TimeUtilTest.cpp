/*
 * Checks the time helpers against a pinned wall clock and, where local midnight matters, a chosen
 * zone; the fixture's destructor restores both, since they are process-wide and would leak into
 * later tests.
 */
#include "foundations/TimeUtil.hpp"

#include "engine/core/WallClock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace cw;

namespace {

// A fixed clock in a fixed time zone for one test.
class TimeUtilTest : public ::testing::Test {
protected:
    TimeUtilTest() {
        // Copied, because a later setenv may invalidate getenv's pointer; an unset TZ stays
        // nullopt and is unset again afterwards.
        if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
    }
    ~TimeUtilTest() override {
        WallClock::UseSystem();
        if (previousTz_)
            setenv("TZ", previousTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // POSIX offsets are positive west of Greenwich, so "CST-8" means UTC+8.
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> previousTz_;
};

} // namespace

TEST_F(TimeUtilTest, TimestampIsTheDeviceClock) {
    WallClock::SetFixed(1'735'689'600);
    EXPECT_EQ(TimeUtil::Timestamp(), 1'735'689'600);
}

TEST_F(TimeUtilTest, TodaystampIsTheLastLocalMidnight) {
    // 2025-01-01 00:30 in Shanghai (UTC+8) is 2024-12-31 16:30 UTC.
    Zone("CST-8");
    WallClock::SetFixed(1'735'662'600);
    EXPECT_EQ(TimeUtil::Todaystamp(), 1'735'660'800);
    Zone("UTC0");
    // The same instant is 16:30 in UTC, so midnight lies 59,400 seconds back, on 31 December.
    EXPECT_EQ(TimeUtil::Todaystamp(), 1'735'603'200);
}

TEST_F(TimeUtilTest, FormatsInstantsAndCountdowns) {
    struct Row {
        int64_t t;
        const char* format;
        const char* expected;
    };
    // No zone is set, so the expected texts are UTC on any host; a countdown is formatted as
    // seconds after the epoch.
    const Row rows[] = {
        {1'735'662'600, "yyyy-MM-dd HH:mm:ss", "2024-12-31 16:30:00"},
        {0, "yyyy-MM-dd HH:mm:ss", "1970-01-01 00:00:00"},
        {65, "mm:ss", "01:05"},
        {3 * 3600 + 7 * 60 + 9, "HH:mm:ss", "03:07:09"},
        {1'709'210'096, "d/M/yy h:m:s tt", "29/2/24 12:34:56 PM"},
        {1'709'210'096, "'at' HH\\h", "at 12h"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TimeUtil::FormatTime(row.t, row.format), row.expected) << row.format;
    EXPECT_EQ(TimeUtil::FormatTime(86'399), "1970-01-01 23:59:59");
}
