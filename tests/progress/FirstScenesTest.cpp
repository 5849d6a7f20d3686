#include "board/LevelLoader.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

Json ConfigureOf(const std::string& scene) {
    std::ifstream in(std::string(CRUMBWISE_ASSET_DIR) + "/Scenes/" + scene + ".json");
    const Json data = Json::parse(in, nullptr, false);
    if (data.is_object())
        for (const auto& object : data["objects"])
            for (const auto& c : object.value("components", Json::array()))
                if (c.value("type", "") == "Configure") return c;
    return {};
}

// The level files shipped, the designers' test level left out.
int ShippedLevels() {
    int count = 0;
    for (const auto& bundle :
         std::filesystem::directory_iterator(std::string(CRUMBWISE_ASSET_DIR) + "/Levels")) {
        if (!bundle.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(bundle.path())) {
            const std::string stem = file.path().stem().string();
            if (file.path().extension() == ".json" && !stem.empty() &&
                stem.find_first_not_of("0123456789") == std::string::npos &&
                std::stoi(stem) != cw::LevelLoader::kDebugLevel)
                ++count;
        }
    }
    return count;
}

// Whichever scene the game starts in, its tuning values are the play scene's (tools/make_start_screens.py
// copies them), and the map shows every shipped level.
TEST(FirstScenes, CarryThePlaySceneTuningAndEveryShippedLevel) {
    const Json play = ConfigureOf("Play");
    ASSERT_FALSE(play.is_null());
    for (const char* scene : {"Splash", "Map"})
        EXPECT_EQ(ConfigureOf(scene), play) << scene;
    EXPECT_EQ(play.value("maxLevel", 0), ShippedLevels());
}

} // namespace
