/*
 * Checks how LevelLoader turns level text into layers, colours, targets and spawn settings, and
 * how it refuses text it cannot use. Tests built on LevelLoaderTest edit the fixture level, send
 * it through Load as text, then read the loader's public fields, Errors and Warnings. One loader
 * serves a whole test, so repeated loads also show whether old state leaks into a new one. Later
 * tests compare levels saved by Tiled, replay seeded colour draws, and read levels from resource
 * bundles by number.
 */
#include "LevelFixture.hpp"

#include "board/LevelAsset.hpp"
#include "board/LevelLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"
#include "support/AppTest.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace cw;
using namespace cw::test;
using nlohmann::json;

namespace {

class LevelLoaderTest : public ::testing::Test {
protected:
    // Dumps the level to text first, so a test covers parsing as well as the reading of values.
    // The name "fixture.json" is the file that errors from this helper must carry. Play mode, the
    // default, stops at the first error; CheckAll goes on collecting.
    bool Load(const json& level, LevelLoader::Mode mode = LevelLoader::Mode::Play) {
        return loader.LoadLevelText(level.dump(), "fixture.json", beside, mode);
    }

    LevelLoader loader;
    std::map<std::string, std::string> files; // what the level may read beside itself
    // Looks in files at the moment of the call, so a test can change or add a neighbouring file
    // between two loads. A name that is not in the map gives nullopt, which stands for a file that
    // cannot be read.
    LevelLoader::BesideReader beside = [this](std::string_view name) -> std::optional<std::string> {
        auto it = files.find(std::string(name));
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
};

// Gives each layer different contents, so that a layer read into the wrong field shows up. Cells
// run row by row: on this 3 x 2 board index 4 is row 1, column 1.
TEST_F(LevelLoaderTest, ReadsSizeLayersColoursTargetsAndStars) {
    json level = LevelJson(3, 2);
    LayerData(level, "tile_layer") = {kLight, kDark, kNoneTile, kPass, kLight, kDark};
    LayerData(level, "item_layer") = {kRandom, kRed, kBlue, 0, kRandomGingerbread, kCollectible3};
    LayerData(level, "waffle_layer") = {kWaffle1, 0, kWaffle3, 0, 0, 0};
    LayerData(level, "cage_layer") = {0, kCage, 0, 0, 0, 0};
    // LevelJson has no grass, freeze or fence layer, so these three calls add one of zeros before
    // the assignment replaces its data.
    LayerData(level, "grass_layer") = {0, 0, 0, 0, kGrass, 0};
    LayerData(level, "freeze_layer") = {0, 0, 0, 0, 0, kFreeze1};
    LayerData(level, "fence_layer") = {kFenceTop, 0, 0, 0, 0, kFenceLeft};
    ASSERT_TRUE(Load(level));
    EXPECT_TRUE(loader.IsPlayable());
    EXPECT_EQ(loader.column, 3);
    EXPECT_EQ(loader.row, 2);
    EXPECT_EQ(loader.moves, 20);
    using T = TILE_TYPE;
    EXPECT_EQ(loader.tileLayerData, (std::vector<T>{T::LIGHT_TILE, T::DARD_TILE, T::NONE, T::PASS_THROUGH,
                                                    T::LIGHT_TILE, T::DARD_TILE}));
    using I = ITEM_TYPE;
    // Colour numbers come from the piece names: red is colour 5 and blue is colour 1. The 0 in
    // cell 3 is an empty cell and reads as NONE, while the two random pieces keep their own values
    // and are not yet turned into a colour.
    EXPECT_EQ(loader.itemLayerData, (std::vector<I>{I::COOKIE_RAMDOM, I::COOKIE_5, I::COOKIE_1, I::NONE,
                                                    I::GINGERBREAD_RANDOM, I::COLLECTIBLE_3}));
    EXPECT_EQ(loader.waffleLayerData[0], WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(loader.waffleLayerData[2], WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(loader.cageLayerData[1], CAGE_TYPE::CAGE_1);
    EXPECT_EQ(loader.grassLayerData[4], Grass_TYPE::Grass);
    EXPECT_EQ(loader.freezeLayerData[5], FREEZE_TYPE::FREEZE_1);
    EXPECT_EQ(loader.fenceLayerData[0], FENCE_TYPE::Top);
    EXPECT_EQ(loader.fenceLayerData[5], FENCE_TYPE::Left);
    // The fixture's flags are "1,1,0,0,1,0"; the positions that hold a 1, counted from 1, are the
    // colours in play: 1, 2 and 5.
    EXPECT_EQ(loader.usingColors, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(loader.usingCookies, (std::vector<I>{I::COOKIE_1, I::COOKIE_2, I::COOKIE_5}));
    // From "2,10,5": kind 2, amount 10, colour 5. The empty text of target_2 is a valid way to say
    // there is no target, although leaving the property out is an error.
    EXPECT_EQ(loader.target1Type, TARGET_TYPE::COOKIE);
    EXPECT_EQ(loader.target1Amount, 10);
    EXPECT_EQ(loader.target1Color, 5);
    EXPECT_EQ(loader.target2Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader.score1Star, 100);
    EXPECT_EQ(loader.score3Star, 300);
}

// Target text is kind, amount and an optional colour. A kind outside 1 to 15 gives NONE but keeps
// the amount, so "16,10" still yields 10. Colour is read when there are exactly three parts:
// "2,5,1,9" has four and leaves it 0. A lone "7" has no amount and gives no target at all. Spaces
// around the numbers are ignored.
TEST_F(LevelLoaderTest, TargetsFromTheirText) {
    struct Case {
        const char* text;
        TARGET_TYPE type;
        int amount, color;
    } cases[] = {
        {"2,30,4", TARGET_TYPE::COOKIE, 30, 4}, {"2,30", TARGET_TYPE::COOKIE, 30, 0},
        {"", TARGET_TYPE::NONE, 0, 0},          {"16,10", TARGET_TYPE::NONE, 10, 0},
        {"0,10", TARGET_TYPE::NONE, 10, 0},     {"5,2,3", TARGET_TYPE::COLLECTIBLE, 2, 3},
        {"2,5,1,9", TARGET_TYPE::COOKIE, 5, 0}, {" 4 , 12 ", TARGET_TYPE::WAFFLE, 12, 0},
        {"15,3", TARGET_TYPE::Pollution, 3, 0}, {"7", TARGET_TYPE::NONE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json level = LevelJson();
        level["properties"]["target_2"] = c.text;
        // The same loader reads all the cases, so a colour or amount left from the case before
        // would fail the next one, as with "2,30" after "2,30,4".
        ASSERT_TRUE(Load(level));
        EXPECT_EQ(loader.target2Type, c.type);
        EXPECT_EQ(loader.target2Amount, c.amount);
        EXPECT_EQ(loader.target2Color, c.color);
    }
}

// Weights are matched by position among all six colours, and then those of unused colours are
// dropped. Flags "1,0,1,1,0,1" with weights "1,5,1,2,9,1" leave colours 1, 3, 4, 6 with weights 1,
// 1, 2, 1; the 5 and 9 vanish. The gingerbread lists follow the same rule, while box_cookies has
// flags alone.
TEST_F(LevelLoaderTest, ColoursInPlayTakeTheWeightAtTheirPosition) {
    json level = LevelJson();
    level["properties"]["cookies"] = "1,0,1,1,0,1";
    level["properties"]["cookies_weight"] = "1,5,1,2,9,1";
    level["properties"]["box_cookies"] = "0,1,0,0,0,1";
    level["properties"]["gingerbread"] = "0,0,0,1,1,0";
    level["properties"]["gingerbread_weight"] = "7,7,7,3,4,7";
    ASSERT_TRUE(Load(level));
    using I = ITEM_TYPE;
    EXPECT_EQ(loader.usingColors, (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(loader.cookieWeight, (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(loader.usingCookies, (std::vector<I>{I::COOKIE_1, I::COOKIE_3, I::COOKIE_4, I::COOKIE_6}));
    EXPECT_EQ(loader.boxUsingCookies, (std::vector<I>{I::COOKIE_2, I::COOKIE_6}));
    EXPECT_EQ(loader.usingGingerbreads, (std::vector<I>{I::GINGERBREAD_4, I::GINGERBREAD_5}));
    EXPECT_EQ(loader.gingerbreadWeight, (std::vector<int>{3, 4}));
}

TEST_F(LevelLoaderTest, OptionalNumbersAndMarkers) {
    // Four columns and two rows make cell 7 the last one on the board. On the default 3 x 2 board
    // the cell marker "7" would be out of range and the load refused.
    json level = LevelJson(4, 2);
    auto& p = level["properties"];
    p["gingerbread_max_on_board"] = "3";
    // Set as a JSON number where its neighbours are text: the loader has to accept both forms.
    p["max_pest"] = 2;
    // The empty entry between the commas is skipped, not read as 0, so the list has two markers. A
    // wholly empty text gives an empty list, or 0 for a single number, as the two properties set
    // to "" below show.
    p["gingerbread_generate_marker"] = "0,,3";
    p["collectible_collect_marker"] = "1,2";
    p["collectible_collect_node_marker"] = "7";
    p["collectible_generate_marker"] = "";
    p["collectible_max_on_board"] = "";
    p["marshmallow_more_than_target"] = "4";
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(loader.maxGingerbread, 3);
    EXPECT_EQ(loader.maxPest, 2);
    EXPECT_EQ(loader.gingerbreadMarkers, (std::vector<int>{0, 3}));
    EXPECT_EQ(loader.collectibleCollectColumnMarkers, (std::vector<int>{1, 2}));
    EXPECT_EQ(loader.collectibleCollectNodeMarkers, (std::vector<int>{7}));
    EXPECT_TRUE(loader.collectibleGenerateMarkers.empty());
    EXPECT_EQ(loader.collectibleMaxOnBoard, 0);
    EXPECT_EQ(loader.marshmallowMoreThanTarget, 4);
}

TEST_F(LevelLoaderTest, LayerValuesAreGlobalIdsOfTheTileset) {
    json level = LevelJson();
    LayerData(level, "item_layer") = {0, 7, kLight, kRandom, kRed, kRed};
    LayerData(level, "item_layer")[5] = 0;
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(loader.itemLayerData[0], ITEM_TYPE::NONE);
    EXPECT_EQ(loader.TileName(7), "blue"); // id 7 is tile "6"
    EXPECT_EQ(loader.itemLayerData[1], ITEM_TYPE::COOKIE_1);
    // A tile the layer does not know is nothing there; the designer hears of it.
    EXPECT_EQ(loader.itemLayerData[2], ITEM_TYPE::NONE);
    // The fixture has three colours in play and so earns no warning for too few; the one here
    // comes from kLight in the item layer. That id is in the tileset, which makes it a warning. An
    // id missing from the tileset is an error instead.
    ASSERT_EQ(loader.Warnings().size(), 1u);
    EXPECT_EQ(loader.Warnings()[0].cell, 2);
    // These conversions rely on the tileset kept from the load above. Each goes by its own kind of
    // tile, so a valid id of another kind, such as kRed asked for as a fence, is NONE.
    EXPECT_EQ(loader.DataToTileType(kDark), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(loader.DataToWaffleType(kWaffle3), WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(loader.DataToItemType(kRedRowBreaker), ITEM_TYPE::COOKIE_5_ROW_BREAKER);
    EXPECT_EQ(loader.DataToCageType(kCage), CAGE_TYPE::CAGE_1);
    EXPECT_EQ(loader.DataToGrassType(kGrass), Grass_TYPE::Grass);
    EXPECT_EQ(loader.DataToFreezeType(kFreeze1), FREEZE_TYPE::FREEZE_1);
    EXPECT_EQ(loader.DataToFenceType(kFenceLeft), FENCE_TYPE::Left);
    EXPECT_EQ(loader.DataToFenceType(kRed), FENCE_TYPE::NONE);
    // Zero, a negative number and an id past the 21 fixture tiles must give NONE quietly instead
    // of failing the lookup.
    for (int64_t key : {0, -3, 999})
        EXPECT_EQ(loader.DataToItemType(key), ITEM_TYPE::NONE) << key;
}

TEST_F(LevelLoaderTest, TargetNumbersOutsideTheEnumerationAreNone) {
    // Runs one step and more past both ends of the valid range 1 to 15, because the number is cast
    // to the enumeration and a value outside it must not get through. No level is loaded: the
    // conversion is static.
    for (int n = -1; n <= 17; ++n)
        EXPECT_EQ(LevelLoader::DataToTargetType(n),
                  n >= 1 && n <= 15 ? static_cast<TARGET_TYPE>(n) : TARGET_TYPE::NONE)
            << n;
}

TEST_F(LevelLoaderTest, FreezeGrassAndFenceLayersMayBeMissing) {
    json level = LevelJson();
    ASSERT_TRUE(Load(level));
    // A missing optional layer leaves its vector empty; it is not filled with NONE. Code that
    // reads these three layers must check for an empty vector before indexing by cell.
    EXPECT_TRUE(loader.freezeLayerData.empty());
    EXPECT_TRUE(loader.fenceLayerData.empty());
    EXPECT_TRUE(loader.grassLayerData.empty());
    LayerData(level, "fence_layer") = json::array(); // an empty layer is an absent one
    EXPECT_TRUE(Load(level));
}

// Fills fields that the second level does not mention, so whatever survives must have come from
// the first load. The second board is also smaller, four cells against six, which would expose
// layers that are appended to and not replaced.
TEST_F(LevelLoaderTest, ASecondLoadKeepsNothingOfTheFirst) {
    json first = LevelJson(3, 2);
    LayerData(first, "freeze_layer") = {kFreeze1, 0, 0, 0, 0, 0};
    first["properties"]["gingerbread"] = "1,0,0,0,0,0";
    // Weights are needed once a gingerbread flag is set; without them the first load would be
    // refused and the test would prove nothing.
    first["properties"]["gingerbread_weight"] = "1,1,1,1,1,1";
    first["properties"]["gingerbread_generate_marker"] = "1";
    first["properties"]["collectible_collect_marker"] = "2";
    first["properties"]["max_pest"] = "3";
    first["properties"]["target_4"] = "9,4";
    ASSERT_TRUE(Load(first));
    json second = LevelJson(2, 2);
    // A single colour is enough for a Play load, which answers fewer than three with a warning.
    // CheckAll would refuse this level.
    second["properties"]["cookies"] = "0,0,1,0,0,0";
    ASSERT_TRUE(Load(second));
    EXPECT_EQ(loader.tileLayerData.size(), 4u);
    EXPECT_TRUE(loader.freezeLayerData.empty());
    EXPECT_TRUE(loader.usingGingerbreads.empty());
    EXPECT_TRUE(loader.gingerbreadMarkers.empty());
    EXPECT_TRUE(loader.collectibleCollectColumnMarkers.empty());
    EXPECT_EQ(loader.usingColors, (std::vector<int>{3}));
    EXPECT_EQ(loader.maxPest, 0);
    EXPECT_EQ(loader.target4Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader.target4Amount, 0);
}

// Clear resets the layers, colour lists, tileset names, targets and spawn limits, but leaves
// column, row, moves and the star scores from the last load. After it, column times row no longer
// matches the size of the layers, so those numbers alone do not show that a level is present.
TEST_F(LevelLoaderTest, ClearEmptiesListsButKeepsSizeMovesAndStars) {
    json level = LevelJson();
    level["properties"]["max_pest"] = "3";
    level["properties"]["collectible_max_on_board"] = "2";
    ASSERT_TRUE(Load(level));
    loader.Clear();
    EXPECT_TRUE(loader.tileLayerData.empty());
    EXPECT_TRUE(loader.itemLayerData.empty());
    EXPECT_TRUE(loader.usingColors.empty());
    EXPECT_FALSE(loader.TileName(kLight).has_value());
    EXPECT_EQ(loader.maxPest, 0);
    EXPECT_EQ(loader.collectibleMaxOnBoard, 0);
    EXPECT_EQ(loader.target1Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader.target1Amount, 0);
    EXPECT_EQ(loader.target1Color, 0);
    EXPECT_EQ(loader.column, 3);
    EXPECT_EQ(loader.row, 2);
    EXPECT_EQ(loader.moves, 20);
    EXPECT_EQ(loader.score2Star, 200);
}

// --- malformed levels: one clear error naming the file, the key or layer and the cell

struct Malformed {
    const char* name;
    // Breaks a fresh copy of the fixture level in one way; the load that follows must report that
    // one problem.
    std::function<void(json&)> change;
    // The key, property, layer or tileset the error must name, compared in full.
    const char* where;
    // Index of the faulty cell, or -1 when the error is about a whole layer, key or property.
    int cell;
    // A part of the expected message. It is searched for, so the rest of the wording may change
    // without breaking the case.
    const char* message;
};

// Entries that erase or copy a layer by number depend on the order in LevelJson: 0 tile, 1 waffle,
// 2 item, 3 cage. Counts and ranges in the messages depend on the 3 x 2 size the test uses, such
// as columns 0 to 2 and cells 0 to 5. The case with all weights zero sets them to 0 for colours 1,
// 2 and 5, the ones the fixture has in play.
const Malformed kMalformed[] = {
    {"no width", [](json& l) { l.erase("width"); }, "key \"width\"", -1, "is missing"},
    {"width as text", [](json& l) { l["width"] = "3"; }, "key \"width\"", -1, "must be a whole number"},
    {"zero height", [](json& l) { l["height"] = 0; }, "key \"height\"", -1, "is 0; a board is 1 to 30"},
    {"no tilesets", [](json& l) { l.erase("tilesets"); }, "key \"tilesets\"", -1, "is missing"},
    {"empty tilesets", [](json& l) { l["tilesets"] = json::array(); }, "key \"tilesets\"", -1, "first entry"},
    {"tileset without tiles", [](json& l) { l["tilesets"][0].erase("tiles"); }, "tileset", -1,
     "has no \"tiles\""},
    {"missing external tileset",
     [](json& l) {
         // The test that runs this table puts nothing in files, so the reader finds no such
         // tileset.
         l["tilesets"][0] = {{"firstgid", 1}, {"source", "gone.tsj"}};
     },
     "tileset \"gone.tsj\"", -1, "cannot be read beside the level"},
    {"no layers", [](json& l) { l.erase("layers"); }, "key \"layers\"", -1, "is missing"},
    {"no item layer", [](json& l) { l["layers"].erase(2); }, "layer \"item_layer\"", -1, "is missing"},
    {"no cage layer", [](json& l) { l["layers"].erase(3); }, "layer \"cage_layer\"", -1, "is missing"},
    {"short tile layer", [](json& l) { LayerData(l, "tile_layer").erase(5); }, "layer \"tile_layer\"", -1,
     "has 5 values; a 3 x 2 board needs 6"},
    {"long freeze layer", [](json& l) { LayerData(l, "freeze_layer") = std::vector<int>(7, 0); },
     "layer \"freeze_layer\"", -1, "has 7 values"},
    {"doubled waffle layer", [](json& l) { l["layers"].push_back(l["layers"][1]); }, "layer \"waffle_layer\"",
     -1, "appears 2 times"},
    {"unknown tile id", [](json& l) { LayerData(l, "item_layer")[4] = 99; }, "layer \"item_layer\"", 4,
     "tile id 99 is not in the tileset"},
    {"negative tile id", [](json& l) { LayerData(l, "cage_layer")[1] = -1; }, "layer \"cage_layer\"", 1,
     "value -1 is not a tile id"},
    {"tile id as text", [](json& l) { LayerData(l, "tile_layer")[2] = "2"; }, "layer \"tile_layer\"", 2,
     "is not a tile id"},
    {"encoded layer", [](json& l) { LayerData(l, "item_layer") = "AQAAAA=="; }, "layer \"item_layer\"", -1,
     "has encoded data"},
    {"no playable tile", [](json& l) { LayerData(l, "tile_layer") = std::vector<int>(6, kNoneTile); },
     "layer \"tile_layer\"", -1, "has no light or dark tile"},
    {"no properties", [](json& l) { l.erase("properties"); }, "key \"properties\"", -1, "is missing"},
    {"no moves", [](json& l) { l["properties"].erase("moves"); }, "property \"moves\"", -1, "is missing"},
    {"moves in words", [](json& l) { l["properties"]["moves"] = "twenty"; }, "property \"moves\"", -1,
     "\"twenty\" is not a whole number"},
    {"moves as a flag", [](json& l) { l["properties"]["moves"] = true; }, "property \"moves\"", -1,
     "must be text or a number, not boolean"},
    {"no moves at all", [](json& l) { l["properties"]["moves"] = "0"; }, "property \"moves\"", -1,
     "must be at least 1"},
    {"no target 3", [](json& l) { l["properties"].erase("target_3"); }, "property \"target_3\"", -1,
     "is missing"},
    {"target amount in words", [](json& l) { l["properties"]["target_1"] = "2,ten,5"; },
     "property \"target_1\"", -1, "amount \"ten\""},
    {"star score in exponent", [](json& l) { l["properties"]["score_2_star"] = "1e3"; },
     "property \"score_2_star\"", -1, "\"1e3\" is not a whole number"},
    {"no cookies", [](json& l) { l["properties"].erase("cookies"); }, "property \"cookies\"", -1,
     "is missing"},
    {"three flags", [](json& l) { l["properties"]["cookies"] = "1,1,1"; }, "property \"cookies\"", -1,
     "has 3 flags"},
    {"flag in words", [](json& l) { l["properties"]["cookies"] = "1,one,1,0,0,0"; }, "property \"cookies\"",
     -1, "entry 2 (\"one\")"},
    {"weights shorter than flags", [](json& l) { l["properties"]["cookies_weight"] = "1,1,1"; },
     "property \"cookies_weight\"", -1, "has 3 weights for 6 flags"},
    {"weight of an unused colour in words",
     [](json& l) { l["properties"]["cookies_weight"] = "1,1,x,1,1,1"; }, "property \"cookies_weight\"", -1,
     "entry 3 (\"x\")"},
    {"no colour in play", [](json& l) { l["properties"]["cookies"] = "0,0,0,0,0,0"; }, "property \"cookies\"",
     -1, "puts no colour in play"},
    {"every colour weighs nothing", [](json& l) { l["properties"]["cookies_weight"] = "0,0,1,1,0,1"; },
     "property \"cookies_weight\"", -1, "weight 0"},
    {"empty box cookies", [](json& l) { l["properties"]["box_cookies"] = ""; }, "property \"box_cookies\"",
     -1, "is empty"},
    {"gingerbread without weights", [](json& l) { l["properties"]["gingerbread"] = "1,0,0,0,0,0"; },
     "property \"gingerbread_weight\"", -1, "is needed"},
    {"exit column off the board", [](json& l) { l["properties"]["collectible_collect_marker"] = "1,3"; },
     "property \"collectible_collect_marker\"", -1, "column 3 is outside the board (0 to 2)"},
    {"exit cell off the board", [](json& l) { l["properties"]["collectible_collect_node_marker"] = "6"; },
     "property \"collectible_collect_node_marker\"", -1, "cell 6 is outside the board (0 to 5)"},
};

TEST_F(LevelLoaderTest, AMalformedLevelIsRefusedWithOneClearError) {
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.name);
        json level = LevelJson(3, 2);
        m.change(level);
        // Made inside the loop, so the count below covers this case's load alone.
        LogCapture log;
        EXPECT_FALSE(Load(level));
        EXPECT_FALSE(loader.IsPlayable());
        // Exactly one error, even where the damage could cause others further on: a Play load
        // stops at the first. It also shows that the errors of the previous case were cleared.
        ASSERT_EQ(loader.Errors().size(), 1u);
        const LevelError& e = loader.Errors()[0];
        EXPECT_EQ(e.file, "fixture.json");
        EXPECT_EQ(e.where, m.where);
        EXPECT_EQ(e.cell, m.cell);
        EXPECT_NE(e.message.find(m.message), std::string::npos) << e.message;
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // The log gets the same text as the stored error, behind the loader's tag, so both places
        // tell the designer the same thing.
        EXPECT_EQ(log.Entries()[0].message, "[LevelLoader] " + e.Text());
    }
}

TEST_F(LevelLoaderTest, TextThatIsNoLevelIsRefused) {
    // Three of these are not valid JSON: the empty text, the lone brace and the trailing comma.
    // The list and the string parse well but are not an object, so the root type has to be checked
    // before a key is looked up.
    for (const char* text : {"", "{", "[1, 2]", "\"level\"", "{\"width\": 3,}"}) {
        SCOPED_TRACE(text);
        // Calls the loader directly, since Load takes a json value and could not pass on broken
        // text.
        EXPECT_FALSE(loader.LoadLevelText(text, "bad.json"));
        ASSERT_EQ(loader.Errors().size(), 1u);
        EXPECT_EQ(loader.Errors()[0].file, "bad.json");
    }
}

TEST_F(LevelLoaderTest, ErrorTextNamesFileLayerAndCell) {
    json level = LevelJson(3, 2);
    // Cell 4 on a board three columns wide is row 4 / 3 = 1 and column 4 % 3 = 1, both counted
    // from 0.
    LayerData(level, "item_layer")[4] = 99;
    Load(level);
    EXPECT_EQ(
        loader.Errors().at(0).Text(),
        "fixture.json: layer \"item_layer\", cell 4 (row 1, column 1): tile id 99 is not in the tileset");
}

// Shows the order in which a Play load fills the fields: tile, waffle, item and cage layers, then
// properties. Item cells 0 to 3 are stored before the bad id in cell 4, so the vector holds four
// entries. The cage layer and the colours are not reached, and the bad moves value goes unnoticed.
// After a refused load the fields are therefore partly filled.
TEST_F(LevelLoaderTest, PlayStopsAtTheFirstProblemAndKeepsWhatCameBefore) {
    json level = LevelJson(3, 2);
    LayerData(level, "item_layer")[4] = 99;
    level["properties"]["moves"] = "x";
    EXPECT_FALSE(Load(level));
    EXPECT_EQ(loader.tileLayerData.size(), 6u);
    EXPECT_EQ(loader.waffleLayerData.size(), 6u);
    EXPECT_EQ(loader.itemLayerData.size(), 4u);
    EXPECT_TRUE(loader.cageLayerData.empty());
    EXPECT_TRUE(loader.usingColors.empty());
}

// CheckAll goes on past a bad cell, a bad layer and a bad property. Errors come in reading order:
// layers before properties, cells by index, and the colour weights before moves, whatever order
// the test set them in.
TEST_F(LevelLoaderTest, CheckingFindsEveryProblem) {
    json level = LevelJson(3, 2);
    LayerData(level, "item_layer")[1] = 99;
    LayerData(level, "item_layer")[5] = 98;
    level["properties"]["moves"] = "x";
    level["properties"]["cookies_weight"] = "1";
    EXPECT_FALSE(Load(level, LevelLoader::Mode::CheckAll));
    ASSERT_EQ(loader.Errors().size(), 4u);
    EXPECT_EQ(loader.Errors()[0].cell, 1);
    EXPECT_EQ(loader.Errors()[1].cell, 5);
    EXPECT_EQ(loader.Errors()[2].where, "property \"cookies_weight\"");
    EXPECT_EQ(loader.Errors()[3].where, "property \"moves\"");
}

// --- fixed pieces that already make a line

TEST_F(LevelLoaderTest, FixedPiecesInALineOfThreeAreRefused) {
    struct Case {
        const char* name;
        // An empty freeze list means no freeze layer, and an empty tiles list keeps the fixture's
        // all-light board. If given, they need nine entries, like items.
        std::vector<int> items, freeze, tiles;
        bool refused;
        // The cell the error must point to, which is the first one of the line: the column through
        // cells 1, 4 and 7 reports 1, and the middle row reports 3. It is not read for accepted
        // boards.
        int cell;
    } cases[] = {
        {"row of reds", {kRed, kRed, kRed, 0, 0, 0, 0, 0, 0}, {}, {}, true, 0},
        {"column of reds", {0, kBlue, 0, 0, kBlue, 0, 0, kBlue, 0}, {}, {}, true, 1},
        {"gingerbread lines up with its colour",
         {0, 0, 0, kRed, kRedGingerbread, kRedRowBreaker, 0, 0, 0},
         {},
         {},
         true,
         3},
        {"random pieces never count", {kRandom, kRandom, kRandom, 0, 0, 0, 0, 0, 0}, {}, {}, false, -1},
        {"two colours", {kRed, kBlue, kRed, 0, 0, 0, 0, 0, 0}, {}, {}, false, -1},
        {"a frozen piece does not match",
         {kRed, kRed, kRed, 0, 0, 0, 0, 0, 0},
         {0, kFreeze1, 0, 0, 0, 0, 0, 0, 0},
         {},
         false,
         -1},
        {"a hole breaks the line",
         {kRed, kRed, kRed, 0, 0, 0, 0, 0, 0},
         {},
         {kLight, kPass, kLight, kLight, kLight, kLight, kLight, kLight, kLight},
         false,
         -1},
        {"collectibles keep out of lines",
         {kCollectible3, kCollectible3, kCollectible3, 0, 0, 0, 0, 0, 0},
         {},
         {},
         false,
         -1},
        {"two reds and a marshmallow", {kRed, kRed, kMarshmallow, 0, 0, 0, 0, 0, 0}, {}, {}, false, -1},
    };
    // A match depends on colour, not on the kind of piece: plain red, red gingerbread and a red
    // row breaker make a line. Random pieces have no colour until they are drawn, so three side by
    // side are accepted. A frozen piece or a cell that is not a normal tile splits the line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json level = LevelJson(3, 3);
        LayerData(level, "item_layer") = c.items;
        if (!c.freeze.empty()) LayerData(level, "freeze_layer") = c.freeze;
        if (!c.tiles.empty()) LayerData(level, "tile_layer") = c.tiles;
        EXPECT_EQ(Load(level), !c.refused);
        // Accepted boards have no error to look at, so the case ends here.
        if (!c.refused) continue;
        ASSERT_EQ(loader.Errors().size(), 1u);
        EXPECT_EQ(loader.Errors()[0].where, "layer \"item_layer\"");
        EXPECT_EQ(loader.Errors()[0].cell, c.cell);
        EXPECT_NE(loader.Errors()[0].message.find("already make a line"), std::string::npos);
    }
}

// --- what current Tiled writes

TEST_F(LevelLoaderTest, ReadsTheArrayFormsWithAnExternalTilesetAndFlippedTiles) {
    json level = LevelJson(3, 2);
    json tiles = json::array();
    // The keys of a JSON object are sorted as text, "0", "1", "10", "11" and so on, so the array
    // built here is not in numeric order. Position 2 holds tile 10. The loader must go by the "id"
    // field and not by the position, or red and blue would come out as other tiles.
    for (auto& [id, tile] : level["tilesets"][0]["tiles"].items())
        tiles.push_back(
            {{"id", std::stoi(id)}, {"image", tile["image"]}, {"imagewidth", 96}, {"imageheight", 96}});
    // An external tileset holds no first global id; that stays in the level, next to "source". The
    // name with "../" has to reach the reader as written, since files is searched for that exact
    // text.
    files["../board.tsj"] = json{{"name", "board"}, {"tiles", tiles}, {"type", "tileset"}}.dump();
    level["tilesets"] = json::array({{{"firstgid", 1}, {"source", "../board.tsj"}}});
    json properties = json::array();
    for (auto& [name, value] : level["properties"].items())
        properties.push_back({{"name", name}, {"type", "string"}, {"value", value}});
    properties.push_back({{"name", "max_pest"}, {"type", "int"}, {"value", 4}});
    // A float is accepted where a whole number is needed as long as it has no fraction: 2.0
    // becomes 2.
    properties.push_back({{"name", "collectible_max_on_board"}, {"type", "float"}, {"value", 2.0}});
    level["properties"] = properties;
    // Horizontal, vertical and diagonal flip flags on three cells.
    LayerData(level, "item_layer") = {kRed, 0x80000000u | kBlue, 0x40000000u | kRed, 0x20000000u | kBlue, 0,
                                      0};
    ASSERT_TRUE(Load(level)) << loader.Errors().at(0).Text();
    using I = ITEM_TYPE;
    // The top bits must be masked off before the lookup. 0x80000000 | 7 is 2147483655, which is no
    // tile, but without its flag it is 7 again, which is blue, COOKIE_1. The value also does not
    // fit a signed 32-bit int, so it has to be read into a wider or unsigned type.
    EXPECT_EQ(loader.itemLayerData,
              (std::vector<I>{I::COOKIE_5, I::COOKIE_1, I::COOKIE_5, I::COOKIE_1, I::NONE, I::NONE}));
    EXPECT_EQ(loader.maxPest, 4);
    EXPECT_EQ(loader.collectibleMaxOnBoard, 2);
    EXPECT_EQ(loader.moves, 20);
}

// The same texts are read again in one process (many games of one level): what is read follows the
// texts, and a changed tileset beside an unchanged level counts.
TEST_F(LevelLoaderTest, ALevelReadAgainFollowsItsTextAndTheTilesetBesideIt) {
    json level = LevelJson(3, 2);
    json tiles = level["tilesets"][0]["tiles"];
    level["tilesets"] = json::array({{{"firstgid", 1}, {"source", "board.tsj"}}});
    LayerData(level, "item_layer") = {kRed, kBlue, kRed, kBlue, 0, 0};
    using I = ITEM_TYPE;
    const std::vector<I> asWritten{I::COOKIE_5, I::COOKIE_1, I::COOKIE_5, I::COOKIE_1, I::NONE, I::NONE};
    files["board.tsj"] = json{{"tiles", tiles}}.dump();
    // Reads the same pair of texts twice, so that a result kept from the first pass must equal a
    // fresh one.
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(Load(level)) << loader.Errors().at(0).Text();
        EXPECT_EQ(loader.itemLayerData, asWritten);
    }
    // Local ids are the global ids less one, so this exchanges tiles "5" and "6", red and blue.
    // The level text does not change at all; a result remembered by that text alone would still
    // give the old pieces.
    std::swap(tiles[std::to_string(kRed - 1)], tiles[std::to_string(kBlue - 1)]);
    files["board.tsj"] = json{{"tiles", tiles}}.dump();
    ASSERT_TRUE(Load(level)) << loader.Errors().at(0).Text();
    EXPECT_EQ(loader.itemLayerData,
              (std::vector<I>{I::COOKIE_1, I::COOKIE_5, I::COOKIE_1, I::COOKIE_5, I::NONE, I::NONE}));
    files["board.tsj"] = "{ cut off";
    // The broken tileset is also read twice. Neither the good result from before nor the first
    // failure may turn the second attempt into a success or drop its error.
    for (int time = 0; time < 2; ++time) {
        EXPECT_FALSE(Load(level));
        ASSERT_EQ(loader.Errors().size(), 1u);
        EXPECT_NE(loader.Errors()[0].Text().find("is not JSON text"), std::string::npos) << loader.Errors()[0].Text();
    }
}

TEST_F(LevelLoaderTest, FirstGlobalIdOfTheTilesetIsHonoured) {
    json level = LevelJson(3, 2);
    // Local tile 0 now has global id 11, so the Gid constants are ten too low: red is written as
    // 16, and 16 - 11 = 5 is its local id. The waffle and cage layers need no change, because 0
    // means an empty cell whatever the first id is.
    level["tilesets"][0]["firstgid"] = 11;
    LayerData(level, "tile_layer") = std::vector<int>(6, kLight + 10);
    LayerData(level, "item_layer") = {kRed + 10, 0, 0, 0, 0, kBlue + 10};
    ASSERT_TRUE(Load(level));
    EXPECT_EQ(loader.itemLayerData[0], ITEM_TYPE::COOKIE_5);
    EXPECT_EQ(loader.itemLayerData[5], ITEM_TYPE::COOKIE_1);
    LayerData(level, "item_layer")[1] = kRed; // below firstgid: not in the tileset
    EXPECT_FALSE(Load(level));
    EXPECT_EQ(loader.Errors().at(0).cell, 1);
}

TEST_F(LevelLoaderTest, AnXmlTilesetIsNamedAsSuch) {
    json level = LevelJson();
    // The file is there and can be read, so the error must come from its format and not from a
    // failed read.
    files["board.tsx"] = "<?xml version=\"1.0\"?><tileset/>";
    level["tilesets"][0] = {{"firstgid", 1}, {"source", "board.tsx"}};
    EXPECT_FALSE(Load(level));
    EXPECT_NE(loader.Errors().at(0).message.find("XML tileset"), std::string::npos);
}

// Everything a load fills, to compare two loads.
json Definition(const LevelLoader& l) {
    // Takes a vector of any of the layer or piece enumerations and gives plain numbers, which
    // makes a failed comparison readable.
    auto ints = [](const auto& v) {
        std::vector<int> out;
        for (auto e : v)
            out.push_back(static_cast<int>(e));
        return out;
    };
    // Two loads count as equal when these values match. A field added to the loader must be added
    // here too, or a difference in it goes unseen. File name, errors and warnings are left out on
    // purpose of the comparison, as they belong to the single load.
    return json{
        {"size", {l.column, l.row, l.moves}},
        {"layers",
         {ints(l.tileLayerData), ints(l.grassLayerData), ints(l.waffleLayerData), ints(l.itemLayerData),
          ints(l.freezeLayerData), ints(l.cageLayerData), ints(l.fenceLayerData)}},
        {"colours",
         {ints(l.usingCookies), ints(l.boxUsingCookies), l.usingColors, l.cookieWeight,
          ints(l.usingGingerbreads), l.gingerbreadWeight}},
        {"targets",
         {static_cast<int>(l.target1Type), l.target1Amount, l.target1Color, static_cast<int>(l.target2Type),
          l.target2Amount, l.target2Color, static_cast<int>(l.target3Type), l.target3Amount, l.target3Color,
          static_cast<int>(l.target4Type), l.target4Amount, l.target4Color}},
        {"stars", {l.score1Star, l.score2Star, l.score3Star}},
        {"spawns",
         {l.gingerbreadMarkers, l.maxGingerbread, l.maxPest, l.collectibleCollectColumnMarkers,
          l.collectibleCollectNodeMarkers, l.collectibleGenerateMarkers, l.collectibleMaxOnBoard,
          l.marshmallowMoreThanTarget}}};
}

std::optional<std::string> ReadFixture(const std::string& relative) {
    // Opened in binary mode so the text reaches the loader byte for byte, without line-ending
    // conversion. The directory is a string literal set by the build, joined to "/tiled/" by the
    // compiler.
    std::ifstream in(std::string(CRUMBWISE_FIXTURE_DIR "/tiled/") + relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixtures were saved by Tiled 1.8.2 from the level beside them (see tests/fixtures/tiled).
TEST(TiledLevels, ALevelSavedByTiledLoadsUnchanged) {
    // Names are resolved from the folder of the level, so a tileset path written relative to the
    // level, even one that goes up a folder, leads to the right file.
    auto beside = [](std::string_view name) { return ReadFixture("Level_50/" + std::string(name)); };
    for (const char* level : {"3", "old"}) {
        SCOPED_TRACE(level);
        LevelLoader ours, tiled;
        ASSERT_TRUE(
            ours.LoadLevelText(*ReadFixture(std::string("Level_50/") + level + ".json"), "ours", beside));
        auto saved = ReadFixture(std::string("Level_50/") + level + "_saved.json");
        ASSERT_TRUE(saved.has_value());
        ASSERT_TRUE(tiled.LoadLevelText(*saved, "tiled", beside)) << tiled.Errors().at(0).Text();
        // Compares the results and not the texts: Tiled writes other JSON for the same level, and
        // what must agree is the definition read from it.
        EXPECT_EQ(Definition(tiled), Definition(ours));
        EXPECT_TRUE(tiled.Warnings().empty());
    }
}

// --- weighted colours

class RandomColours : public LevelLoaderTest {
protected:
    // Loads the default level with the given six flags and six weights. A fatal assertion needs a
    // function that returns void, and it ends this helper, not the test that called it.
    void UseColours(const char* flags, const char* weights) {
        json level = LevelJson();
        level["properties"]["cookies"] = flags;
        level["properties"]["cookies_weight"] = weights;
        ASSERT_TRUE(Load(level));
    }
};

TEST_F(RandomColours, EachDrawPicksFromTheListThatRepeatsEveryColourByItsWeight) {
    UseColours("1,0,1,1,0,1", "2,9,0,3,9,1"); // in play: blue 2, orange 0, purple 3, yellow 1
    using I = ITEM_TYPE;
    // The weights of the colours in play laid out as a list: colour 1 twice, colour 4 three times,
    // colour 6 once, 2 + 3 + 1 = 6 entries. Colour 3 is in play but weighs 0, so it takes no
    // place.
    const std::vector<I> expanded = {I::COOKIE_1, I::COOKIE_1, I::COOKIE_4,
                                     I::COOKIE_4, I::COOKIE_4, I::COOKIE_6};
    // Records 200 raw draws, then seeds again with the same number so the loader sees the same
    // sequence. This fixes how RandomCookie works: one Range call per cookie over the total
    // weight, counted in colour order. An extra draw or another order would keep the odds but
    // break the match, and change what a seeded game deals.
    Random::Seed(77);
    std::vector<int> draws;
    for (int n = 0; n < 200; ++n)
        draws.push_back(Random::Range(0, static_cast<int>(expanded.size())));
    Random::Seed(77);
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(loader.RandomCookie(), expanded[static_cast<size_t>(draws[n])]) << n;
    // From here the values are checked against the possible colours, not replayed. RandomColor
    // gives the colour number, where RandomCookie gives the piece.
    Random::Seed(78);
    for (int n = 0; n < 200; ++n) {
        const int c = loader.RandomColor();
        ASSERT_TRUE(c == 1 || c == 4 || c == 6) << c; // orange weighs 0
    }
}

TEST_F(RandomColours, GingerbreadUsesItsOwnWeights) {
    json level = LevelJson();
    // Colours 2 and 6 are flagged with weights 1 and 0, so 2 is the sole possible result. The
    // fives belong to colours that are not flagged and must not enter the sum.
    level["properties"]["gingerbread"] = "0,1,0,0,0,1";
    level["properties"]["gingerbread_weight"] = "5,1,5,5,5,0";
    ASSERT_TRUE(Load(level));
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(loader.RandomGingerbread(), ITEM_TYPE::GINGERBREAD_2);
}

TEST_F(RandomColours, WithNoColourEveryRequestIsAnError) {
    // Nothing has been loaded into this one, so its lists are empty and the total weight is 0. The
    // three calls must return NONE or 0 and log one error apiece, without drawing from an empty
    // range.
    LevelLoader empty;
    LogCapture log;
    EXPECT_EQ(empty.RandomCookie(), ITEM_TYPE::NONE);
    EXPECT_EQ(empty.RandomColor(), 0);
    EXPECT_EQ(empty.RandomGingerbread(), ITEM_TYPE::NONE);
    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[LevelLoader] level 1 has no colour in play: no random cookie"));
}

// --- bundles

TEST(LevelBundles, FiftyLevelsToABundle) {
    // A bundle is numbered by the last level it holds, so the level is rounded up to a multiple of
    // 50. The pairs sit on both sides of the edges: 50 stays in 50, 51 moves to 100, and 101 goes
    // to 150.
    const std::pair<int, int> cases[] = {{1, 50},    {49, 50},   {50, 50},   {51, 100},
                                         {100, 100}, {101, 150}, {999, 1000}};
    for (auto [level, bundle] : cases)
        EXPECT_EQ(LevelAsset::BundleOf(level), bundle) << level;
}

class LevelResources : public test::AppTest {
protected:
    // The resource root is shared by the whole process. The constructor points it at the fixture
    // assets and the destructor puts the normal asset folder back, so tests that run later in the
    // same program still find their files.
    LevelResources() { Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets"); }
    ~LevelResources() override { Resources::SetRoot(CRUMBWISE_ASSET_DIR); }

    // Adds the loader as a component, as the game does, and runs no frame. A test can therefore
    // set level and call LoadLevel before the component's start has a chance to choose a level.
    LevelLoader* Loader() {
        GameObject* o = GameObject::Create("LevelLoader");
        return o->AddComponent<LevelLoader>();
    }
};

TEST_F(LevelResources, LevelsAreReadFromTheirBundles) {
    LevelLoader* loader = Loader();
    // The number alone decides the path: the bundle folder, then the level, as in
    // "Levels/Level_50/50". Both fixture levels have as many moves as their number, so moves tells
    // which file was really read.
    loader->level = 50;
    loader->LoadLevel(false);
    ASSERT_TRUE(loader->IsPlayable());
    EXPECT_EQ(loader->File(), "Levels/Level_50/50");
    EXPECT_EQ(loader->moves, 50);
    loader->level = 51;
    loader->LoadLevel(false);
    ASSERT_TRUE(loader->IsPlayable()) << loader->Errors().at(0).Text();
    EXPECT_EQ(loader->File(), "Levels/Level_100/51");
    EXPECT_EQ(loader->moves, 51); // its tileset is shared one folder up
    EXPECT_EQ(loader->itemLayerData.at(0), ITEM_TYPE::COOKIE_5);
}

TEST_F(LevelResources, AMissingLevelIsLoggedAndLeavesTheDefinitionUnplayable) {
    LevelLoader* loader = Loader();
    // Loads a good level first, so there is something that the failed loads could wrongly wipe or
    // leave playable.
    loader->level = 50;
    loader->LoadLevel(false);
    // Level 52 falls in bundle 100, where level 51 can be found; 7000 falls in a bundle of its
    // own. Both must end in the same single log entry.
    for (int missing : {52, 7000}) {
        SCOPED_TRACE(missing);
        LogCapture log;
        loader->level = missing;
        loader->LoadLevel(false);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "Can not load level data");
        // The old moves and the nine old cells stay in place when a level cannot be found.
        // IsPlayable is what tells the caller that they do not belong to the level asked for.
        EXPECT_EQ(loader->moves, 50);
        EXPECT_EQ(loader->tileLayerData.size(), 9u);
        EXPECT_FALSE(loader->IsPlayable());
    }
}

TEST_F(LevelResources, ADebugLoadPlaysLevel999) {
    LevelLoader* loader = Loader();
    // Any level set before a debug load is replaced by 999, and the change stays even though the
    // load then fails.
    loader->level = 3;
    LogCapture log;
    loader->LoadLevel(true);
    EXPECT_EQ(loader->level, 999);
    EXPECT_TRUE(log.Contains("Can not load level data")); // the fixture assets have no bundle 1000
}

TEST_F(LevelResources, TheLoaderStartsAtThePlayersOpenedLevelAndStaysAcrossScenes) {
    LevelLoader* loader = Loader();
    // Zero stands for no level chosen; the frame below lets the component start, and it then picks
    // level 1.
    loader->level = 0;
    Frames(1);
    EXPECT_EQ(loader->level, 1);
    EXPECT_EQ(LevelLoader::instance(), loader);
    GameObject* second = GameObject::Create("LevelLoader");
    // A second loader must not take over the shared instance, so code that goes through instance()
    // keeps the level already chosen.
    second->AddComponent<LevelLoader>();
    EXPECT_EQ(LevelLoader::instance(), loader);
    // The object has to outlive its scene: the loader carries the chosen level from one scene to
    // the next.
    world().DestroyScene();
    EXPECT_EQ(LevelLoader::instance(), loader);
}

} // namespace
