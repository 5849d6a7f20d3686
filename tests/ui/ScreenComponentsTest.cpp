/*
 * Checks small screen components by building them from templates or code, advancing frames and
 * reading the resulting state. Frames last 0.02 s in the timed tests, so expected values there
 * follow from frame counts. The screen-fit tests replace the device's screen and safe area through
 * overrides, then compare rectangles in canvas units. Overrides, the resource root, the template
 * cache and the default store folder are shared between tests, so whoever changes one has to put
 * it back.
 */
#include "startup/TempFolder.hpp"
#include "support/UiTest.hpp"

#include "startup/ModMenu.hpp"
#include "ui/FullScreen.hpp"
#include "ui/MenuBackBtn.hpp"
#include "ui/ScreenFit.hpp"
#include "ui/ShowByFunc.hpp"
#include "ui/SpriteFrameAnim.hpp"
#include "ui/TabBtn.hpp"
#include "ui/TweenOnUIShow.hpp"
#include "ui/UIStack.hpp"
#include "ui/UITweener.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

class ScreenComponentsTest : public test::AppTest {
protected:
    // Clearing in the destructor also covers a test that stopped early at a failed ASSERT.
    ~ScreenComponentsTest() override { Device::ClearOverrides(); }
    static GameObject* FromTemplate(const char* json) {
        return Templates::Instantiate(nlohmann::ordered_json::parse(json), nullptr, "test");
    }
};

} // namespace

TEST_F(ScreenComponentsTest, ShowByFuncAsksTheNamedQuestionOnce) {
    bool vip = true;
    int asked = 0;
    // The question captures the locals by reference, so changing vip changes the next answer. It
    // must be unregistered before the test returns, or it would refer to variables that are gone.
    ShowByFunc::Register("VIPManager", "IsVip", [&] {
        ++asked;
        return vip;
    });
    struct Row {
        bool vip;
        bool show;
        bool visible;
    };
    // The full truth table: an object is visible exactly when the answer equals its Show value.
    // Visibility is read with no frame in between, so the question is asked during instantiation.
    for (const Row& row :
         {Row{true, true, true}, Row{false, true, false}, Row{true, false, false}, Row{false, false, true}}) {
        vip = row.vip;
        GameObject* o = FromTemplate(
            row.show
                ? R"({"name":"Badge","components":[{"type":"ShowByFunc","InvokeTarget":"VIPManager","FuncName":"IsVip","Show":true}]})"
                : R"({"name":"Badge","components":[{"type":"ShowByFunc","InvokeTarget":"VIPManager","FuncName":"IsVip","Show":false}]})");
        EXPECT_EQ(o->ActiveSelf(), row.visible) << row.vip << row.show;
    }
    // Four objects, four questions: none of them asks again later.
    EXPECT_EQ(asked, 4);
    // Targets take the visibility instead of the object itself.
    vip = false;
    // Show is omitted and the answer is false, yet Crown is hidden, so a missing Show acts like
    // true.
    GameObject* panel = FromTemplate(
        R"({"name":"Panel","components":[{"type":"ShowByFunc","InvokeTarget":"VIPManager","FuncName":"IsVip","Targets":["Crown"]}],
            "children":[{"name":"Crown"}]})");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(panel->Find("Crown")->ActiveSelf());

    ShowByFunc::Unregister("VIPManager", "IsVip");
    LogCapture log;
    // With nobody to answer, the object stays visible and the failure is only logged.
    GameObject* o = FromTemplate(
        R"({"name":"Badge","components":[{"type":"ShowByFunc","InvokeTarget":"VIPManager","FuncName":"IsVip"}]})");
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ShowByFunc: VIPManager.IsVip not found!"));
    // Without a target or a name nothing is asked.
    log.Clear();
    // InvokeTarget is missing here. An empty log shows that the component gives up before the
    // lookup, which would have reported an error.
    FromTemplate(R"({"name":"Badge","components":[{"type":"ShowByFunc","FuncName":"IsVip"}]})");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScreenComponentsTest, SpriteFrameAnimStepsFramesAndRestsBetweenRounds) {
    GameObject* spinner =
        FromTemplate(R"({"name":"Spinner","components":[{"type":"RectTransform"},{"type":"Image"},
        {"type":"SpriteFrameAnim","sprites":["a","b","c"],"duration":0.1,"coldTime":0.2,"isLoop":true}]})");
    auto* anim = spinner->GetComponent<SpriteFrameAnim>();
    Image* image = spinner->GetComponent<Image>();
    // 0.02 s frames, sampled away from the frame boundaries: 0.1 s a sprite, then "a" held 0.2 s,
    // then from the start again.
    const std::pair<int, const char*> samples[] = {{3, "a"},  {8, "b"},  {13, "c"}, {18, "a"},
                                                   {24, "a"}, {34, "b"}, {39, "c"}};
    // Counts the frames already run, so each step advances by the difference: 3, then 5, then 5.
    // One round is 15 frames of sprites plus 10 of rest, so the next starts at frame 25; frame 34
    // is then 0.18 s into it and shows "b", while frame 24 still lies in the rest.
    int at = 0;
    for (const auto& [frame, sprite] : samples) {
        Frames(frame - at);
        at = frame;
        EXPECT_EQ(image->sprite, sprite) << "frame " << frame;
    }
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(ScreenComponentsTest, AOneShotSpriteFrameAnimStopsOnItsLastFrame) {
    // With playOnLoad off and playOnEnable on, becoming enabled is the only thing that starts this
    // one. It also draws through a SpriteRenderer rather than an Image.
    GameObject* o = FromTemplate(R"({"name":"Once","components":[{"type":"SpriteRenderer"},
        {"type":"SpriteFrameAnim","sprites":["a","b"],"duration":0.05,"isLoop":false,"playOnLoad":false,"playOnEnable":true}]})");
    auto* anim = o->GetComponent<SpriteFrameAnim>();
    auto* renderer = o->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, "a");
    // Ten frames are 0.2 s, twice the 0.1 s that both sprites need together.
    Frames(10);
    EXPECT_EQ(renderer->sprite, "b");
    EXPECT_FALSE(anim->IsPlaying());
    // Enabled again it plays from the start.
    o->SetActive(false);
    o->SetActive(true);
    // No frame has run since the object was switched on, so the restart happens within SetActive.
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(renderer->sprite, "a");
}

TEST_F(ScreenComponentsTest, TweenOnUIShowReplaysItsTweensEachTimeTheWindowShows) {
    TempFolder folder;
    folder.Write("Windows/Pop.json",
                 R"({"name":"Pop","components":[{"type":"CanvasGroup"},{"type":"TweenOnUIShow"},
        {"type":"UITweener","property":"Scale","from":[0.5,0.5,1],"to":[1,1,1],"duration":0.2,"ease":"Linear"},
        {"type":"UITweener","property":"Alpha","from":[0,0,0],"to":[1,1,1],"duration":0.4,"ease":"Linear"}]})");
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(folder.Path());
    // The cache may hold templates read under the old root, so it is cleared after the root
    // changes, and again when the root is restored so that Pop doesn't reach later tests.
    Templates::ClearCache();
    auto* stack = GameObject::Create("Stack")->AddComponent<UIStack>();
    // The second round is the point of the test: the tweens finished in the first one and must
    // begin again from their start values.
    for (int round = 0; round < 2; ++round) {
        auto group = stack->Overlay({"Windows/Pop"});
        GameObject* pop = group->front().Instance.Get();
        // Read before any frame, so the window never appears at full size before its tween begins.
        EXPECT_FLOAT_EQ(pop->LocalScale().x, 0.5f);
        EXPECT_FLOAT_EQ(pop->GetComponent<CanvasGroup>()->alpha, 0);
        // Five frames are 0.1 s, half of the scale tween: 0.5 + 0.5 * 0.5 = 0.75. One frame moves
        // it by 0.05, so the tolerance of 0.06 forgives being one frame off.
        Frames(5);
        EXPECT_NEAR(pop->LocalScale().x, 0.75f, 0.06f);
        // Now 11 frames, or 0.22 s: the 0.2 s scale tween has ended, while alpha is at 0.22 / 0.4
        // = 0.55.
        Frames(6);
        EXPECT_FLOAT_EQ(pop->LocalScale().x, 1);
        EXPECT_NEAR(pop->GetComponent<CanvasGroup>()->alpha, 0.55f, 0.06f);
        // At 21 frames, 0.42 s have passed and the longer tween has ended too.
        Frames(10);
        EXPECT_FLOAT_EQ(pop->GetComponent<CanvasGroup>()->alpha, 1);
        stack->Back(false);
    }
    Resources::SetRoot(previous);
    Templates::ClearCache();
}

TEST_F(ScreenComponentsTest, TabsTurnEachOtherOff) {
    // Neither tab names the other in the template, and node paths start with the tab's own name.
    GameObject* row = FromTemplate(R"({"name":"Tabs","children":[
        {"name":"Shop","components":[{"type":"Toggle"},{"type":"TabBtn","activeNode":"Shop/On","disactiveNode":"Shop/Off","contents":["Shop/Page"],"customArg":"shop"}],
         "children":[{"name":"On"},{"name":"Off"},{"name":"Page"}]},
        {"name":"Mail","components":[{"type":"Toggle"},{"type":"TabBtn","activeNode":"Mail/On","disactiveNode":"Mail/Off","contents":["Mail/Page"],"customArg":"mail"}],
         "children":[{"name":"On"},{"name":"Off"},{"name":"Page"}]}]})");
    auto* shop = row->Find("Shop")->GetComponent<TabBtn>();
    auto* mail = row->Find("Mail")->GetComponent<TabBtn>();
    std::vector<std::string> heard;
    for (TabBtn* tab : {shop, mail})
        tab->onActiveChange.AddListener(
            [&](bool active, const std::string& arg) { heard.push_back(arg + (active ? " on" : " off")); });
    shop->SetActive(true);
    EXPECT_TRUE(shop->isActived);
    EXPECT_TRUE(row->Find("Shop/On")->ActiveSelf());
    EXPECT_FALSE(row->Find("Shop/Off")->ActiveSelf());
    EXPECT_TRUE(row->Find("Shop/Page")->ActiveSelf());
    mail->SetActive(true);
    EXPECT_FALSE(shop->isActived);
    EXPECT_FALSE(row->Find("Shop/Page")->ActiveSelf());
    EXPECT_TRUE(row->Find("Shop/Off")->ActiveSelf());
    EXPECT_TRUE(row->Find("Mail/Page")->ActiveSelf());
    // The order matters: the new tab announces itself before the old one is turned off. There is
    // no "mail off" from the first step, because Mail was not on and nothing changed for it.
    EXPECT_EQ(heard, (std::vector<std::string>{"shop on", "mail on", "shop off"}));
}

namespace {

// A canvas with the screen-fit rectangles on a screen of the given size and safe area.
class ScreenFitTest : public test::UiTest {
protected:
    ScreenFitTest() : test::UiTest(1080, 2400) {}
    ~ScreenFitTest() override { Device::ClearOverrides(); }

    // Sets up the device before anything is created, then fills in the fields and runs one frame.
    // Fitting happens in that frame and not in AddComponent, when the fields are still unset. The
    // safe area is given in pixels from the top left, while the fitted rectangles have their
    // origin in the centre and y pointing up. The 10 by 10 rectangles are placeholders, so any
    // other size comes from the fit.
    ScreenFit* Make(int width, int height, Rect safe, bool bottomMargin = true) {
        Device::Overrides o;
        o.screen = ScreenSize{width, height};
        o.safeArea = safe;
        Device::SetOverrides(o);
        GameObject* canvas = MakeCanvas();
        auto* fit = canvas->AddComponent<ScreenFit>();
        fit->Canvas = canvas->GetComponent<Canvas>();
        fit->BottomMargin = bottomMargin;
        fit->GameArea = MakeRect("Game", canvas, {0, 0}, {10, 10});
        fit->SafeArea = MakeRect("Safe", canvas, {0, 0}, {10, 10});
        fit->LeftEdge = MakeRect("Left", canvas, {0, 0}, {10, 10})->gameObject();
        fit->RightEdge = MakeRect("Right", canvas, {0, 0}, {10, 10})->gameObject();
        fit->TopEdge = MakeRect("Top", canvas, {0, 0}, {10, 10})->gameObject();
        fit->BottomEdge = MakeRect("Bottom", canvas, {0, 0}, {10, 10})->gameObject();
        Frames(1);
        return fit;
    }
    static Vector2 SizeOf(const Handle<GameObject>& o) { return o->GetComponent<RectTransform>()->sizeDelta; }
};

// Compares with a small tolerance, as the expected sizes come from float divisions.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 0.01f);
    EXPECT_NEAR(r.y, expected.y, 0.01f);
    EXPECT_NEAR(r.width, expected.width, 0.01f);
    EXPECT_NEAR(r.height, expected.height, 0.01f);
}

} // namespace

TEST_F(ScreenFitTest, AVeryWideScreenGetsSideEdges) {
    LogCapture log;
    ScreenFit* fit = Make(2048, 1536, {0, 0, 2048, 1536});
    EXPECT_TRUE(log.Contains("ScreenFit: 2048 x 1536"));
    // Height matched: 1.25 canvas units a pixel; the game area is 3:4, the rest goes to the edges.
    ExpectRect(fit->GameAreaRect(), {-720, -960, 1440, 1920});
    // 1 means the canvas is scaled by height, 0 by width.
    EXPECT_FLOAT_EQ(fit->Canvas->matchWidthOrHeight, 1);
    EXPECT_TRUE(fit->LeftEdge->ActiveSelf());
    EXPECT_TRUE(fit->RightEdge->ActiveSelf());
    EXPECT_FALSE(fit->TopEdge->ActiveSelf());
    // The canvas is 2048 * 1.25 = 2560 units wide. Without the 1440 of the game area 1120 are
    // left, 560 for each side.
    EXPECT_EQ(SizeOf(fit->LeftEdge), (Vector2{560, 1920}));
    // The device calls the whole screen usable, but the safe area is still limited to the game
    // area.
    ExpectRect(fit->SafeAreaRect(), {-720, -960, 1440, 1920});
    EXPECT_FLOAT_EQ(fit->SafeArea->gameObject()->LocalScale().x, 1);
}

TEST_F(ScreenFitTest, AVeryTallScreenGetsTopAndBottomEdgesAndTheSafeAreaInside) {
    // This safe area leaves 100 pixels free at the top and 2400 - 2350 = 50 at the bottom.
    ScreenFit* fit = Make(1080, 2400, {0, 100, 1080, 2250});
    // The tallest game area has the shape 1125 by 2436, which gives 2338.56 units of height at a
    // width of 1080.
    const float gh = 1080.0f * 2436 / 1125;
    ExpectRect(fit->GameAreaRect(), {-540, -gh / 2, 1080, gh});
    EXPECT_FLOAT_EQ(fit->Canvas->matchWidthOrHeight, 0);
    EXPECT_TRUE(fit->TopEdge->ActiveSelf());
    EXPECT_TRUE(fit->BottomEdge->ActiveSelf());
    EXPECT_FALSE(fit->LeftEdge->ActiveSelf());
    // The rest is 2400 - 2338.56 = 61.44, or 30.72 for each edge; the size is expected as a whole
    // number, with the fraction dropped.
    EXPECT_EQ(SizeOf(fit->TopEdge), (Vector2{1080, 30}));
    // The notch at the top and the bar at the bottom are cut off.
    ExpectRect(fit->SafeAreaRect(), {-540, -1150, 1080, 2250});
    // The safe area runs from -1150 to 1100, so its centre lies 25 below the middle.
    EXPECT_EQ(fit->SafeArea->AnchoredPosition(), (Vector2{0, -25}));

    // A full-screen layer over the game area, stopping at the safe area at the top.
    GameObject* layer = MakeRect("Layer", fit->gameObject(), {0, 0}, {10, 10})->gameObject();
    auto* full = layer->AddComponent<FullScreen>();
    full->ExtendToTop = false;
    // Layout runs on both sides of Apply: first so that the new layer has its place, then so that
    // ScreenRect reflects the changed size.
    Layout();
    ASSERT_TRUE(full->Apply());
    Layout();
    const Rect r = layer->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.y, 100, 0.5f);                // top edge at the safe area (screen y down)
    EXPECT_NEAR(r.yMax(), 1200 + gh / 2, 0.5f); // bottom at the game area
    EXPECT_NEAR(r.width, 1080, 0.5f);
}

TEST_F(ScreenFitTest, WithoutBottomMarginTheSafeAreaReachesTheBottom) {
    ScreenFit* fit = Make(1080, 2400, {0, 100, 1080, 2250}, false);
    const float gh = 1080.0f * 2436 / 1125;
    // The top stays at 1100, while the lower side moves from -1150 down to the end of the game
    // area at -1169.28, making the height 2269.28.
    ExpectRect(fit->SafeAreaRect(), {-540, -gh / 2, 1080, 1100 + gh / 2});
}

TEST_F(ScreenFitTest, ASmallSafeAreaIsScaledDownToKeepTheLayout) {
    ScreenFit* fit = Make(1080, 1920, {0, 200, 1080, 1520});
    // The safe height of 1520 falls short of the 1920 the layout needs, so the object is scaled by
    // about 0.79 and its size enlarged to match: 1364.2 by 1920 units, which cover 1080 by 1520
    // once scaled.
    const float s = 1520.0f / 1920;
    EXPECT_NEAR(fit->SafeArea->gameObject()->LocalScale().x, s, 1e-4f);
    EXPECT_NEAR(fit->SafeArea->sizeDelta.x * s, 1080, 0.01f);
    EXPECT_NEAR(fit->SafeArea->sizeDelta.y * s, 1520, 0.01f);
}

TEST_F(ScreenFitTest, RefusesWhenTheWideShapeIsTallerThanTheTallOne) {
    LogCapture log;
    Device::Overrides o;
    o.screen = ScreenSize{1080, 1920};
    o.safeArea = Rect{0, 0, 1080, 1920};
    Device::SetOverrides(o);
    GameObject* canvas = MakeCanvas();
    auto* fit = canvas->AddComponent<ScreenFit>();
    // Three times as high as wide, so taller than the tall shape at about 2.17. Make can't be used
    // here, because it runs the fitting frame before the shape could be changed.
    fit->Wide = {1, 3};
    fit->Canvas = canvas->GetComponent<Canvas>();
    fit->GameArea = MakeRect("Game", canvas, {0, 0}, {10, 10});
    fit->SafeArea = MakeRect("Safe", canvas, {0, 0}, {10, 10});
    // Iterates over the addresses of the fields, so each assignment lands in the component and not
    // in a copy.
    for (auto* edge : {&fit->LeftEdge, &fit->RightEdge, &fit->TopEdge, &fit->BottomEdge})
        *edge = MakeRect("Edge", canvas, {0, 0}, {10, 10})->gameObject();
    // Several frames run so that a refusal repeated on each frame would show up in the count
    // below.
    Frames(3);
    EXPECT_FALSE(fit->Fitted());
    int refused = 0;
    for (const LogEntry& e : log.Entries())
        if (e.message == "ScreenFit: Tall rate < Wide rate!") ++refused;
    EXPECT_EQ(refused, 1);
}

namespace {
class BackKeyTest : public test::UiTest {};
} // namespace

TEST_F(BackKeyTest, TheBackKeyGoesBackOnTheMenuStack) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "store");
    KeyValueStore::SetDefaultFolder(folder / "store");
    folder.Write("Windows/Dialog.json",
                 R"({"name":"Dialog","components":[{"type":"MenuBackBtn","destroy":true}]})");
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(folder.Path());
    Templates::ClearCache();
    auto* menu = GameObject::Create("Menu")->AddComponent<ModMenu>();
    menu->Overlay({"Windows/Dialog"});
    EXPECT_EQ(menu->Pages.size(), 1u);
    // The press is noticed during the following frames; nothing here calls the button or the menu
    // directly.
    input.PressBack();
    Frames(2);
    EXPECT_TRUE(menu->Pages.empty());
    // Shared paths are put back before the temporary folder is deleted at the end of the scope.
    KeyValueStore::SetDefaultFolder({});
    Resources::SetRoot(previous);
    Templates::ClearCache();
}
