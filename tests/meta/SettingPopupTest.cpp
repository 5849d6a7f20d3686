/*
 * Checks the settings popup on a bare canvas, without the map scene: the music and sound switches,
 * the closing event, the feedback button and the change of language. The fixture adds a music
 * player of its own, so the music's volume can be read directly while the other sounds are read
 * from AudioListener. Switches are checked in three places, the volume, the stored value and the
 * button shown, and then again after the objects are destroyed and rebuilt from the store.
 */
#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/LangItem.hpp"
#include "meta/LanguagePopup.hpp"
#include "meta/SettingPopup.hpp"
#include "progress/InitialPlayerPrefs.hpp"
#include "ui/CommonPopup.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class SettingPopupTest : public MetaFixture {
protected:
    // BackgroundMusic gets its audio source by hand, since no scene is loaded to wire it. The
    // frame lets the component start before a test opens the settings.
    SettingPopupTest() {
        MakeCanvas();
        StartGame(30);
        GameObject* player = GameObject::Create("BackgroundMusic");
        music = player->AddComponent<AudioSource>();
        player->AddComponent<BackgroundMusic>()->m_audioSource = music;
        Frames(1);
    }
    SettingPopup* OpenSettings() {
        GameObject* object = GameObject::Create("Opener");
        PopupOpener* opener = object->AddComponent<PopupOpener>();
        opener->popupPrefab = "Prefabs/Map/SettingPopup";
        GameObject* popup = opener->OpenPopup(true, false);
        Frames(1);
        return popup ? popup->GetComponent<SettingPopup>() : nullptr;
    }
    // Reads -1 when nothing was stored, so a stored 0 proves that the switch wrote its new state.
    static int Stored(std::string_view key) { return KeyValueStore::Default().GetInt(key, -1); }

    // Owned by the world, not the fixture. It dangles once the world's objects are destroyed, so
    // the restart test sets it again.
    AudioSource* music = nullptr;
};

TEST_F(SettingPopupTest, SwitchesActAtOnceAndPersistAcrossARestart) {
    SettingPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->musicOn->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->musicOff->gameObject()->ActiveSelf());
    // The button on show carries the current state: pressing musicOn switches the music off and
    // brings up musicOff in its place.
    popup->musicOn->Press();
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(Stored(InitialPlayerPrefs::kMusicOn), 0);
    EXPECT_TRUE(popup->musicOff->gameObject()->ActiveSelf());
    // The analytics event carries the new state, not the old one, and as the text "False" rather
    // than a JSON boolean.
    std::optional<JObject> sent = Reported("设置_背景音乐");
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["开启"].OptString(), "False");
    popup->soundOn->Press();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Stored(InitialPlayerPrefs::kSoundOn), 0);
    // Sound off leaves the music alone.
    popup->musicOff->Press();
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    // A new start shows the stored switches and applies them.
    world().DestroyAll();
    Frames(1);
    // The listener's volume is global and outlives the destroyed objects. Set back to 1, it can
    // reach the 0 expected below only if the new start applies the stored switch.
    AudioListener::SetVolume(1);
    MakeCanvas();
    GameObject* player = GameObject::Create("BackgroundMusic");
    music = player->AddComponent<AudioSource>();
    player->AddComponent<BackgroundMusic>()->m_audioSource = music;
    Frames(1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(music->volume, 1.0f);
    // The earlier popup went with the world, so the buttons are read from a new one.
    popup = OpenSettings();
    EXPECT_TRUE(popup->musicOn->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->soundOff->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->soundOn->gameObject()->ActiveSelf());
}

TEST_F(SettingPopupTest, ClosingTellsTheLevelUnderItOnce) {
    int closed = 0;
    // The event is static and the listener holds a reference to a local counter, so it has to be
    // removed before the test returns.
    const int id = SettingPopup::Closed.AddListener([&closed] { ++closed; });
    SettingPopup* popup = OpenSettings();
    popup->closeButton->Press();
    // No frame runs between the presses, so the second one reaches a popup that is already
    // closing; the event must still fire once.
    popup->closeButton->Press();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->GetComponent<Popup>()->Closing());
    SettingPopup::Closed.RemoveListener(id);
}

TEST_F(SettingPopupTest, FeedbackWithoutItsPageSaysSo) {
    Text* tip = AddTip();
    SettingPopup* popup = OpenSettings();
    ASSERT_TRUE(popup->feedbackBtn->ActiveSelf()); // the packaged configuration supports feedback
    popup->feedbackBtn->GetComponent<Button>()->Press();
    EXPECT_EQ(tip->text, LocalizedUtil::t("Setting_Feedback_Unavailable"));
    EXPECT_FALSE(popup->cdkBtn->ActiveSelf());
}

TEST_F(SettingPopupTest, TheLanguagePopupKeepsTheChoiceAndStartsTheGameAgain) {
    Localization::SetLanguage(LanguageEnum::en);
    Text* tip = AddTip();
    // The confirmation opens through GameData's commonPopup, so the test supplies an opener for
    // it, placed under the GameData object.
    GameObject* object = GameObject::Create("Common Opener", world().Find("GameData"));
    PopupOpener* common = object->AddComponent<PopupOpener>();
    common->popupPrefab = "Prefabs/CommonPopup";
    GameData::Ins()->commonPopup = common;
    SettingPopup* settings = OpenSettings();
    settings->languageBtn->Press();
    Frames(1);
    LanguagePopup* popup = settings->languagePopup->insPopup->GetComponent<LanguagePopup>();
    ASSERT_EQ(popup->items.size(), 3u);
    EXPECT_EQ(popup->_currentLang, LanguageEnum::en);
    // OK with the language unchanged only shows a tip and asks for no confirmation.
    popup->okButton->Press();
    EXPECT_EQ(tip->text, LocalizedUtil::t(LString::Language_Other_Choose));
    EXPECT_FALSE(common->insPopup);
    popup->items[1]->GetComponent<Button>()->Press(); // traditional Chinese
    EXPECT_EQ(popup->_currentLang, LanguageEnum::zht);
    EXPECT_TRUE(popup->items[1]->tick->ActiveSelf());
    EXPECT_FALSE(popup->items[0]->tick->ActiveSelf());
    // With another language chosen, OK opens the confirmation instead. The stored language and the
    // restart are checked once that is accepted too.
    popup->okButton->Press();
    Frames(1);
    ASSERT_TRUE(common->insPopup);
    common->insPopup->GetComponent<CommonPopup>()->okButton->Press();
    Frames(2);
    EXPECT_EQ(SafePrefs::FindString("test", "lang").value_or(""), "zht");
    EXPECT_TRUE(log.Contains("[Client] RestartGame destroy"));
}

} // namespace
