/*
 * Checks the configuration component against one table that pairs a field's name with a reader and
 * a sample value. The same rows serve three checks: values loaded by name from a template, the
 * defaults of a bare object, and the values in the shipped play scene. Separate tests cover the
 * single instance's lifetime and pin the key names and the constants. A field without a row in the
 * table goes unchecked by the first three.
 */
#include "progress/Configure.hpp"
#include "progress/Constants.hpp"
#include "support/AppTest.hpp"

#include "engine/resources/Resources.hpp"
#include "engine/templates/Templates.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <variant>

using namespace cw;
using Json = nlohmann::ordered_json;

namespace {

using Value = std::variant<int, float, bool>;
// Reading through a function lets fields of different types share one table; the variant keeps
// each field's type alongside its value.
struct FieldRow {
    const char* name;
    std::function<Value(const Configure&)> read;
    Value sample; // a value unlike every other row's, so a field bound to the wrong name shows
};

// The name and the member access come from the same token, so the two cannot drift apart. The
// literal picks the variant's type: 0.21f is a float, 101 an int, true a bool. A sample of another
// type than its field would never compare equal.
#define CW_FIELD(f, v)                                                                                       \
    FieldRow {                                                                                               \
#f, [](const Configure& c) { return Value(c.f); }, Value(v)                                          \
    }

const FieldRow kFields[] = {
    CW_FIELD(swapTime, 0.21f),
    CW_FIELD(destroyTime, 0.22f),
    CW_FIELD(dropTime, 0.23f),
    CW_FIELD(changingTime, 0.24f),
    CW_FIELD(hintDelay, 5.5f),
    CW_FIELD(scoreItem, 101),
    CW_FIELD(finishedScoreItem, 102),
    CW_FIELD(package1Amount, 103),
    CW_FIELD(package2Amount, 104),
    CW_FIELD(beginFiveMovesLevel, 105),
    CW_FIELD(beginRainbowLevel, 106),
    CW_FIELD(beginBombBreakerLevel, 107),
    CW_FIELD(beginFiveMovesCost1, 108),
    CW_FIELD(beginFiveMovesCost2, 109),
    CW_FIELD(beginRainbowCost1, 110),
    CW_FIELD(beginRainbowCost2, 111),
    CW_FIELD(beginBombBreakerCost1, 112),
    CW_FIELD(beginBombBreakerCost2, 113),
    CW_FIELD(singleBreakerCost1, 114),
    CW_FIELD(singleBreakerCost2, 115),
    CW_FIELD(rowBreakerCost1, 116),
    CW_FIELD(rowBreakerCost2, 117),
    CW_FIELD(columnBreakerCost1, 118),
    CW_FIELD(columnBreakerCost2, 119),
    CW_FIELD(rainbowBreakerCost1, 120),
    CW_FIELD(rainbowBreakerCost2, 121),
    CW_FIELD(ovenBreakerCost1, 122),
    CW_FIELD(ovenBreakerCost2, 123),
    CW_FIELD(keepPlayingCost, 124),
    CW_FIELD(plusMoves, 125),
    CW_FIELD(showHint, true),
    CW_FIELD(autoPopup, 126),
    CW_FIELD(beginFiveMoves, true),
    CW_FIELD(beginRainbow, true),
    CW_FIELD(beginBombBreaker, true),
    CW_FIELD(touchIsSwallowed, true),
    CW_FIELD(maxLevel, 127),
    CW_FIELD(checkSwap, true),
    CW_FIELD(encouragingPopup, 128),
};

// The run-time flags start cleared and are not tuning values.
bool IsRunTimeFlag(std::string_view name) {
    // Comparing as string_view matches the characters; the table's plain pointers would otherwise
    // be compared by address.
    return name == "autoPopup" || name == "beginFiveMoves" || name == "beginRainbow" ||
           name == "beginBombBreaker" || name == "touchIsSwallowed";
}

// Unwraps the variant first, so the JSON holds a plain number or boolean of the field's own type.
Json ToJson(const Value& v) {
    return std::visit([](auto x) { return Json(x); }, v);
}

class ConfigureTest : public test::AppTest {};

TEST_F(ConfigureTest, EveryFieldIsSetFromItsNameInTheScene) {
    Json component = {{"type", "Configure"}};
    for (const FieldRow& f : kFields)
        component[f.name] = ToJson(f.sample);
    // Builds the component the way a scene does, from a template with a single entry in its
    // component list, so the binding by name is what gets tested.
    GameObject* o =
        Templates::Instantiate(Json{{"name", "Configure"}, {"components", {component}}}, nullptr, "test");
    ASSERT_NE(o, nullptr);
    const Configure* c = o->GetComponent<Configure>();
    ASSERT_NE(c, nullptr);
    for (const FieldRow& f : kFields)
        EXPECT_EQ(f.read(*c), f.sample) << f.name;
}

TEST_F(ConfigureTest, OnlyPlusMovesAndMaxLevelHaveDefaults) {
    // No object or template is involved, so what is read here comes from the class's own initial
    // values.
    Configure c;
    for (const FieldRow& f : kFields) {
        const std::string name = f.name;
        // Value-initializing the sample's type gives 0, 0.0f or false in the same variant
        // alternative. The alternative matters, because variants holding different types are
        // unequal even when both are zero.
        Value expected = std::visit([](auto x) { return Value(decltype(x){}); }, f.sample);
        if (name == "plusMoves") expected = 5;
        if (name == "maxLevel") expected = 100;
        EXPECT_EQ(f.read(c), expected) << name;
    }
}

TEST_F(ConfigureTest, ThePlaySceneSetsEveryTuningValue) {
    std::ifstream in(std::string(CRUMBWISE_ASSET_DIR) + "/Scenes/Play.json");
    // With exceptions turned off a missing or malformed file yields a discarded value, which the
    // next check reports as a normal test failure.
    const Json scene = Json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    const Json* configure = nullptr;
    for (const auto& object : scene["objects"]) {
        if (!object.contains("components")) continue;
        // The pointer refers into the parsed scene, which stays alive and unchanged to the end of
        // the test. If several components matched, the last would be used.
        for (const auto& c : object["components"])
            if (c.value("type", "") == "Configure") configure = &c;
    }
    ASSERT_NE(configure, nullptr);
    for (const FieldRow& f : kFields) {
        // Must come before the lookup: on a const JSON object, operator[] requires the key to
        // exist.
        ASSERT_TRUE(configure->contains(f.name)) << f.name;
        const Json& v = (*configure)[f.name];
        // Each value has its field's type, and the tuning values are in use (non-zero).
        std::visit(
            [&](auto sample) {
                using T = decltype(sample);
                // The sample is used for its type alone; its value plays no part here.
                if constexpr (std::is_same_v<T, bool>) {
                    EXPECT_TRUE(v.is_boolean()) << f.name;
                } else if constexpr (std::is_same_v<T, int>) {
                    EXPECT_TRUE(v.is_number_integer()) << f.name;
                    // Run-time flags are exempt because autoPopup is an int that has to be zero in
                    // the scene, as checked further down.
                    if (!IsRunTimeFlag(f.name)) {
                        EXPECT_GT(v.get<int>(), 0) << f.name;
                    }
                } else {
                    // Any number is accepted, since a whole value such as 1 is parsed as an
                    // integer even for a float field.
                    EXPECT_TRUE(v.is_number()) << f.name;
                    EXPECT_GT(v.get<float>(), 0) << f.name;
                }
            },
            f.sample);
        if (IsRunTimeFlag(f.name)) {
            // Both forms are needed because JSON false and JSON 0 do not compare equal, and the
            // flags include bools and an int.
            EXPECT_TRUE(v == false || v == 0) << f.name;
        }
    }
}

TEST_F(ConfigureTest, OneInstanceLivesAcrossScenes) {
    GameObject* first = GameObject::Create("Configure");
    Configure* c = first->AddComponent<Configure>();
    EXPECT_EQ(Configure::instance(), c);
    // A recognizable value shows later that the component survived with its state and was not
    // recreated.
    c->autoPopup = 12;
    Handle<GameObject> second(GameObject::Create("Configure"));
    second->AddComponent<Configure>();
    // Adding a second component destroys its object at once, without a frame in between; the
    // handle turns false instead of dangling.
    EXPECT_FALSE(second);
    EXPECT_EQ(Configure::instance(), c);
    // Ending the scene must leave the instance and its values alone, while DestroyAll below
    // removes it and resets the pointer to null.
    world().DestroyScene();
    ASSERT_EQ(Configure::instance(), c);
    EXPECT_EQ(c->autoPopup, 12);
    world().DestroyAll();
    EXPECT_EQ(Configure::instance(), nullptr);
}

// Values are saved and looked up under such names, as the level chest's preference is, so a
// changed text would leave existing data unread.
TEST(ConfigureKeys, StorageKeyNames) {
    const std::pair<const std::string&, const char*> keys[] = {
        {Configure::level_data, "levelData"},
        {Configure::opened_level, "openedLv"},
        {Configure::level_star, "lvStar"},
        {Configure::level_score, "lvScore"},
        {Configure::level_number, "lvNum"},
        {Configure::CHEAST_CLICK, "CHEAST_CLICK"},
        {Configure::CURRENT_LEVELCHEAST_LEVEL, "CURRENT_LEVELCHEAST_LEVEL"},
        {Configure::IS_LEVELCHEAST_ON, "IS_LEVELCHEAST_ON"},
        {Configure::IS_REMOVE_AD, "IS_REMOVE_AD"},
        {Configure::OVERLAY_TIME, "OVERLAY_TIME"},
    };
    for (const auto& [key, text] : keys)
        EXPECT_EQ(key, text);
}

TEST(ConstantsTest, FixedValues) {
    // Everything is widened to 64 bits to fit one table, which hides the declared types; the
    // static assertions below check two of those separately.
    const std::pair<int64_t, int64_t> values[] = {
        {Constants::MainBoardWatchADCD, 300}, {Constants::PassLevelGetAP, 5},
        {Constants::PassLevelConsume, -5},    {Constants::CheastCD, 420},
        {Constants::LockedStar, 85},          {Constants::LockedLevel, 30},
        {Constants::ActonPointCD, 420},
    };
    // The index is printed on failure because the pairs carry no name.
    for (size_t k = 0; k < std::size(values); ++k)
        EXPECT_EQ(values[k].first, values[k].second) << k;
    static_assert(std::is_same_v<decltype(Constants::MainBoardWatchADCD), const int64_t>);
    static_assert(std::is_same_v<decltype(Constants::CheastCD), const int32_t>);
}

} // namespace
