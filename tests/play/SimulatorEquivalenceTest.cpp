// The fast simulator against the frame-stepped game: the same seeds must give the same swaps, scores,
// stars and results. A sample of the shipped levels here; every shipped level over 20 seeds with
// both bots with CRUMBWISE_EVERY_LEVEL=1 (the longer run).
#include "play/LevelSimulator.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace cw;

namespace {

struct Case {
    int level;
    BoardBot::Kind bot;
    int games;
};

bool EveryLevel() {
    const char* every = std::getenv("CRUMBWISE_EVERY_LEVEL");
    return every && std::string(every) == "1";
}

std::vector<Case> Cases() {
    if (EveryLevel()) {
        std::vector<Case> cases;
        for (const auto& bundle :
             std::filesystem::directory_iterator(std::filesystem::path(CRUMBWISE_ASSET_DIR) / "Levels"))
            if (bundle.is_directory())
                for (const auto& file : std::filesystem::directory_iterator(bundle.path()))
                    if (file.path().extension() == ".json")
                        for (BoardBot::Kind bot : {BoardBot::Kind::Random, BoardBot::Kind::Greedy})
                            cases.push_back({std::stoi(file.path().stem().string()), bot, 20});
        std::stable_sort(cases.begin(), cases.end(),
                         [](const Case& a, const Case& b) { return a.level < b.level; });
        return cases;
    }
    // Tutorials whose overlay takes presses (1, 5, 141), plain levels, elements of every kind (999),
    // one level of each later bundle; both bots.
    return {
        {1, BoardBot::Kind::Random, 2},   {5, BoardBot::Kind::Random, 2},   {5, BoardBot::Kind::Greedy, 1},
        {17, BoardBot::Kind::Random, 2},  {25, BoardBot::Kind::Greedy, 2},  {141, BoardBot::Kind::Random, 1},
        {233, BoardBot::Kind::Random, 1}, {367, BoardBot::Kind::Greedy, 1}, {999, BoardBot::Kind::Random, 1}};
}

// A game as a line: what a designer compares.
std::string Line(const LevelSimulator::Game& g) {
    std::string text = fmt::format("seed {} {} score {} stars {} swaps", g.seed,
                                   g.stuck ? "stuck"
                                   : g.won ? "won"
                                           : "lost",
                                   g.score, g.star);
    for (const auto& s : g.swaps)
        text += fmt::format(" {},{}>{},{}", s[0], s[1], s[2], s[3]);
    return text;
}

TEST(LevelSimulator, TheFastPathPlaysTheSameGamesAsTheFrameSteppedGame) {
    int64_t passed = 0;
    for (const Case& c : Cases()) {
        LevelSimulator::Options options;
        options.level = c.level;
        options.bot = c.bot;
        options.games = c.games;
        options.seed = 1;
        // The longer run spreads its games over every core; the games do not depend on it.
        if (EveryLevel()) options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        options.frameStepped = true;
        const LevelSimulator::Result stepped = LevelSimulator::Run(options);
        options.frameStepped = false;
        const LevelSimulator::Result fast = LevelSimulator::Run(options);
        ASSERT_TRUE(stepped.error.empty() && fast.error.empty())
            << c.level << ": " << stepped.error << fast.error;
        ASSERT_EQ(fast.played.size(), stepped.played.size()) << "level " << c.level;
        for (size_t g = 0; g < fast.played.size(); ++g)
            EXPECT_EQ(Line(fast.played[g]), Line(stepped.played[g])) << "level " << c.level;
        EXPECT_EQ(fast.logErrors, stepped.logErrors) << "level " << c.level;
        EXPECT_EQ(stepped.framesPassed, 0) << "level " << c.level;
        passed += fast.framesPassed;
    }
    // The fast path did pass frames by: it is not the frame-stepped game run twice.
    EXPECT_GT(passed, 0);
}

} // namespace
