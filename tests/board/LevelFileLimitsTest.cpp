// Level files as a bad patch or a careless designer may write them: each is refused with one clear
// error, at a bounded cost, without crashing the reader.
#include "LevelFixture.hpp"

#include "board/LevelFileReader.hpp"
#include "board/LevelLoader.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace cw;
using namespace cw::test;
using nlohmann::json;

namespace {

// The fixture level's text with the first `"key": value` text replaced.
std::string WithValue(const json& level, const std::string& from, const std::string& to) {
    std::string text = level.dump();
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::string Nested(size_t depth) {
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

struct HostileCase {
    const char* name;
    std::string (*text)();
    const char* where;
    const char* message;
};

const HostileCase kHostile[] = {
    {"width nested 100000 deep",
     [] { return WithValue(LevelJson(3, 2), "\"width\":3", "\"width\":" + Nested(100000)); }, "",
     "nests lists and objects deeper than 32 levels"},
    {"a layer value nested 100000 deep",
     [] {
         json level = LevelJson(3, 2);
         LayerData(level, "item_layer")[2] = 424242;
         return WithValue(level, "424242", Nested(100000));
     },
     "", "nests lists and objects deeper than 32 levels"},
    {"width a shallow list",
     [] { return WithValue(LevelJson(3, 2), "\"width\":3", "\"width\":" + Nested(20)); }, "key \"width\"",
     "must be a whole number of cells, not a list of 1"},
    {"weights past the integer range",
     [] {
         json level = LevelJson(3, 2);
         level["properties"]["cookies_weight"] = "2147483647,2147483647,1,1,1,1";
         return level.dump();
     },
     "property \"cookies_weight\"", "entry 1 (\"2147483647\") is not a whole number from 0 to 1000000"},
    {"a weight of an unused colour past the bound",
     [] {
         json level = LevelJson(3, 2);
         level["properties"]["cookies_weight"] = "1,1,1000001,1,1,1";
         return level.dump();
     },
     "property \"cookies_weight\"", "entry 3 (\"1000001\") is not a whole number from 0 to 1000000"},
    {"gingerbread weight past the bound",
     [] {
         json level = LevelJson(3, 2);
         level["properties"]["gingerbread"] = "1,0,0,0,0,0";
         level["properties"]["gingerbread_weight"] = "99999999999,1,1,1,1,1";
         return level.dump();
     },
     "property \"gingerbread_weight\"", "entry 1 (\"99999999999\")"},
    {"a layer longer than the board",
     [] {
         json level = LevelJson(3, 2);
         LayerData(level, "waffle_layer") = std::vector<int>(5000, 77);
         return level.dump();
     },
     "layer \"waffle_layer\"", "has 5000 values; a 3 x 2 board needs 6"},
    {"more than a megabyte",
     [] { return WithValue(LevelJson(3, 2), "{", "{\"pad\":\"" + std::string(1 << 20, 'x') + "\","); }, "",
     "bytes; a level file is at most 1048576"},
};

TEST(LevelFileLimits, HostileTextIsRefusedWithOneErrorNamingTheLimit) {
    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.name);
        LevelLoader loader;
        EXPECT_FALSE(loader.LoadLevelText(c.text(), "hostile.json"));
        ASSERT_EQ(loader.Errors().size(), 1u) << loader.Errors().back().Text();
        EXPECT_EQ(loader.Errors()[0].where, c.where);
        EXPECT_NE(loader.Errors()[0].message.find(c.message), std::string::npos)
            << loader.Errors()[0].message;
    }
}

// A board claimed to be 1000 x 1000 with layers past the largest board: the size errors are all the
// checker reports, not every cell of every layer. (A whole 1000 x 1000 level is past the text limit.)
TEST(LevelFileLimits, AnOversizedBoardIsReportedOncePerLayer) {
    json level = LevelJson(3, 2);
    level["width"] = 1000;
    level["height"] = 1000;
    for (const char* layer : {"tile_layer", "waffle_layer", "item_layer", "cage_layer"})
        LayerData(level, layer) = std::vector<int>(40 * 40, 5);
    LevelLoader loader;
    EXPECT_FALSE(loader.LoadLevelText(level.dump(), "huge.json", {}, LevelLoader::Mode::CheckAll));
    EXPECT_TRUE(loader.Warnings().empty());
    ASSERT_EQ(loader.Errors().size(), 6u);
    EXPECT_EQ(loader.Errors()[0].Text(),
              "huge.json: key \"width\": is 1000; a board is 1 to 30 cells across");
    EXPECT_EQ(loader.Errors()[2].Text(),
              "huge.json: layer \"tile_layer\": has 1600 values; a board has at most 900 cells");
}

struct ColourCase {
    const char* flags;
    const char* weights;
    bool refused; // by the level tool; play only warns and cuts the cascades short
};

TEST(LevelFileLimits, TheLevelToolRefusesFewerThanThreeColoursInPlay) {
    const ColourCase cases[] = {
        {"1,0,0,0,0,0", "1,1,1,1,1,1", true},
        {"1,1,0,0,0,0", "1,1,1,1,1,1", true},
        {"1,1,1,0,0,0", "1,1,0,1,1,1", true}, // a colour that weighs nothing is not in play
        {"1,1,1,0,0,0", "1,1,1,0,0,0", false},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " / " + c.weights);
        json level = LevelJson(3, 2);
        level["properties"]["cookies"] = c.flags;
        level["properties"]["cookies_weight"] = c.weights;
        LevelLoader tool, play;
        EXPECT_EQ(tool.LoadLevelText(level.dump(), "few.json", {}, LevelLoader::Mode::CheckAll), !c.refused);
        EXPECT_TRUE(play.LoadLevelText(level.dump(), "few.json"));
        if (!c.refused) continue;
        ASSERT_EQ(tool.Errors().size(), 1u);
        EXPECT_EQ(tool.Errors()[0].where, "property \"cookies\"");
        EXPECT_NE(tool.Errors()[0].message.find("fewer than three"), std::string::npos);
        ASSERT_EQ(play.Warnings().size(), 1u);
        EXPECT_EQ(play.Warnings()[0].message, tool.Errors()[0].message);
    }
}

// Weights set past the file's bound still draw a colour of the level instead of overflowing the sum.
TEST(LevelFileLimits, TheWeightedChoiceBoundsEachWeight) {
    LevelLoader loader;
    ASSERT_TRUE(loader.LoadLevelText(LevelJson(3, 2).dump(), "fixture.json"));
    loader.cookieWeight = {INT32_MAX, INT32_MAX, 1};
    Random::Seed(5);
    for (int n = 0; n < 100; ++n) {
        const ITEM_TYPE t = loader.RandomCookie();
        ASSERT_NE(t, ITEM_TYPE::NONE);
    }
}

} // namespace
