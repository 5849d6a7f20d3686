/*
 * Draws small boards as text, loads them through LevelLoader and compares the findings of
 * LevelPlayability with what each case expects. One parameterised suite asks whether a board can
 * ever offer a move; the other puts targets on a board and expects either no problem or exactly
 * one refusal. Both build their level JSON with Board, and the target suite lets a case edit that
 * JSON before Problems loads it. Each case gets its own level and loader, so the rows of the
 * tables don't depend on each other.
 */
#include "LevelFixture.hpp"

#include "board/LevelLoader.hpp"
#include "board/LevelPlayability.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;
using nlohmann::json;

namespace {

// A board drawn as rows: '#' a cell, '-' no cell, 'v' pass-through, '^' a cell fenced on its top side.
json Board(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter: the loop below indexes each row up to this width without a check.
    const int height = static_cast<int>(rows.size()), width = static_cast<int>(rows[0].size());
    json level = LevelJson(width, height);
    json& tiles = LayerData(level, "tile_layer");
    json& items = LayerData(level, "item_layer");
    json& fences = LayerData(level, "fence_layer");
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            // Cells are numbered row by row from the top left: on a board five wide, row 1 and
            // column 2 give k = 2 + 1 * 5 = 7. The targets cases use the same numbering.
            const size_t k = static_cast<size_t>(j + i * width);
            const char c = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
            // A fenced cell is an ordinary light tile here; its fence goes into a layer of its own
            // below.
            tiles[k] = c == '-' ? kNoneTile : c == 'v' ? kPass : kLight;
            // Pass-through cells stay without an item, just like holes, though they do have a
            // tile.
            items[k] = c == '#' || c == '^' ? kRandom : 0;
            fences[k] = c == '^' ? kFenceTop : 0;
        }
    }
    return level;
}

// Loads a level that is expected to be well formed. The check is an EXPECT because an ASSERT can't
// return from a function with a result, and Errors().at(0) is evaluated only when loading failed,
// so an empty error list does no harm on success.
std::vector<LevelError> Problems(const json& level) {
    LevelLoader loader;
    EXPECT_TRUE(loader.LoadLevelText(level.dump(), "fixture.json")) << loader.Errors().at(0).Text();
    return LevelPlayability::Problems(loader);
}

struct MoveCase {
    const char* what;
    std::vector<std::string> rows;
    bool canMove;
};

class EverAMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EverAMove, IsFoundWhateverTheColours) {
    const MoveCase& c = GetParam();
    LevelLoader loader;
    ASSERT_TRUE(loader.LoadLevelText(Board(c.rows).dump(), "fixture.json"));
    EXPECT_EQ(LevelPlayability::CanEverMove(loader), c.canMove) << c.what;
    const auto problems = LevelPlayability::Problems(loader);
    // The general check must agree with CanEverMove, so it is compared with the opposite of
    // canMove. Testing for an empty list first keeps problems[0] valid.
    const bool refused =
        !problems.empty() && problems[0].message.find("no swap can ever") != std::string::npos;
    EXPECT_EQ(refused, !c.canMove) << c.what;
}

// A move needs a line of three cells plus a neighbour outside that line to swap in. With "###"
// over "###", the middle cell of one row can swap with the one above or below it and complete the
// other row; the fence or the pass-through row takes that neighbour away.
INSTANTIATE_TEST_SUITE_P(
    Boards, EverAMove,
    ::testing::Values(
        MoveCase{"a single row of three: the only line would use both swapped cells", {"###"}, false},
        MoveCase{"two by two: no three cells in a line", {"##", "##"}, false},
        MoveCase{"a row of four: swapping the first two lines up the last three", {"####"}, true},
        MoveCase{"three by two", {"###", "###"}, true},
        MoveCase{"three by two fenced between its rows", {"###", "^^^"}, false},
        MoveCase{"two rows of three kept apart by a pass-through row", {"###", "vvv", "###"}, false},
        MoveCase{"holes leave a column of three beside a cell", {"#-", "##", "#-"}, true}));

struct TargetCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<const char*> targets;
    const char* refusal; // a part of the message, or nullptr when the level can be won
    // Left empty by the rows that need nothing beyond the drawn board; the test checks it before
    // calling.
    std::function<void(json&)> tweak = {};
};

class Targets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Targets, ThatCanNeverBeMetAreRefused) {
    const TargetCase& c = GetParam();
    json level = Board(c.rows);
    // Writes all four slots, so targets already present in the base level can't affect a case.
    // Keys count from one: k = 0 fills target_1.
    for (size_t k = 0; k < 4; ++k)
        level["properties"]["target_" + std::to_string(k + 1)] = k < c.targets.size() ? c.targets[k] : "";
    // Runs after the targets are written and before the level is turned into text, so its edits
    // reach the loader.
    if (c.tweak) c.tweak(level);
    const auto problems = Problems(level);
    if (!c.refusal) {
        EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.at(0).Text();
        return;
    }
    // Stops the test here unless there is exactly one problem, because the lines below index it.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_NE(problems[0].message.find(c.refusal), std::string::npos) << c.what << ": " << problems[0].Text();
    // The place must name a target slot, which tells this refusal from a complaint about the board
    // itself.
    EXPECT_NE(problems[0].where.find("target_"), std::string::npos);
}

// Has 25 cells and room for lines of five, so the shape of the board is not what causes a refusal
// in the cases that use it.
const std::vector<std::string> kFive = {"#####", "#####", "#####", "#####", "#####"};

// Cells are indices in Board's row-by-row numbering: {0, 1} are the first two cells of the top
// row.
void Waffles(json& level, std::vector<int> cells, int gid) {
    for (int k : cells)
        LayerData(level, "waffle_layer")[static_cast<size_t>(k)] = gid;
}

// Several cases come in pairs that differ in one detail, such as the colour asked for, the width
// of the board or a T against an L, so that the accepted and the refused side of a rule are both
// held in place.
INSTANTIATE_TEST_SUITE_P(
    Boards, Targets,
    ::testing::Values(
        TargetCase{"cookies of a colour in play", kFive, {"2,10,5"}, nullptr},
        TargetCase{"cookies of a colour not in play", kFive, {"2,10,3"}, "colour 3 is not in play"},
        TargetCase{"a score target, which nothing counts", kFive, {"1,1000"}, "nothing ever counts"},
        TargetCase{"six waffle stages for five",
                   kFive,
                   {"4,5"},
                   nullptr,
                   [](json& l) {
                       // Two cells with three stages each hold 6, enough for the 5 wanted.
                       Waffles(l, {0, 1}, kWaffle3);
                   }},
        TargetCase{"two waffles for five",
                   kFive,
                   {"4,5"},
                   "want 5 waffle stages, the board holds 2",
                   [](json& l) {
                       // The same two cells with one stage each hold only 2.
                       Waffles(l, {0, 1}, kWaffle1);
                   }},
        TargetCase{"two slots share the waffles",
                   kFive,
                   {"4,4", "4,4"},
                   "want 8 waffle stages, the board holds 6",
                   [](json& l) {
                       // Demands are added up over the slots: 4 + 4 = 8 against 2 * 3 = 6,
                       // although either slot alone could be met.
                       Waffles(l, {0, 1}, kWaffle3);
                   }},
        TargetCase{"grass with nothing to spread from", kFive, {"14,10"}, "no cell has grass"},
        TargetCase{"collectibles with no exit",
                   kFive,
                   {"5,1,3"},
                   "no exit",
                   [](json& l) { l["properties"]["collectible_max_on_board"] = "1"; }},
        TargetCase{"collectibles that can never drop in",
                   kFive,
                   {"5,2,3"},
                   "none can drop in",
                   [](json& l) {
                       // There is an exit, but just one collectible on the board for the two
                       // wanted, so the second would have to drop in.
                       l["properties"]["collectible_collect_marker"] = "0,1";
                       LayerData(l, "item_layer")[0] = kCollectible3;
                   }},
        TargetCase{"collectibles on the board and an exit",
                   kFive,
                   {"5,1,3"},
                   nullptr,
                   [](json& l) {
                       // Same board as the refused case above; the target wants one collectible,
                       // which the board already holds.
                       l["properties"]["collectible_collect_marker"] = "0,1";
                       LayerData(l, "item_layer")[0] = kCollectible3;
                   }},
        TargetCase{"gingerbread that is never baked", kFive, {"11,3"}, "none can be baked"},
        TargetCase{
            "a rainbow on a board four cells wide", {"####", "####", "####"}, {"10,1"}, "no five cells"},
        TargetCase{"a rainbow on a board five cells wide", kFive, {"10,1"}, nullptr},
        TargetCase{"breakers from a line of four, but no bomb on two rows",
                   {"#####", "#####"},
                   {"6,2", "7,1"},
                   "no two lines of three can cross"},
        TargetCase{"an X breaker needs a T, an L is not enough", {"###", "#--", "#--"}, {"8,1"}, "no T"},
        TargetCase{"a bomb breaker from an L", {"###", "#--", "#--"}, {"7,1"}, nullptr}));

} // namespace
