/*
 * Drives one input field by taps, typed text, keys and input method composition, and checks its
 * text, caret, focus and events. The fixture builds the field with its text and placeholder on a
 * canvas, plus a second target to tap when focus should leave. Listeners collect change and
 * end-of-edit events in two vectors, which the tests compare with the expected history. A tap must
 * focus the field before typing or keys can reach it.
 */
#include "support/UiTest.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace cw;

namespace {

class TextField : public test::UiTest {
protected:
    // Canvas positions count from the centre with y upward, screen points from the top left with y
    // downward. On a 1080 x 1920 screen the target at canvas (0, -400) is therefore tapped at
    // (540, 960 + 400).
    TextField() {
        GameObject* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Field", canvas, {0, 200}, {600, 100});
        rt->gameObject()->AddComponent<Image>();
        text = MakeRect("Text", rt->gameObject(), {}, {560, 80})->gameObject()->AddComponent<Text>();
        text->alignment = TextAnchor::MiddleLeft;
        placeholder =
            MakeRect("Placeholder", rt->gameObject(), {}, {560, 80})->gameObject()->AddComponent<Text>();
        placeholder->text = "Name";
        field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
        MakeRect("Elsewhere", canvas, {0, -400}, {300, 300})->gameObject()->AddComponent<Image>();
        // The layout has to run before the field's screen centre is read, or the point would not
        // reflect the rectangles set above.
        Layout();
        fieldPoint = rt->ScreenCenter();
    }
    // The field ends its edit as it goes; its listeners write to this fixture.
    ~TextField() override { world().DestroyAll(); }

    InputField* field;
    Text* text;
    Text* placeholder;
    Vector2 fieldPoint;
    std::vector<std::string> changes, ends;
};

TEST_F(TextField, TapFocusesAndStartsTextEntryTapElsewhereEndsTheEdit) {
    EXPECT_FALSE(field->IsFocused());
    input.Tap(fieldPoint);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(presentation->Input().TextInputActive());
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), field->gameObject());
    input.TypeText("Ann");
    input.Tap({540, 960 + 400});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(presentation->Input().TextInputActive());
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
    input.Tap({540, 960 + 400}); // ending again does not repeat the end
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(TextField, EditingSequences) {
    // A limit of 0 means no limit. The caret is a count of characters, not bytes: after 饼 it is 1.
    struct Case {
        const char* name;
        int limit;
        std::vector<std::pair<const char*, KeyCode>> steps; // text to type, or a key when the text is null
        std::string text;
        int caret;
        std::vector<std::string> changes;
    };
    // The expected changes hold one entry per real change of text. In the delete case Home puts
    // the caret at 0, Delete drops the a, and End moves to 2, so the history is "abc" and "bc"
    // with nothing for the two caret moves. In the limit case the x arrives when the field is full
    // and leaves no entry.
    const Case cases[] = {
        {"typing appends",
         0,
         {{"Crumb", KeyCode::None}, {"s", KeyCode::None}},
         "Crumbs",
         6,
         {"Crumb", "Crumbs"}},
        {"backspace removes a whole Chinese character",
         0,
         {{"饼干", KeyCode::None}, {nullptr, KeyCode::Backspace}},
         "饼",
         1,
         {"饼干", "饼"}},
        {"caret moves and inserts in the middle",
         0,
         {{"ac", KeyCode::None}, {nullptr, KeyCode::LeftArrow}, {"b", KeyCode::None}},
         "abc",
         2,
         {"ac", "abc"}},
        {"delete removes after the caret",
         0,
         {{"abc", KeyCode::None},
          {nullptr, KeyCode::Home},
          {nullptr, KeyCode::Delete},
          {nullptr, KeyCode::End}},
         "bc",
         2,
         {"abc", "bc"}},
        {"limit counts characters, not bytes",
         4,
         {{"饼干消消乐", KeyCode::None}, {"x", KeyCode::None}},
         "饼干消消",
         4,
         {"饼干消消"}},
        {"backspace at the start does nothing", 0, {{nullptr, KeyCode::Backspace}}, "", 0, {}},
        {"line breaks and control characters are dropped",
         0,
         {{"a\nb\tc", KeyCode::None}},
         "abc",
         3,
         {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one field, so each starts by emptying it without raising a change, and
        // the history is cleared before the tap.
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        changes.clear();
        input.Tap(fieldPoint);
        for (const auto& [typed, key] : c.steps)
            typed ? input.TypeText(typed) : input.PressKey(key);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->CaretPosition(), c.caret);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(text->text, c.text);
        // Return ends the edit and drops focus, so the next case's tap begins a new one.
        input.PressKey(KeyCode::Return);
        EXPECT_FALSE(field->IsFocused());
        EXPECT_EQ(ends.back(), c.text);
    }
}

TEST_F(TextField, InputMethodCompositionShowsAtTheCaretUntilCommitted) {
    input.Tap(fieldPoint);
    input.TypeText("我爱");
    // Composing text is drawn after the committed text but stays out of GetText, and it is enough
    // to hide the placeholder.
    input.Compose("bing");
    EXPECT_EQ(field->GetText(), "我爱");
    EXPECT_EQ(text->text, "我爱bing");
    EXPECT_FALSE(placeholder->Enabled());
    input.PressKey(KeyCode::Backspace); // the input method's own key while composing
    EXPECT_EQ(field->GetText(), "我爱");
    // A new composition replaces the last one. The commit then clears it, so 饼干 is added once and
    // no Latin letters remain.
    input.Compose("binggan");
    input.TypeText("饼干");
    EXPECT_EQ(field->GetText(), "我爱饼干");
    EXPECT_EQ(text->text, "我爱饼干");
    EXPECT_EQ(field->Composition(), "");
}

TEST_F(TextField, PlaceholderShowsOnlyWhenEmptyAndCaretBlinksWhileFocused) {
    // A frame passes first so that the placeholder's state is up to date.
    Frames(1);
    EXPECT_TRUE(placeholder->Enabled());
    input.Tap(fieldPoint);
    input.TypeText("a");
    EXPECT_FALSE(placeholder->Enabled());
    // Blinks: 0.85 per second, shown for the first half of each blink, restarted by typing.
    std::vector<bool> shown;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        shown.push_back(field->CaretVisible());
    }
    // At 60 frames a second a blink lasts 1 / 0.85 = 1.18 s with 0.59 s shown, so about 35 of the
    // 60 frames have the caret, within the 20 to 40 allowed.
    const int on = static_cast<int>(std::count(shown.begin(), shown.end(), true));
    EXPECT_GT(on, 20);
    EXPECT_LT(on, 40);
    EXPECT_TRUE(shown.front());
    // This key does two things: it restarts the blink, so the caret shows at once, and it removes
    // the last character, so the placeholder returns.
    input.PressKey(KeyCode::Backspace);
    EXPECT_TRUE(field->CaretVisible());
    EXPECT_TRUE(placeholder->Enabled());
    input.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->CaretVisible());
}

} // namespace
