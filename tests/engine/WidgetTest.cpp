/*
 * Drives toggles, a toggle group and a slider through simulated taps and drags on screen, then
 * checks their state and the change events they raise. The fixture builds toggles on one canvas
 * and logs their events in a shared list, so the tests can check the order of events as well as
 * the final state. The slider test keeps its own list of reported values.
 */
#include "support/UiTest.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

#include <string>
#include <vector>

using namespace cw;

namespace {

class Widgets : public test::UiTest {
protected:
    Widgets() : canvas(MakeCanvas()) {}

    // Builds a 100x100 toggle with an 80x80 check image inside it. The listener is added last,
    // after the initial state is set, so building a toggle leaves nothing in changes.
    Toggle* MakeToggle(std::string_view name, Vector2 at, bool on, ToggleGroup* group = nullptr) {
        GameObject* o = MakeRect(name, canvas, at, {100, 100})->gameObject();
        o->AddComponent<Image>();
        Image* check = MakeRect("Check", o, {}, {80, 80})->gameObject()->AddComponent<Image>();
        // The check lies over the middle of the toggle, where the tests tap, so it is kept out of
        // raycasts and the parent's image takes the hit.
        check->raycastTarget = false;
        world().BeginBuild();
        auto* t = o->AddComponent<Toggle>();
        t->graphic = check;
        t->group = group;
        t->SetIsOnWithoutNotify(on);
        world().EndBuild(o);
        // The name is copied into the lambda because the listener outlives this call, while a
        // string_view does not own its characters.
        t->onValueChanged.AddListener(
            [this, n = std::string(name)](bool v) { changes.push_back(n + (v ? "+" : "-")); });
        return t;
    }

    GameObject* canvas;
    // Event log in the order of arrival: the toggle's name, then + for on or - for off.
    std::vector<std::string> changes;
};

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckOnlyWhileOn) {
    Toggle* t = MakeToggle("sound", {0, 0}, true);
    Image* check = t->gameObject()->Find("Check")->GetComponent<Image>();
    EXPECT_TRUE(check->Enabled());
    // Canvas position {0, 0} is the screen centre, (540, 960), so this lands on the toggle.
    input.Tap({540, 960});
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(check->Enabled());
    input.Tap({540, 960});
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(check->Enabled());
    // The third tap must neither flip the toggle nor raise an event, which is why the log below
    // has two entries for three taps.
    t->interactable = false;
    input.Tap({540, 960});
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"sound-", "sound+"}));
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    struct Case {
        bool allowSwitchOff;
        std::vector<int> taps; // which toggle is tapped, in order
        std::vector<bool> on;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {false, {1}, {false, true, false}, {"a-", "b+"}},
        {false, {1, 1}, {false, true, false}, {"a-", "b+"}}, // the only one on stays on
        {false, {2, 0}, {true, false, false}, {"a-", "c+", "c-", "a+"}},
        {true, {0}, {false, false, false}, {"a-"}},
        {true, {0, 2, 1}, {false, true, false}, {"a-", "c+", "c-", "b+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "switch off " << c.allowSwitchOff << ", " << c.taps.size() << " taps");
        GameObject* holder = GameObject::Create("group", canvas);
        auto* group = holder->AddComponent<ToggleGroup>();
        group->allowSwitchOff = c.allowSwitchOff;
        Toggle* toggles[] = {MakeToggle("a", {-200, 0}, true, group), MakeToggle("b", {0, 0}, false, group),
                             MakeToggle("c", {200, 0}, false, group)};
        changes.clear();
        // Index 0, 1 or 2 gives x = 340, 540 or 740, matching the canvas offsets -200, 0 and 200.
        for (int i : c.taps)
            input.Tap({540.0f + 200 * (i - 1), 960});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(toggles[i]->IsOn(), c.on[i]) << i;
        // The toggle going off reports before the one going on. Taps {2, 0} starting with a on
        // give a-, c+ and then c-, a+.
        EXPECT_EQ(changes, c.changes);
        // The next case puts its toggles at the same positions, so these must be gone before it
        // taps.
        for (Toggle* t : toggles)
            world().DestroyImmediate(t->gameObject());
        world().DestroyImmediate(holder);
    }
}

TEST_F(Widgets, SliderFollowsPressAndDragAlongItsTrack) {
    // A 400-wide track at the centre: x 340 .. 740 on screen.
    GameObject* o = MakeRect("Slider", canvas, {}, {400, 40})->gameObject();
    o->AddComponent<Image>();
    RectTransform* fillArea = MakeRect("Fill Area", o, {}, {0, 0});
    fillArea->Stretch();
    RectTransform* fill = MakeRect("Fill", fillArea->gameObject(), {}, {0, 0});
    fill->Stretch();
    RectTransform* handleArea = MakeRect("Handle Area", o, {}, {0, 0});
    handleArea->Stretch();
    RectTransform* handle = MakeRect("Handle", handleArea->gameObject(), {}, {40, 40});
    world().BeginBuild();
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    world().EndBuild(o);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // (440 - 340) / 400 = 0.25 of the track, and 0.25 of the range 0 to 10 is 2.5.
    input.Tap({440, 960}); // a quarter along
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    // The press repeats the value 2.5 and so reports nothing; the two steps then reach x = 540 and
    // 640, giving 5 and 7.5.
    input.Drag({440, 960}, {640, 960}, 2); // drags immediately, no threshold
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5, 7.5f}));
    input.Drag({640, 960}, {1000, 900}, 2); // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // A frame and a layout pass come before the fill and handle positions are read.
    Frames(1);
    Layout();
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    EXPECT_NEAR(handle->ScreenCenter().x, 740, 1e-3);

    slider->wholeNumbers = true;
    values.clear();
    // x = 472 is 0.33 of the track, or 3.3, which whole numbers turn into 3.
    input.Tap({340 + 400 * 0.33f, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    // -5 is clamped to minValue. The listener stays silent, so values still holds just the 3 from
    // the tap.
    slider->SetValueWithoutNotify(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_EQ(values, std::vector<float>{3});
}

} // namespace
