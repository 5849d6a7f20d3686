/*
 * Plays the Gallery scene through injected taps, drags and typing, then checks what the widgets, a
 * cookie and a long list show. The fixture loads the scene anew for each test, so no test leans on
 * another's state. A test acts through the input, lets frames pass where movement needs time, and
 * reads the result from objects it finds by path.
 */
#include "support/UiTest.hpp"

#include "engine/gallery/GalleryCookie.hpp"
#include "engine/gallery/GalleryController.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace cw;

namespace {

// The gallery played headless on the virtual clock, as a player would.
class GalleryFlow : public test::UiTest {
protected:
    // ASSERT macros return from the function and cannot stand in a constructor, so a failed load
    // is recorded with EXPECT.
    GalleryFlow() {
        EXPECT_TRUE(SceneManager::LoadSceneNow("Gallery"));
        Frames(2);
    }
    // The path must name an existing object with a Text, as neither lookup is checked for null.
    const std::string& TextOf(std::string_view path) { return world().Find(path)->GetComponent<Text>()->text; }
};

TEST_F(GalleryFlow, ButtonsToggleSliderAndTextFieldAnswerThePlayer) {
    EXPECT_EQ(TextOf("Canvas/Widgets/Taps"), "Taps: 0");
    ASSERT_TRUE(input.TapObject("Canvas/Widgets/Tap Button"));
    input.TapObject("Canvas/Widgets/Tap Button");
    // Adds nothing to the count: the two taps on the live button make the 2.
    input.TapObject("Canvas/Widgets/Disabled Button");
    EXPECT_EQ(TextOf("Canvas/Widgets/Taps"), "Taps: 2");

    EXPECT_EQ(TextOf("Canvas/Widgets/Toggle/Label"), "Sound on 音效开");
    input.TapObject("Canvas/Widgets/Toggle");
    EXPECT_EQ(TextOf("Canvas/Widgets/Toggle/Label"), "Sound off 音效关");

    const Vector2 slider = InputInjector::ScreenPointOf("Canvas/Widgets/Slider");
    input.Drag(slider, slider + Vector2(400, 0), 5);
    EXPECT_EQ(TextOf("Canvas/Widgets/Slider Value"), "100%");

    input.TapObject("Canvas/Widgets/Input");
    input.TypeText("Mia");
    input.PressKey(KeyCode::Return);
    EXPECT_EQ(TextOf("Canvas/Widgets/Echo"), "Hi, Mia!");
    EXPECT_FALSE(world().Find("Canvas/Widgets/Input")->GetComponent<InputField>()->IsFocused());
}

TEST_F(GalleryFlow, TappedWorldCookieSpinsOnceAndSettles) {
    GameObject* cookie = world().Find("Tray/Cookie 1,1");
    auto* spin = cookie->GetComponent<GalleryCookie>();
    input.TapObject("Tray/Cookie 1,1");
    EXPECT_EQ(spin->Spins(), 1);
    EXPECT_EQ(world().Find("Tray/Cookie 0,1")->GetComponent<GalleryCookie>()->Spins(), 0);
    Frames(5);
    EXPECT_GT(cookie->LocalRotation(), 0);
    // By now the turn is over, and the exact comparison asks for a rotation of 0 again, not a full
    // turn or a rounding remainder.
    Frames(30);
    EXPECT_EQ(cookie->LocalRotation(), 0);
}

TEST_F(GalleryFlow, LongListScrollsAndGlides) {
    GameObject* content = world().Find("Canvas/Footer/Scroll View/Viewport/Content");
    ASSERT_EQ(content->ChildCount(), 30);
    EXPECT_EQ(content->GetChild(0)->GetComponentInChildren<Text>()->text, "Level 1  第1关");
    auto* rows = content->GetComponent<RectTransform>();
    const Vector2 view = InputInjector::ScreenPointOf("Canvas/Footer/Scroll View");
    // Screen y grows downward, so this drag moves the pointer up by 160 and brings later rows into
    // view.
    input.Drag(view + Vector2(0, 80), view - Vector2(0, 80), 4);
    // Taken right after the release: with no further input, movement past this value is the list's
    // own glide.
    const float released = rows->AnchoredPosition().y;
    EXPECT_GT(released, 100);
    Frames(30);
    EXPECT_GT(rows->AnchoredPosition().y, released);
    auto* scroll = world().Find("Canvas/Footer/Scroll View")->GetComponent<ScrollRect>();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
}

} // namespace
