/*
 * Checks timers, tips, popups, the busy overlay and the service list by stepping the app through
 * frames and reading what is on the canvas between steps. The fixture supplies one root canvas,
 * which tips and popup backgrounds become children of, and a store folder of its own. Delays and
 * fades run as frames pass, so a check made before stepping sees the starting state and one made
 * after sees the result. The last case loads the whole dialogs scene once per language and follows
 * its timeline from popup to tip to overlay.
 */
#include "startup/TempFolder.hpp"
#include "support/AppTest.hpp"

#include "progress/GameData.hpp"
#include "startup/ModMenu.hpp"
#include "ui/CommonPopup.hpp"
#include "ui/CommonTip.hpp"
#include "ui/HudBackdrop.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"
#include "ui/Services.hpp"
#include "ui/Timer.hpp"
#include "ui/WaitTip.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "startup/DialogsDemo.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

// A scene with a "Canvas", on the shipped templates, stepped in 0.02 s frames.
class DialogsTest : public test::AppTest {
protected:
    // The folder is created before the store is pointed at it. The canvas needs no scene file: it
    // is built by hand, and it is the parent that tips and popup backgrounds are later checked
    // against.
    DialogsTest() {
        std::filesystem::create_directories(store.Path());
        KeyValueStore::SetDefaultFolder(store.Path());
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // Seconds of frames, counted in whole frames.
    void Seconds(double s) { Frames(static_cast<int>(s / 0.02 + 0.5)); }

    // The app goes first, while the default folder is still the test's own, so whatever its
    // teardown stores lands there and not in the platform's folder.
    ~DialogsTest() override {
        app.reset();
        KeyValueStore::SetDefaultFolder({});
    }

    // As a member it is destroyed after the destructor's body has run, so the folder object
    // outlives the app that uses it.
    TempFolder store;
    // A plain pointer into the world; the fixture does not delete it, and it must not be used
    // after app.reset().
    GameObject* canvas = nullptr;
};

struct Seen {
    double at;
    bool active;
    float alpha;
    std::string text;
};

} // namespace

// A delay of zero or less means the callback runs inside Schedule itself, before any frame. A
// caller must therefore have everything the callback touches ready before the call.
TEST_F(DialogsTest, ScheduleWithNoDelayRunsBeforeItReturns) {
    int runs = 0;
    const TimerHandle handle = Timer::Schedule([&] { ++runs; }, 0);
    EXPECT_EQ(runs, 1);
    // The work is already done, so there is nothing left to stop and the handle comes back empty.
    EXPECT_FALSE(handle);
    Timer::Schedule([&] { ++runs; }, -1);
    EXPECT_EQ(runs, 2);
}

// Frames last 0.02 s, so delays turn into frame numbers: 0.1 s is frame 5, and a 0.2 s loop fires
// at frames 10 and 20. The list is cleared between steps, so each comparison shows just what ran
// in that stretch.
TEST_F(DialogsTest, TimerRunsLaterRepeatsAndStops) {
    std::vector<std::string> ran;
    Timer::Schedule([&] { ran.push_back("once " + std::to_string(Time::frameCount())); }, 0.1);
    const TimerHandle loop = Timer::LoopTask([&] { ran.push_back("loop"); }, 0.2);
    // Runs once, at the end of the first frame; it is missing from the later lists, which shows
    // that it does not repeat.
    Timer::EndOfFrame([&] { ran.push_back("end of frame " + std::to_string(Time::frameCount())); });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"end of frame 1"}));
    ran.clear();
    Frames(4); // 0.1 s
    EXPECT_EQ(ran, (std::vector<std::string>{"once 5"}));
    ran.clear();
    // 1 + 4 + 15 = 20 frames, or 0.4 s since the start: the loop is due twice, and the one-off
    // callback does not come again.
    Frames(15); // to 0.4 s
    EXPECT_EQ(ran, (std::vector<std::string>{"loop", "loop"}));
    Timer::Stop(loop);
    // Stopping an empty handle, such as the one Schedule returns for a zero delay, has to be
    // harmless.
    Timer::Stop({});
    ran.clear();
    // 20 frames are 0.4 s, two periods of the stopped loop, so a loop still alive would show up
    // here.
    Frames(20);
    EXPECT_TRUE(ran.empty());
    // The timer lives on its own persistent object.
    ASSERT_NE(Timer::Ins(), nullptr);
    EXPECT_EQ(Timer::Ins()->gameObject()->name, "Timer[auto]");
    EXPECT_TRUE(Timer::Ins()->gameObject()->IsPersistent());
}

// The menu counts as showing a dialog while its last page holds two groups, and not once it is
// down to one. The wait must hold its callback back for as long as that lasts.
TEST_F(DialogsTest, WaitShowDialogWaitsUntilTheMenuShowsNoDialog) {
    auto* menu = GameObject::Create("Menu")->AddComponent<ModMenu>();
    menu->Pages.emplace_back();
    menu->Pages.back().push_back(std::make_shared<UIGroup>());
    menu->Pages.back().push_back(std::make_shared<UIGroup>());
    EXPECT_TRUE(Timer::IsDialogShowed());
    int runs = 0;
    Timer::WaitShowDialog([&] { ++runs; }, 0.2);
    // Ten times the 0.2 s asked for, so it is the open dialog and not the delay that keeps the
    // count at zero.
    Seconds(2);
    EXPECT_EQ(runs, 0);
    menu->Pages.back().pop_back();
    EXPECT_FALSE(Timer::IsDialogShowed());
    // 26 frames: the callback has to follow within this time once the dialog has gone, and just
    // once.
    Seconds(0.52);
    EXPECT_EQ(runs, 1);
    menu->Pages.clear();
    // With no pages there is no last page to look at, so the question must be answered before
    // reading one.
    EXPECT_FALSE(Timer::IsDialogShowed());
}

// Follows one tip along its timeline: opaque at 0.2 s, still opaque at 1.4 s, about half faded at
// 1.7 s and inactive by 2.02 s. The steps add up, so changing one shifts the checks after it.
TEST_F(DialogsTest, ATipFadesInHoldsAndFadesOut) {
    CommonTip::Show("Lives full");
    ASSERT_NE(CommonTip::Ins(), nullptr);
    CommonTip* tip = CommonTip::Ins();
    EXPECT_EQ(tip->gameObject()->Parent(), canvas);
    EXPECT_EQ(tip->Content->text, "Lives full");
    EXPECT_FLOAT_EQ(tip->CanvasGroup->alpha, 0);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(tip->CanvasGroup->alpha, 1);
    Seconds(1.2);
    EXPECT_FLOAT_EQ(tip->CanvasGroup->alpha, 1);
    // 0.2 + 1.2 + 0.3 = 1.7 s, in the middle of the fade-out; the wide range leaves room for a
    // frame more or less.
    Seconds(0.3);
    EXPECT_GT(tip->CanvasGroup->alpha, 0.3f);
    EXPECT_LT(tip->CanvasGroup->alpha, 0.7f);
    Seconds(0.32);
    EXPECT_FALSE(tip->gameObject()->ActiveSelf());
}

// The second Show comes 0.5 s into the first tip. Had the first run kept its own end, the tip
// would vanish 1.5 s after the second call; it must still be there at 1.9 s and be gone at 2.04 s.
TEST_F(DialogsTest, ASecondTipStartsOverForItsOwnTwoSeconds) {
    CommonTip::Show("first");
    Seconds(0.5);
    // Created after the first tip, so it is now the canvas's last child; the next Show has to move
    // the tip behind it in the child list to be drawn in front.
    GameObject* later = GameObject::Create("Later", canvas);
    CommonTip::Show("second");
    CommonTip* tip = CommonTip::Ins();
    // One tip, in front of what the canvas holds, with the new text.
    EXPECT_EQ(canvas->GetChild(canvas->ChildCount() - 1), tip->gameObject());
    EXPECT_NE(later, tip->gameObject());
    EXPECT_EQ(tip->Content->text, "second");
    EXPECT_FLOAT_EQ(tip->CanvasGroup->alpha, 0);
    Seconds(1.9);
    EXPECT_TRUE(tip->gameObject()->ActiveSelf());
    EXPECT_GT(tip->CanvasGroup->alpha, 0);
    Seconds(0.14);
    EXPECT_FALSE(tip->gameObject()->ActiveSelf());
}

// Follows the overlay through a quick answer, a slow one and a repeat. Show makes the object
// active at once but transparent, so the checks read alpha, not the active flag, to tell whether a
// player would see it.
TEST_F(DialogsTest, TheBusyOverlayShowsOnlyAfterASecondOfRealTime) {
    GameObject* overlay = Templates::Instantiate("Prefabs/WaitTip", canvas);
    ASSERT_NE(overlay, nullptr);
    // The overlay can be reached through Ins() although it starts out inactive.
    WaitTip* wait = WaitTip::Ins();
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(overlay->ActiveSelf());

    // A quick answer never shows it.
    WaitTip::Show();
    EXPECT_TRUE(overlay->ActiveSelf());
    Seconds(0.9);
    EXPECT_FLOAT_EQ(wait->CanvasGroup->alpha, 0);
    WaitTip::Hide();
    // 0.9 + 0.5 = 1.4 s after Show, well past the one-second mark: a countdown that survived Hide
    // would have shown the overlay by now.
    Seconds(0.5);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(wait->CanvasGroup->alpha, 0);

    // A slow one shows after a second, even with the game paused.
    Time::SetTimeScale(0);
    WaitTip::Show();
    // 49 frames, one short of a second. Game time stands still at scale 0, so the countdown has to
    // run on real time to reach its end at all.
    Seconds(0.98);
    EXPECT_FLOAT_EQ(wait->CanvasGroup->alpha, 0);
    // Seven more frames make 1.12 s, enough for the second to pass and the overlay to be fully
    // opaque.
    Seconds(0.14);
    EXPECT_FLOAT_EQ(wait->CanvasGroup->alpha, 1);
    WaitTip::Hide();
    EXPECT_FLOAT_EQ(wait->CanvasGroup->alpha, 0);
    // Shown again it waits a whole second anew.
    WaitTip::Show();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(wait->CanvasGroup->alpha, 0);
    // The scale is set through a static call and is not among the settings ProcessDefaults puts
    // back, so the case restores it itself.
    Time::SetTimeScale(1);
}

// Follows a popup and the background it brought from opening to destruction. The first argument of
// OpenPopup asks for that background, which fades in to an alpha of 0.6 and goes together with the
// popup.
TEST_F(DialogsTest, APopupBringsItsBackgroundAndGoesHalfASecondAfterClosing) {
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/CommonPopup";
    GameObject* popup = opener->OpenPopup(true, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(opener->insPopup.Get(), popup);
    Popup* p = popup->GetComponent<Popup>();
    ASSERT_TRUE(p->m_background);
    GameObject* bg = p->m_background.Get();
    EXPECT_EQ(bg->name, "PopupBackground");
    EXPECT_EQ(bg->Parent(), canvas);
    // Later siblings are drawn on top, so the background must sit directly before its popup: above
    // the rest of the canvas, below the popup.
    EXPECT_EQ(bg->GetSiblingIndex() + 1, popup->GetSiblingIndex());
    EXPECT_EQ(bg->GetComponent<RectTransform>()->sizeDelta, (Vector2{2000, 3000}));
    Image* image = bg->GetComponent<Image>();
    EXPECT_FLOAT_EQ(image->color.a, 0);
    // Halfway through a fade of about 0.4 s to 0.6, hence 0.3; the tolerance of 0.02 absorbs a
    // frame's difference.
    Seconds(0.2);
    EXPECT_NEAR(image->color.a, 0.3f, 0.02f);
    Seconds(0.22);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);

    // The animator sits on the popup's first child, not on its root.
    Animator* animator = popup->GetChild(0)->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Open"));
    // Both objects are destroyed further down, when plain pointers would dangle; a handle turns
    // false instead.
    Handle<GameObject> alive(popup), bgAlive(bg);
    p->Close();
    Seconds(0.1);
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_LT(image->color.a, 0.6f);
    // 0.1 + 0.34 = 0.44 s after Close the popup must still exist; the next step to 0.54 s takes it
    // past the half second, when it and its background are gone.
    Seconds(0.34);
    EXPECT_TRUE(alive);
    Seconds(0.1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(bgAlive);
}

// When a popup is opened without a background of its own, the registered HUD object stands in:
// shown on opening and hidden inside Close, with no frame in between.
TEST_F(DialogsTest, APopupWithoutItsOwnBackgroundUsesTheHudBackdrop) {
    GameObject* winBG = GameObject::Create("winBG", canvas);
    winBG->SetActive(false);
    HudBackdrop::Register(winBG);
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/CommonPopup";
    GameObject* popup = opener->OpenPopup(false, true);
    EXPECT_TRUE(winBG->ActiveSelf());
    EXPECT_FALSE(popup->GetComponent<Popup>()->m_background);
    popup->GetComponent<Popup>()->Close();
    EXPECT_FALSE(winBG->ActiveSelf());
    // Without addWinBg nothing is shown.
    opener->OpenPopup(false, false);
    EXPECT_FALSE(winBG->ActiveSelf());
    // The registration goes through a static call, so it is taken back before winBG disappears
    // with this test's world.
    HudBackdrop::Register(nullptr);
}

// CommonPopup::Show takes only text and action; the popup itself comes from the opener stored in
// GameData, which must therefore exist first. OK runs the action once and starts closing.
TEST_F(DialogsTest, TheMessagePopupShowsItsTextAndRunsItsActionOnOk) {
    auto* data = GameObject::Create("GameData")->AddComponent<GameData>();
    auto* opener = GameObject::Create("Common Popup")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/CommonPopup";
    data->commonPopup = opener;
    int done = 0;
    CommonPopup::Show("The oven is warm.", [&] { ++done; });
    GameObject* popup = opener->insPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetComponent<Popup>()->m_background);
    Frames(1);
    auto* message = popup->GetComponent<CommonPopup>();
    EXPECT_EQ(message->text->text, "The oven is warm.");
    // The action runs inside the press, without waiting for the closing animation.
    message->okButton->Press();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(popup->GetComponent<Popup>()->Closing());
    // A second press while it closes does not run the action again.
    message->okButton->Press();
    EXPECT_EQ(done, 1);
}

// Both kinds of service are loaded as they are added, but only the saving kind enters ServiceList.
// Going into pause and quitting each save once, giving two; coming back from pause saves nothing.
TEST_F(DialogsTest, ServicesLoadOnceAndSaveWhenTheGamePausesOrQuits) {
    struct Saver : IService {
        void Load() override { ++loads; }
        void Save() override { ++saves; }
        int loads = 0, saves = 0;
    };
    struct Loader : IOnlyLoadService {
        void Load() override { ++loads; }
        int loads = 0;
    };
    Services::LoadServices();
    ASSERT_NE(Services::Ins(), nullptr);
    EXPECT_EQ(Services::Ins()->gameObject()->name, "Services[auto]");
    Saver* saver = Services::AddService<Saver>();
    Loader* loader = Services::AddService<Loader>();
    EXPECT_EQ(saver->loads, 1);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(Services::ServiceList().size(), 1u);
    Services::Ins()->OnApplicationPause(false);
    EXPECT_EQ(saver->saves, 0);
    Services::Ins()->OnApplicationPause(true);
    Services::Ins()->OnApplicationQuit();
    EXPECT_EQ(saver->saves, 2);
}

// The dialogs scene as a player sees it, in each language: the message popup, then a tip, then the
// busy overlay, all with texts from the string tables; the language buttons switch on the spot.
TEST_F(DialogsTest, TheDialogsSceneShowsEachDialogInEveryLanguage) {
    struct Row {
        const char* lang;
        const char* title;
        const char* ok;
    };
    // Titles and button labels are written out here, so a lookup that fell back to its key would
    // not match.
    for (const Row& row :
         {Row{"zh", "对话框一览", "好的"}, Row{"zht", "對話框一覽", "好的"}, Row{"en", "Dialogs", "OK"}}) {
        SCOPED_TRACE(row.lang);
        // The dictionary is shared and still holds the previous row's texts; emptied, it can only
        // be filled by this row's language.
        LocalizedDict::Ins().UnLoad();
        // Must be stored before the scene loads, since starting the scene picks up this choice.
        PlayerPrefsAES::SetString(ModMenu::kLangKey, row.lang);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Dialogs"));
        Frames(1);
        GameObject* title = world().Find("Canvas")->Find("Header/Title");
        EXPECT_EQ(title->GetComponent<Text>()->text, row.title);

        Seconds(0.6);
        GameData* data = GameData::Ins();
        ASSERT_NE(data, nullptr);
        GameObject* popup = data->commonPopup->insPopup.Get();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Find("Panel/Message")->GetComponent<Text>()->text,
                  LocalizedUtil::t("DialogsDemo_Message"));
        EXPECT_EQ(popup->Find("Panel/OK Button/Label")->GetComponent<Text>()->text, row.ok);
        // The message was compared with the same lookup that filled it, which would also agree on
        // a bare key; finding Chinese characters proves that a real translation was found.
        EXPECT_EQ(LocalizedUtil::ContainChinese(LocalizedUtil::t("DialogsDemo_Message")),
                  std::string(row.lang) != "en");

        // Counted from the scene's load: 0.62 s for the popup, 3.22 s for the tip, 6.22 s for the
        // overlay and 8.42 s for its end. The demo runs by itself, so a step changed here moves
        // the later checks along its timeline.
        Seconds(2.6);
        ASSERT_NE(CommonTip::Ins(), nullptr);
        EXPECT_TRUE(CommonTip::Ins()->gameObject()->ActiveSelf());
        EXPECT_EQ(CommonTip::Ins()->Content->text, LocalizedUtil::t("DialogsDemo_TipText"));

        Seconds(3.0);
        ASSERT_NE(WaitTip::Ins(), nullptr);
        EXPECT_TRUE(WaitTip::Ins()->gameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(WaitTip::Ins()->CanvasGroup->alpha, 1);
        EXPECT_EQ(WaitTip::Ins()->gameObject()->Find("Card/Label")->GetComponent<Text>()->text,
                  LocalizedUtil::t("WaitTip_Loading"));
        Seconds(2.2);
        EXPECT_FALSE(WaitTip::Ins()->gameObject()->ActiveSelf());
    }
    // The English button, then the traditional one, re-read every text of the scene.
    auto* demo = world().Find("Dialogs Demo")->GetComponent<DialogsDemo>();
    // The loop ended in English, so this press is a real change of language, and the title must
    // follow without a frame or a reload.
    demo->zhtButton->Press();
    EXPECT_EQ(Localization::Language(), LanguageEnum::zht);
    EXPECT_EQ(world().Find("Canvas")->Find("Header/Title")->GetComponent<Text>()->text, "對話框一覽");
    // The button of the current language carries the chosen sprite, the others the ordinary one.
    EXPECT_EQ(demo->zhtButton->GetComponent<Image>()->sprite, demo->chosenSprite);
    EXPECT_EQ(demo->enButton->GetComponent<Image>()->sprite, demo->otherSprite);
}
