#include "progress/GameFixture.hpp"

#include "play/HelpPopup.hpp"
#include "progress/UILevelPopup.hpp"
#include "ui/Popup.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace cw;
using namespace cw::test;

namespace {

struct BeginStepCase {
    int level;
    int booster; // the pre-level booster the step teaches, 1 to 3
    bool storedWhenShown;
};

class MapTutorial : public GameFixture, public ::testing::WithParamInterface<BeginStepCase> {
protected:
    static Rect ScreenRectOf(GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
    // The map as it opens after the level before `level`, every level up to there won.
    void OpenMapBefore(int level) {
        StartGame(30);
        PassLevels(1, level - 1, 3);
        // Back from the level before, as the map opens after it: the map shows that stretch of the path.
        LevelLoader::instance()->level = level - 1;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Map"));
        Frames(2);
    }
    // Taps the level's button on the map and lets its popup open.
    void TapLevel(int level) {
        GameObject* button = world().Find("Canvas/Map/Viewport/Content/Levels/Level " + std::to_string(level));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        button->GetComponent<UILevel>()->OnClick();
        clock.Advance(0.6f);
        Frames(2);
    }
};

// The map's steps stand in the level popup of levels 10, 20 and 23: the hand on the booster they
// teach, the bubble and Skip clear of the targets, the boosters and Play; picking the booster ends
// the step, and only level 20's comes back before its own level's tutorial is done.
TEST_P(MapTutorial, PointsAtItsBoosterAndEndsWhenItIsPicked) {
    const BeginStepCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenMapBefore(c.level));
    ASSERT_NO_FATAL_FAILURE(TapLevel(c.level));
    UILevelPopup* popup = UILevelPopup::Current();
    ASSERT_NE(popup, nullptr);
    GameObject* step = popup->gameObject()->Find("Level " + std::to_string(c.level) + " Begin Step 1");
    ASSERT_NE(step, nullptr) << "the map shows no step for level " << c.level;
    ASSERT_TRUE(step->ActiveInHierarchy());
    EXPECT_EQ(GameData::Ins()->GetHelpShow(), c.storedWhenShown);

    Layout();
    GameObject* panel = popup->gameObject()->Find("Panel");
    const Rect booster = ScreenRectOf(panel->Find("Boosters/Booster" + std::to_string(c.booster)));
    const Rect hand = ScreenRectOf(step->Find("Hand"));
    // Screen rectangles grow downwards: the fingertip is the hand's top edge.
    EXPECT_TRUE(booster.Contains({hand.Center().x, hand.yMin()}))
        << "hand at " << hand.Center().x << "," << hand.yMin();
    for (const char* part : {"Bubble", "Skip"})
        for (const char* shown : {"Targets", "Boosters", "Play Button"})
            EXPECT_FALSE(ScreenRectOf(step->Find(part)).Overlaps(ScreenRectOf(panel->Find(shown))))
                << part << " covers " << shown;

    popup->OnBoosterClick(c.booster);
    Frames(1);
    EXPECT_FALSE(step->ActiveInHierarchy());
}

// Skip on a map step takes it off the popup and stores the tutorial as done: it does not come back.
TEST_P(MapTutorial, SkipEndsTheStepForGood) {
    const BeginStepCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenMapBefore(c.level));
    const std::string name = "Level " + std::to_string(c.level) + " Begin Step 1";
    ASSERT_NO_FATAL_FAILURE(TapLevel(c.level));
    GameObject* step = UILevelPopup::Current()->gameObject()->Find(name);
    ASSERT_NE(step, nullptr);
    HelpPopupButton* skip = step->Find("Skip")->GetComponent<HelpPopupButton>();
    ASSERT_NE(skip, nullptr);
    PointerEventData press;
    skip->OnPointerDown(press);
    skip->OnPointerUp(press);
    Frames(1);
    EXPECT_FALSE(step->ActiveInHierarchy()) << "the step stays over the popup";
    EXPECT_TRUE(GameData::Ins()->GetHelpShow());

    UILevelPopup::Current()->GetComponent<Popup>()->Close();
    clock.Advance(1.0f);
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(TapLevel(c.level));
    GameObject* again = UILevelPopup::Current()->gameObject()->Find(name);
    EXPECT_TRUE(again == nullptr || !again->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Levels, MapTutorial,
                         ::testing::Values(BeginStepCase{10, 1, true}, BeginStepCase{20, 2, false},
                                           BeginStepCase{23, 3, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
