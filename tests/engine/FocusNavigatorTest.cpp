/*
 * Tests moving the focus by keys among buttons, sliders and scroll lists, and turning controller
 * events into those same keys. The test class builds a screen on one canvas and lets buttons log
 * their clicks, so each test lays out controls, steps a frame for the navigator to choose, presses
 * keys and compares the focused name. Positions are measured from the canvas centre with y
 * upwards, which the expected moves rely on. The controller test stands apart and feeds SDL events
 * straight into an InputSystem without a screen.
 */
#include "support/UiTest.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

using namespace cw;

namespace {

// A screen of buttons, one canvas unit to a pixel, with the remote's focus switched on.
class Focus : public test::UiTest {
protected:
    Focus() : test::UiTest(1080, 1920) {
        canvas = MakeCanvas();
        presentation->Focus().SetEnabled(true);
    }

    // The listener takes the name by value, as it runs long after the argument is gone, and adds
    // it to clicks, where the order of entries is the order of clicks.
    Button* AddButton(const std::string& name, Vector2 at, GameObject* parent = nullptr,
                      Vector2 size = {200, 120}) {
        RectTransform* rt = MakeRect(name, parent ? parent : canvas, at, size);
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // An empty string stands for no focus at all, so tests can compare names without handling
    // null.
    std::string Focused() const {
        Component* c = presentation->Focus().FocusedComponent();
        return c ? c->gameObject()->name : "";
    }
    // Both halves of the press are queued before the one frame that handles them, and the answer
    // is the focus after that frame.
    std::string Press(KeyCode key) {
        input.KeyDown(key);
        input.KeyUp(key);
        Frames(1);
        return Focused();
    }

    GameObject* canvas;
    std::vector<std::string> clicks;
};

// Three buttons in a row over one wide button, as a popup lays out its choices over its main action.
TEST_F(Focus, ArrowsMoveToTheNearestControlThatWayAndOkClicksIt) {
    AddButton("Left", {-300, 200});
    AddButton("Middle", {0, 200});
    AddButton("Right", {300, 200});
    AddButton("Play", {0, -200}, nullptr, {600, 150});
    Frames(1);
    EXPECT_EQ(Focused(), "Play") << "the lowest control in the middle goes first";

    struct Step {
        KeyCode key;
        const char* then;
    };
    // Pressing left at the leftmost button stays put and does not wrap round. Going up from Play
    // leads to Middle, the nearest above its centre, although the focus had come down from Right.
    const Step steps[] = {
        {KeyCode::UpArrow, "Middle"},    {KeyCode::LeftArrow, "Left"},   {KeyCode::LeftArrow, "Left"},
        {KeyCode::RightArrow, "Middle"}, {KeyCode::RightArrow, "Right"}, {KeyCode::DownArrow, "Play"},
        {KeyCode::UpArrow, "Middle"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(Press(s.key), s.then) << "after key " << static_cast<int>(s.key);
    // Moving the focus must not click anything; only Return does.
    EXPECT_TRUE(clicks.empty());
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Middle"});
}

TEST_F(Focus, DisabledControlsAndBackdropsAreSkipped) {
    // Fills the whole 1080 x 1920 screen and can be clicked, yet it must not be picked as a
    // control.
    AddButton("Backdrop", {0, 0}, nullptr, {1080, 1920})->onClick.AddListener([] {});
    AddButton("A", {-300, 0});
    // Lies exactly between A and B, so a step to the right from A has to pass over it.
    AddButton("Off", {0, 0})->interactable = false;
    AddButton("B", {300, 0});
    Frames(1);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(Press(KeyCode::RightArrow), "B");
}

// A popup's dim background covers the screen's buttons: the focus goes into the popup and comes back
// to where it was when the popup goes.
TEST_F(Focus, APopupTakesTheFocusAndGivesItBack) {
    AddButton("A", {-300, 0});
    AddButton("B", {300, 0});
    Frames(1);
    // Moves off the first choice, so that ending at B later shows the old focus was remembered and
    // not chosen anew.
    Press(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "B");

    // The higher sorting number puts the popup above the screen's canvas, which makes its dim
    // image cover A and B.
    GameObject* popup = MakeCanvas("Popup", 10);
    MakeRect("Dim", popup, {}, {1080, 1920})->gameObject()->AddComponent<Image>();
    AddButton("Ok", {0, -300}, popup);
    AddButton("Close", {400, 500}, popup, {100, 100});
    Frames(1);
    EXPECT_EQ(Focused(), "Ok");
    EXPECT_EQ(Press(KeyCode::LeftArrow), "Ok") << "nothing under the popup is reachable";
    EXPECT_EQ(Press(KeyCode::UpArrow), "Close");

    world().DestroyImmediate(popup);
    Frames(1);
    EXPECT_EQ(Focused(), "B");
}

// The screen's own choice, covered while the screen opens, takes over from the stand-in the focus
// went to, unless the player has moved on since.
TEST_F(Focus, ThePreferredControlTakesOverFromAStandInOnceItShows) {
    for (const bool playerMoved : {false, true}) {
        SCOPED_TRACE(playerMoved);
        // Clears the screen for the next pass. That takes the canvas with it, so the member has to
        // be pointed at a new one before buttons are added.
        world().DestroyAll();
        canvas = MakeCanvas();
        AddButton("Pause", {-400, -800}, nullptr, {120, 120});
        AddButton("Shop", {400, -800}, nullptr, {120, 120});
        Button* board = AddButton("Board", {0, 0}, nullptr, {600, 600});
        board->defaultFocus = true;
        GameObject* opening = MakeCanvas("Opening", 10);
        // The banner reaches 450 units sideways and 350 up and down, which hides the 600 x 600
        // board completely but leaves Pause and Shop, at y = -800, in reach.
        MakeRect("Banner", opening, {0, 0}, {900, 700})->gameObject()->AddComponent<Image>();
        Frames(1);
        ASSERT_EQ(Focused(), "Pause");
        if (playerMoved) Press(KeyCode::RightArrow);
        world().DestroyImmediate(opening);
        Frames(1);
        // With the banner gone the board is free. It takes the focus only if the player made no
        // move; after a step to Shop the focus stays there.
        EXPECT_EQ(Focused(), playerMoved ? "Shop" : "Board");
    }
}

TEST_F(Focus, AScrollListFollowsTheFocus) {
    RectTransform* view = MakeRect("View", canvas, {}, {400, 600});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Twenty items 150 apart start at y = -100, so the last is centred at -2950 and ends at -3010,
    // inside the content's 3100.
    RectTransform* content = MakeRect("Content", view->gameObject(), {}, {400, 3100}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    for (int k = 0; k < 20; ++k)
        AddButton("Item" + std::to_string(k), {0, -100.0f - 150.0f * k}, content->gameObject(), {300, 120});
    // Anchored at the content's top centre.
    for (int k = 0; k < 20; ++k) {
        auto* rt = content->gameObject()->GetChild(k)->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
    }
    // Places the items before the navigator is given the first one, as the anchors have just
    // changed.
    Layout();
    presentation->Focus().Focus(content->gameObject()->GetChild(0)->GetComponent<Button>());
    // Read once, because scrolling moves the content and not the view.
    const Rect viewRect = view->ScreenRect();
    for (int k = 1; k < 20; ++k) {
        ASSERT_EQ(Press(KeyCode::DownArrow), "Item" + std::to_string(k));
        // The press may have scrolled the list, so the layout is brought up to date before the
        // item's rectangle is read.
        Layout();
        const Rect r = content->gameObject()->GetChild(k)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.y, viewRect.y) << k;
        EXPECT_LE(r.yMax(), viewRect.yMax()) << k;
    }
    // The furthest scroll is 3100 - 600 = 2500. To show the last item's lower edge at 3010 the
    // list must have moved by at least 2410, well over the lower bound checked next.
    EXPECT_LE(content->AnchoredPosition().y, 3100 - 600) << "never past the content's end";
    EXPECT_GT(content->AnchoredPosition().y, 2000);
}

TEST_F(Focus, ASliderTakesLeftAndRightAndPassesUpAndDown) {
    RectTransform* rt = MakeRect("Volume", canvas, {0, 200}, {600, 60});
    rt->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetValue(0.5f);
    AddButton("Done", {0, -200});
    Frames(1);
    // Set by hand, since Done is the lower of the two and could be the first choice.
    presentation->Focus().Focus(slider);
    Press(KeyCode::RightArrow);
    // One press changes the value by 0.1 and keeps the focus: 0.5 goes to 0.6, and two presses
    // left bring it to 0.4.
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    EXPECT_EQ(Press(KeyCode::DownArrow), "Done");
}

TEST_F(Focus, TheFrameIsDrawnAroundTheFocusedControlOnly) {
    Button* b = AddButton("A", {0, 0});
    Frames(1);
    const Rect r = b->FocusRect();
    // Counts the draws that have the frame's colour and lie wholly within 40 pixels of the
    // control, so that others on the screen don't count.
    const auto frame = [&] {
        int around = 0;
        for (const DrawRecord& d : RecordFrame())
            // The frame's gold, just outside the control.
            if (d.label.empty() && d.color.r == 1 && d.color.b == 0.25f && d.dst.x >= r.x - 40 &&
                d.dst.xMax() <= r.xMax() + 40 && d.dst.y >= r.y - 40 && d.dst.yMax() <= r.yMax() + 40)
                ++around;
        return around;
    };
    EXPECT_GE(frame(), 4);
    // The same count has just found the frame, so zero here means that it is gone and not that the
    // filter missed it.
    presentation->Focus().SetEnabled(false);
    EXPECT_EQ(frame(), 0);
}

TEST_F(Focus, OffTheKeysPassByAndNothingHasTheFocus) {
    presentation->Focus().SetEnabled(false);
    AddButton("A", {0, 0});
    Frames(1);
    // With the navigator off, Return reaches no button, so neither a click nor a focus may result.
    Press(KeyCode::Return);
    EXPECT_EQ(Focused(), "");
    EXPECT_TRUE(clicks.empty());
}

// A controller's D-pad, A and B are the remote's arrows, OK and back; its going away is told.
TEST(ControllerInput, ButtonsAreKeysAndUnpluggingIsAnnounced) {
    InputSystem input;
    // Leaves coordinates as they are; button events carry no position, but Translate asks for a
    // mapping.
    const auto toScreen = [](float x, float y) { return Vector2(x, y); };
    const std::map<int, KeyCode> buttons = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
    };
    for (const auto& [button, key] : buttons) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        const auto ev = input.Translate(e, toScreen, {1080, 1920});
        // Translate returns an empty result for events it has no use for, so this is checked
        // before the event is read.
        ASSERT_TRUE(ev) << button;
        EXPECT_EQ(ev->type, InputEventType::KeyDown);
        EXPECT_EQ(ev->key, key);
        e.type = SDL_CONTROLLERBUTTONUP;
        EXPECT_EQ(input.Translate(e, toScreen, {1080, 1920})->type, InputEventType::KeyUp);
    }
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    // A button outside the table gives no event at all, rather than one with an unknown key.
    EXPECT_FALSE(input.Translate(start, toScreen, {1080, 1920}));

    int removed = 0;
    input.onControllerRemoved.AddListener([&removed] { ++removed; });
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // No controller with this id was ever announced to this InputSystem, and its removal is still
    // passed on.
    gone.cdevice.which = 7;
    const auto ev = input.Translate(gone, toScreen, {1080, 1920});
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, InputEventType::ControllerRemoved);
    input.Apply(*ev);
    // Translating and applying together must tell the listener exactly once.
    EXPECT_EQ(removed, 1);
}

} // namespace
