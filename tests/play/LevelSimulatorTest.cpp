#include "play/LevelSimulator.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

TEST(LevelSimulator, ASeededGamePlaysItsMovesAndRepeatsExactly) {
    LevelSimulator::Options options;
    options.level = 1;
    options.games = 1;
    options.seed = 7;
    options.bot = BoardBot::Kind::Greedy;
    const LevelSimulator::Result a = LevelSimulator::Run(options);
    ASSERT_TRUE(a.error.empty()) << a.error;
    EXPECT_EQ(a.games, 1);
    EXPECT_GT(a.moves, 0);
    EXPECT_GT(a.score, 0);
    const LevelSimulator::Result b = LevelSimulator::Run(options);
    EXPECT_EQ(b.moves, a.moves);
    EXPECT_EQ(b.score, a.score);
}

TEST(LevelSimulator, AnUnplayableLevelIsReportedNotPlayed) {
    LevelSimulator::Options options;
    options.file = "/nonexistent/level.json";
    const LevelSimulator::Result r = LevelSimulator::Run(options);
    EXPECT_EQ(r.games, 0);
    EXPECT_NE(r.error.find("cannot read"), std::string::npos);
}

// Level 999 has every element: they all act after each move and the board still settles every time.
TEST(LevelSimulator, TheLevelWithEveryElementPlaysItsMovesWithoutGettingStuck) {
    LevelSimulator::Options options;
    options.level = 999;
    options.games = 1;
    options.seed = 3;
    options.bot = BoardBot::Kind::Greedy;
    const LevelSimulator::Result r = LevelSimulator::Run(options);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.games, 1);
    EXPECT_EQ(r.stuck, 0);
    // Its fifty moves, and the five-moves piece's extra ones when it is cleared.
    EXPECT_GE(r.moves, 50);
}

} // namespace

namespace {

// Level 5's first tutorial step takes one swap only; the bot must find it and play on.
TEST(LevelSimulator, ATutorialLevelIsPlayedThroughItsGatedSwap) {
    LevelSimulator::Options options;
    options.level = 5;
    options.games = 1;
    options.seed = 2;
    options.bot = BoardBot::Kind::Greedy;
    const LevelSimulator::Result r = LevelSimulator::Run(options);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.stuck, 0);
    EXPECT_GT(r.moves, 3);
}

} // namespace
