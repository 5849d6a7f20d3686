/*
 * Checks how a weekly time window for hiding ads is parsed and applied, and how an ad record is
 * read from JSON and written back. Windows are given as JSON text and then asked about single
 * pairs of week day and hour.
 */
#include "client/AdShowTime.hpp"
#include "client/PellowAdInfo.hpp"

#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cw;

namespace {

// One window with its expected effect. The text holds a pair of week days, both included, and a
// pair of hours whose end is excluded: [[5,1],[22,24]] covers days 5, 6, 0 and 1, on each of them
// hours 22 and 23, so day 1 at hour 0 is shown again.
struct Window {
    const char* hideTime;
    std::vector<int> days;                          // the window's days, from its first
    std::vector<std::pair<int, int>> hidden, shown; // (week day, hour)
};

TEST(AdShowTime, TheHidingWindowWrapsOverTheWeeksEnd) {
    const std::vector<Window> windows = {
        {"[[5,1],[22,24]]",
         {5, 6, 0, 1},
         {{5, 22}, {6, 23}, {0, 22}, {1, 23}},
         {{5, 21}, {2, 23}, {4, 22}, {1, 0}}},
        {"[[0,2],[0,24]]", {0, 1, 2}, {{0, 0}, {1, 12}, {2, 23}}, {{3, 0}, {6, 23}}},
        {"[[1,5],[9,17]]", {1, 2, 3, 4, 5}, {{1, 9}, {5, 16}}, {{1, 17}, {6, 10}, {0, 10}, {3, 8}}},
        {"[[3,3],[0,1]]", {3}, {{3, 0}}, {{3, 1}, {2, 0}}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.hideTime);
        const auto t = AdShowTime::Parse(JArray::OptParse(w.hideTime));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->weekDays, w.days);
        for (auto [day, hour] : w.hidden)
            EXPECT_FALSE(t->IsShow(day, hour)) << day << " " << hour;
        for (auto [day, hour] : w.shown)
            EXPECT_TRUE(t->IsShow(day, hour)) << day << " " << hour;
    }
}

// Day 7, hour 25, a negative hour, a missing half, an empty list and text in place of a number
// each make Parse return nothing, rather than a window cut to fit.
TEST(AdShowTime, ABadWindowIsIgnoredAndHidesNothing) {
    for (const char* bad :
         {"[[7,1],[0,24]]", "[[1],[0,5]]", "[[1,2],[0,25]]", "[[1,2],[-1,5]]", "[]", "[[\"a\",2],[1,2]]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AdShowTime::Parse(JArray::OptParse(bad)));
    }
}

TEST(PellowAdInfo, ReadsAndWritesTheServicesFields) {
    const auto info = PellowAdInfo::FromJson(
        JObject::OptParse(R"({"id":7,"type":1,"url":"http://a/b","img":"http://a/c.png","rewarded":true})"));
    EXPECT_EQ(info.ID, 7);
    EXPECT_EQ(info.ADType, PellowAdType::Install);
    EXPECT_TRUE(info.IsRewarded);
    EXPECT_EQ(info.ToJson().ToString(),
              R"({"id":7,"type":1,"url":"http://a/b","img":"http://a/c.png","rewarded":true})");
    // A missing "rewarded" reads as false.
    EXPECT_FALSE(PellowAdInfo::FromJson(JObject::OptParse(R"({"id":8})")).IsRewarded);
}

} // namespace
