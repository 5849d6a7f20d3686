#include "play/LevelSimulator.hpp"
#include "progress/Configure.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/core/UserData.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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

namespace {

// Every level the game ships: the numbered files of each bundle.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (const auto& bundle : std::filesystem::directory_iterator(std::filesystem::path(CRUMBWISE_ASSET_DIR) / "Levels"))
        if (bundle.is_directory())
            for (const auto& file : std::filesystem::directory_iterator(bundle.path()))
                if (file.path().extension() == ".json") levels.push_back(std::stoi(file.path().stem().string()));
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The levels the determinism runs play: a sample in the regular suite (a tutorial level, plain
// ones, the oven level, the level with every element); every shipped level in the longer run with
// CRUMBWISE_EVERY_LEVEL=1 set.
std::vector<int> LevelsToPlay() {
    if (const char* every = std::getenv("CRUMBWISE_EVERY_LEVEL"); every && std::string(every) == "1")
        return ShippedLevels();
    return {1, 5, 17, 25, 999};
}

// Each game of the levels to play as it went, one line a game.
std::string PlayEveryLevel() {
    std::string text;
    for (int level : LevelsToPlay()) {
        LevelSimulator::Options options;
        options.level = level;
        options.games = 1;
        options.seed = 11;
        const LevelSimulator::Result r = LevelSimulator::Run(options);
        text += "level " + std::to_string(level) + " " + r.error;
        for (const LevelSimulator::Game& g : r.played) {
            text += fmt::format(" seed {} won {} stuck {} score {} star {} swaps", g.seed, g.won, g.stuck, g.score, g.star);
            for (const auto& s : g.swaps) text += fmt::format(" {},{}>{},{}", s[0], s[1], s[2], s[3]);
        }
        text += "\n";
    }
    return text;
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().string()] = bytes.str();
    }
    return files;
}

// A data home whose store belongs to a player far into the game: every tutorial behind them. A
// simulator that read it would skip the tutorials' gated swaps and play other games.
class SeasonedHome {
public:
    SeasonedHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-seasoned-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        home_ = pattern;
        const std::filesystem::path store = home_ / "Crumbwise" / "crumbwise";
        std::filesystem::create_directories(store);
        const std::filesystem::path previous = KeyValueStore::DefaultFolder();
        KeyValueStore::SetDefaultFolder(store);
        PlayerPrefsAES::SetInt(Configure::opened_level, 1000);
        KeyValueStore::SetDefaultFolder(previous);
    }
    ~SeasonedHome() {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    const std::filesystem::path& Home() const { return home_; }

private:
    std::filesystem::path home_;
};

// Runs `play` in a child process whose data home is `home`; what it returned, or "failed".
template <typename F> std::string InAnotherProcess(const std::filesystem::path& home, F play) {
    int fds[2];
    if (pipe(fds) != 0) return "failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        UserData::SetFolder({});
        KeyValueStore::SetDefaultFolder({});
        const std::string text = play();
        const bool ok = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "failed";
}

TEST(LevelSimulator, ShippedLevelsPlayTheSameSeededGameTwiceHereAndInAProcessWithAnotherDataFolder) {
    const std::string here = PlayEveryLevel();
    ASSERT_EQ(std::count(here.begin(), here.end(), '\n'), static_cast<long>(LevelsToPlay().size()));
    EXPECT_EQ(here.find("stuck true"), std::string::npos) << here;
    EXPECT_EQ(PlayEveryLevel(), here);
    const SeasonedHome seasoned;
    EXPECT_EQ(InAnotherProcess(seasoned.Home(), PlayEveryLevel), here);
}

TEST(LevelSimulator, SimulatedGamesAndTheirJobsLeaveTheUsersDataFolderUntouched) {
    const SeasonedHome seasoned;
    const auto before = Snapshot(seasoned.Home());
    ASSERT_FALSE(before.empty());
    const std::string result = InAnotherProcess(seasoned.Home(), [] {
        LevelSimulator::Options options;
        options.level = 5;
        options.games = 2;
        options.jobs = 2;
        const LevelSimulator::Result r = LevelSimulator::Run(options);
        return r.error.empty() && r.games == 2 ? std::string("played") : "not played: " + r.error;
    });
    EXPECT_EQ(result, "played");
    EXPECT_EQ(Snapshot(seasoned.Home()), before);
}

TEST(LevelSimulator, GamesSpreadOverProcessesGiveWhatOneProcessGives) {
    LevelSimulator::Options options;
    options.level = 17;
    options.games = 3;
    options.seed = 4;
    const LevelSimulator::Result one = LevelSimulator::Run(options);
    options.jobs = 2;
    const LevelSimulator::Result two = LevelSimulator::Run(options);
    ASSERT_TRUE(one.error.empty() && two.error.empty()) << one.error << two.error;
    EXPECT_EQ(two.games, 3);
    EXPECT_EQ(two.played, one.played);
    EXPECT_EQ(two.moves, one.moves);
    EXPECT_EQ(two.score, one.score);
    EXPECT_EQ(two.stars, one.stars);
    EXPECT_EQ(two.wins, one.wins);
    EXPECT_EQ(two.stuck, one.stuck);
}

// A won game's stars are those of its final score, also when the win hand-over comes after the
// simulator's last wait (level 45, seed 2 won 4,300 points and counted no star).
TEST(LevelSimulator, AWonGameCountsTheStarsOfItsFinalScore) {
    std::ifstream file(std::filesystem::path(CRUMBWISE_ASSET_DIR) / "Levels/Level_50/45.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<int> thresholds;
    for (int n = 1; n <= 3; ++n) {
        const std::string key = fmt::format("\"score_{}_star\",\"type\":\"string\",\"value\":\"", n);
        const std::size_t at = text.str().find(key);
        ASSERT_NE(at, std::string::npos) << key;
        thresholds.push_back(std::stoi(text.str().substr(at + key.size())));
    }
    LevelSimulator::Options options;
    options.level = 45;
    options.games = 3;
    options.seed = 1;
    options.bot = BoardBot::Kind::Greedy;
    const LevelSimulator::Result result = LevelSimulator::Run(options);
    ASSERT_TRUE(result.error.empty()) << result.error;
    int wins = 0;
    for (const LevelSimulator::Game& game : result.played) {
        if (!game.won) continue;
        ++wins;
        const int stars = static_cast<int>(
            std::count_if(thresholds.begin(), thresholds.end(), [&game](int t) { return game.score >= t; }));
        EXPECT_EQ(game.star, stars) << "seed " << game.seed << " score " << game.score;
    }
    EXPECT_GT(wins, 0);
}

// The simulator loads the game's string tables: a healthy level logs no error.
TEST(LevelSimulator, AHealthyLevelLogsNoError) {
    LevelSimulator::Options options;
    options.level = 999;
    options.games = 1;
    const LevelSimulator::Result r = LevelSimulator::Run(options);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.logErrors.empty()) << r.logErrors.begin()->first;
}

} // namespace
