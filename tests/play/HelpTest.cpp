#include "play/Help.hpp"
#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"
#include "play/HelpPopup.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "startup/TempFolder.hpp"
#include "support/AppTest.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <string>
#include <vector>

using namespace cw;

namespace {

// A play scene's tutorial over a store of its own: the loader at `level`, the player data, and the
// Help object on a canvas.
class HelpTest : public test::AppTest {
protected:
    // A folder of its own, not one named after the test: the same test run at once in another
    // process (a second checkout's suite, a shuffled run beside a per-case run) must not share it.
    HelpTest() { KeyValueStore::SetDefaultFolder(folder.Path()); }
    ~HelpTest() override {
        app.reset();
        KeyValueStore::SetDefaultFolder({});
    }

    // The long-lived objects, as the first scene makes them.
    void StartGame(int openedLevel) {
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        data->SaveOpendedLevel(openedLevel);
        Frames(1);
    }
    // A play scene of `level`.
    Help* Play(int level) {
        loader->level = level;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* object = GameObject::Create("Help", canvas);
        object->AddComponent<RectTransform>()->Stretch();
        help = object->AddComponent<Help>();
        Frames(1);
        return help;
    }
    std::string Current() const {
        const GameObject* shown = help->current.Get();
        return shown && shown->ActiveInHierarchy() ? shown->name : "";
    }
    HelpPopup* CurrentPopup() const { return help->current->GetComponent<HelpPopup>(); }
    // Skip and Next sit beside the speech bubble, not over its edge (all three hang from the overlay's
    // bottom centre, so their anchored rectangles compare).
    static void ExpectButtonsClearOfTheBubble(GameObject* overlay) {
        const auto area = [overlay](const char* name) -> std::optional<Rect> {
            const GameObject* part = overlay->Find(name);
            if (!part) return std::nullopt;
            const RectTransform* r = part->GetComponent<RectTransform>();
            const Vector2 p = r->AnchoredPosition();
            return Rect(p.x - r->sizeDelta.x * r->pivot.x, p.y - r->sizeDelta.y * r->pivot.y, r->sizeDelta.x,
                        r->sizeDelta.y);
        };
        const std::optional<Rect> bubble = area("Bubble");
        ASSERT_TRUE(bubble);
        for (const char* name : {"Skip", "Next"}) {
            if (const std::optional<Rect> button = area(name)) {
                EXPECT_FALSE(button->Overlaps(*bubble)) << overlay->name << ": " << name;
            }
        }
    }

    TempFolder folder;
    Configure* configure = nullptr;
    LevelLoader* loader = nullptr;
    GameData* data = nullptr;
    Help* help = nullptr;
};

TEST_F(HelpTest, OnlyTutorialLevelsStartOne) {
    StartGame(6);
    EXPECT_FALSE(Play(6)->help);
    EXPECT_FALSE(help->gameObject()->ActiveSelf());
    world().DestroyScene();
    Frames(1);
    EXPECT_TRUE(Play(5)->help);
}

// What the player does, and the step overlay showing afterwards ("" for none).
struct Action {
    enum Kind { Show, Hide, SwapBack, Next } kind;
    std::string showing;
};
struct Script {
    int level;
    std::vector<Action> actions;
    bool activeAtEnd;
    bool stored;
};

class HelpScripts : public HelpTest, public ::testing::WithParamInterface<Script> {};

TEST_P(HelpScripts, StepsFollowTheLevelsScript) {
    const Script& s = GetParam();
    StartGame(s.level);
    Play(s.level);
    for (size_t n = 0; n < s.actions.size(); ++n) {
        const Action& a = s.actions[n];
        switch (a.kind) {
        case Action::Show:
            help->Show();
            break;
        case Action::Hide:
            help->Hide();
            break;
        case Action::SwapBack:
            help->HideOnSwapBack();
            break;
        case Action::Next:
            CurrentPopup()->NextButtonDown();
            EXPECT_TRUE(configure->touchIsSwallowed);
            CurrentPopup()->NextButtonUp();
            EXPECT_FALSE(configure->touchIsSwallowed);
            break;
        }
        Frames(1);
        EXPECT_EQ(Current(), a.showing) << "level " << s.level << ", action " << n;
        if (!a.showing.empty()) ExpectButtonsClearOfTheBubble(help->current.Get());
    }
    EXPECT_EQ(help->help, s.activeAtEnd) << "level " << s.level;
    EXPECT_EQ(data->GetHelpShow(), s.stored) << "level " << s.level;
}

using A = Action;
INSTANTIATE_TEST_SUITE_P(
    Levels, HelpScripts,
    ::testing::Values(
        Script{1,
               // The goal's step has a button of its own that starts play.
               {{A::Show, "Level 1 Step 1"},
                {A::Next, "Level 1 Step 2"},
                {A::Hide, ""},
                {A::Show, "Level 1 Step 3"},
                {A::Next, ""}},
               true,
               true},
        Script{2,
               {{A::Show, "Level 2 Step 1"},
                {A::Hide, ""},
                {A::Show, "Level 2 Step 2"},
                {A::SwapBack, "Level 2 Step 2"},
                {A::Hide, ""},
                {A::Show, "Level 2 Step 3"},
                {A::SwapBack, ""}},
               false,
               true},
        // Level 3 is never stored by its steps: it comes back while it is the highest opened level.
        Script{3,
               {{A::Show, "Level 3 Step 1"},
                {A::Hide, ""},
                {A::Show, "Level 3 Step 2"},
                {A::Hide, ""},
                {A::Show, "Level 3 Step 5"},
                {A::Show, "Level 3 Step 5"}},
               true,
               false},
        Script{5, {{A::Show, "Level 5 Step 1"}, {A::Hide, ""}, {A::Show, "Level 5 Step 2"}}, true, true},
        Script{7, {{A::Show, "Level 7 Step 1"}, {A::Hide, ""}}, false, true},
        Script{13, {{A::Show, "Level 13 Step 1"}, {A::Next, "Level 13 Step 2"}, {A::Hide, ""}}, false, true},
        // The campaign's later single steps: the first swap ends them.
        Script{41, {{A::Show, "Level 41 Step 1"}, {A::Hide, ""}}, false, true},
        Script{61, {{A::Show, "Level 61 Step 1"}, {A::Hide, ""}}, false, true},
        Script{101, {{A::Show, "Level 101 Step 1"}, {A::Hide, ""}}, false, true},
        Script{141, {{A::Show, "Level 141 Step 1"}, {A::Hide, ""}}, false, true},
        Script{191, {{A::Show, "Level 191 Step 1"}, {A::Hide, ""}}, false, true},
        // Swaps neither hide nor end these: the step stays up through the move, and the end of the move
        // finds it stored and ends the tutorial.
        Script{
            301, {{A::Show, "Level 301 Step 1"}, {A::Hide, "Level 301 Step 1"}, {A::Show, ""}}, false, true},
        Script{341, {{A::Show, "Level 341 Step 1"}, {A::Hide, "Level 341 Step 1"}}, true, true},
        Script{371,
               {{A::Show, "Level 371 Step 1"}, {A::Hide, "Level 371 Step 1"}, {A::Show, ""}},
               false,
               true}));

TEST_F(HelpTest, ReplayOfAPassedLevelShowsNothing) {
    StartGame(5);
    Play(1)->Show();
    Frames(1);
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(help->help);
}

TEST_F(HelpTest, SkippedTutorialIsStoredAndDoesNotComeBack) {
    StartGame(4);
    Play(4)->Show();
    Frames(1);
    CurrentPopup()->SkipButtonDown();
    CurrentPopup()->SkipButtonUp();
    EXPECT_FALSE(help->help);
    EXPECT_FALSE(configure->touchIsSwallowed);
    EXPECT_TRUE(data->GetHelpShow());

    world().DestroyScene(); // a retry
    Frames(1);
    Play(4)->Show();
    Frames(1);
    EXPECT_EQ(Current(), "");
}

TEST_F(HelpTest, EveryScriptedStepHasItsOverlay) {
    StartGame(1);
    Play(1);
    const std::vector<std::pair<int, int>> steps = {
        {1, 1},  {1, 2},  {1, 3},  {2, 1},   {2, 2},   {2, 3},   {3, 1},   {3, 2},   {3, 5},
        {4, 1},  {4, 2},  {4, 3},  {5, 1},   {5, 2},   {7, 1},   {13, 1},  {13, 2},  {20, 1},
        {12, 1}, {12, 2}, {14, 1}, {14, 2},  {15, 1},  {15, 2},  {18, 1},  {18, 2},  {25, 1},
        {25, 2}, {41, 1}, {61, 1}, {101, 1}, {141, 1}, {191, 1}, {301, 1}, {341, 1}, {371, 1}};
    for (auto [level, step] : steps) {
        GameObject* overlay = help->CreateStep(level, step, help->gameObject());
        ASSERT_NE(overlay, nullptr) << PrefabPath::HelpStep(level, step);
        EXPECT_NE(overlay->GetComponent<HelpPopup>(), nullptr) << PrefabPath::HelpStep(level, step);
    }
}

} // namespace
