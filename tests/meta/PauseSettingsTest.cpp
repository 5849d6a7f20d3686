/*
 * Plays a real level, opens its pause popup and flips the music and sound switches there. A
 * snapshot of the board taken before the pause is compared with one taken after it, so any change
 * to pieces, moves, score or targets fails the test. The same switches are then followed through
 * the key-value store into a second run of the level and into the map's settings, so the order of
 * the steps matters: each part starts from the switches the previous one left.
 */
#include "meta/MetaFixture.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/Node.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/MusicButton.hpp"
#include "meta/SettingPopup.hpp"
#include "meta/SoundButton.hpp"
#include "play/Help.hpp"
#include "play/UISettings.hpp"
#include "play/UISettingsPopup.hpp"
#include "progress/InitialPlayerPrefs.hpp"
#include "progress/MapScene.hpp"
#include "ui/Popup.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// What a player can read off a level: every cell's piece, the moves, the score and the targets.
struct BoardShot {
    // The cell index is stored with each piece, so two pieces that traded places make a different
    // shot even though the same pieces are on the board.
    std::vector<std::tuple<int, int, int>> pieces; // node, type, colour
    int moves = 0, score = 0, star = 0;
    int targets[4] = {};
    bool operator==(const BoardShot& o) const {
        return pieces == o.pieces && moves == o.moves && score == o.score && star == o.star &&
               std::equal(std::begin(targets), std::end(targets), std::begin(o.targets));
    }
};

class PauseSettingsTest : public MetaFixture {
protected:
    PauseSettingsTest() { StartGame(30, true); }

    // The level is chosen and loaded before the scene, which builds its board from it. The wait
    // ends when the board has settled, or after 20 s of test time; a snapshot taken while pieces
    // still fall would differ from a later one for no fault of the pause.
    Board* Play(int level) {
        LevelLoader::instance()->level = level;
        LevelLoader::instance()->LoadLevel(false);
        if (!SceneManager::LoadSceneNow("Play")) return nullptr;
        clock.RunUntil([] { return Board::Ins() && Board::Ins()->Settled(); }, 20);
        Frames(2);
        return Board::Ins();
    }
    // Copies plain values and keeps no pointers into the board, so the shot stays as it was while
    // the game goes on.
    static BoardShot Shot(Board& board) {
        BoardShot shot;
        for (size_t k = 0; k < board.nodes.size(); ++k) {
            const Node* node = board.nodes[k].Get();
            const Item* item = node ? node->item.Get() : nullptr;
            // A cell without a piece adds no entry. Since the others keep their own index, a piece
            // that vanishes or appears still shows in the comparison.
            if (item)
                shot.pieces.emplace_back(static_cast<int>(k), static_cast<int>(item->type), item->color);
        }
        shot.moves = board.moveLeft;
        shot.score = board.score;
        shot.star = board.star;
        // The board keeps its four target counters in separate fields; they are gathered here so
        // that one comparison covers them.
        const int left[4] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
        std::copy(std::begin(left), std::end(left), std::begin(shot.targets));
        return shot;
    }
    // The object must be active in the hierarchy because the tap goes to a screen position, not to
    // the object itself. A failed assertion leaves only this helper, not the test that called it.
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->name;
        input.Tap(ScreenCenterOf(o));
        Frames(2);
    }
    // Opens the popup as a player does, by tapping the button in the scene, and gives it half a
    // second to come up. Null means that the button, its opener or the popup is missing.
    UISettingsPopup* Pause() {
        GameObject* button = world().Find("SettingsButton");
        Tap(button);
        clock.Advance(0.5);
        UISettings* settings = button ? button->GetComponent<UISettings>() : nullptr;
        PopupOpener* opener = settings ? settings->settingsPopup.Get() : nullptr;
        return opener && opener->insPopup ? opener->insPopup->GetComponent<UISettingsPopup>() : nullptr;
    }
    AudioSource* Music() {
        BackgroundMusic* music = BackgroundMusic::Ins();
        return music ? music->m_audioSource.Get() : nullptr;
    }
    // The default of -1 tells a switch that was never stored from one stored as off, which is 0.
    static int Stored(std::string_view key) { return KeyValueStore::Default().GetInt(key, -1); }
};

// Mid-level, the pause popup's switches act on the music and on every other sound at once, as the
// map's settings do; going on gives the player back the very board they left, and the switches hold
// in the next scene and in the map's settings.
TEST_F(PauseSettingsTest, SwitchesInThePauseLeaveTheLevelAsItWasAndHoldAfterwards) {
    Board* board = Play(6);
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(Help::Ins() && Help::Ins()->help) << "a level without a tutorial";
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->volume, 1.0f);
    // Taken before the pause opens; it is the reference for the comparison after the player goes
    // on.
    const BoardShot before = Shot(*board);

    UISettingsPopup* pause = Pause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    GameObject* panel = pause->gameObject()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    MusicButton* musicBtn = panel->Find("MusicButton")->GetComponent<MusicButton>();
    SoundButton* soundBtn = panel->Find("SoundButton")->GetComponent<SoundButton>();
    ASSERT_TRUE(musicBtn && soundBtn);
    EXPECT_EQ(musicBtn->m_image->sprite, musicBtn->enabledSprite);

    // Switched off while the music fades in: the fade must not bring it back.
    BackgroundMusic::Ins()->FadeIn();
    // Two frames let the fade get under way before the switch is pressed.
    Frames(2);
    Tap(musicBtn->gameObject());
    EXPECT_EQ(Music()->volume, 0.0f);
    EXPECT_EQ(Stored(InitialPlayerPrefs::kMusicOn), 0);
    EXPECT_EQ(musicBtn->m_image->sprite, musicBtn->disabledSprite);
    EXPECT_EQ(AudioListener::volume(), 1.0f) << "the music switch leaves the other sounds alone";
    Tap(soundBtn->gameObject());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Stored(InitialPlayerPrefs::kSoundOn), 0);
    // The sound switch must not touch the music either: it stays at the 0 its own switch set.
    EXPECT_EQ(Music()->volume, 0.0f);
    // Five seconds give the fade begun earlier time to raise the volume again if the switch had
    // not stopped it, and give the level time to move on if the pause did not hold it.
    clock.Advance(5);
    EXPECT_EQ(Music()->volume, 0.0f);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP) << "the level waits while paused";

    Tap(pause->goOnButton->gameObject());
    clock.Advance(1);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(Shot(*board) == before) << "the board, moves, score or targets changed under the pause";

    // The next level starts silent, and the pause shows both switches off.
    board = Play(6);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Music()->volume, 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    pause = Pause();
    ASSERT_NE(pause, nullptr);
    // The scene was loaded again, so the panel and both buttons are looked up anew; the earlier
    // pointers belong to the popup of the previous run.
    panel = pause->gameObject()->Find("Panel");
    musicBtn = panel->Find("MusicButton")->GetComponent<MusicButton>();
    soundBtn = panel->Find("SoundButton")->GetComponent<SoundButton>();
    EXPECT_EQ(musicBtn->m_image->sprite, musicBtn->disabledSprite);
    EXPECT_EQ(soundBtn->m_image->sprite, soundBtn->disabledSprite);
    // Only the music goes back on. The map's settings must then show one switch on and one off,
    // which tells the two stored values apart.
    Tap(musicBtn->gameObject());
    EXPECT_EQ(Music()->volume, 1.0f);
    EXPECT_EQ(Stored(InitialPlayerPrefs::kMusicOn), 1);

    // The map's settings read the same switches.
    OpenMap();
    MapScene* map = MapScene::Ins();
    ASSERT_TRUE(map);
    // A new player's calendar comes up by itself first.
    if (GameObject* calendar = map->dailyRewardPopup->insPopup.Get())
        calendar->GetComponent<Popup>()->Close();
    // Lets the calendar finish closing, so that the tap on the settings button is not caught by
    // it.
    clock.Advance(1);
    Tap(map->settingsBtn.Get());
    ASSERT_TRUE(map->settingsPopup->insPopup);
    SettingPopup* settings = map->settingsPopup->insPopup->GetComponent<SettingPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->musicOn->gameObject()->ActiveSelf());
    EXPECT_TRUE(settings->soundOff->gameObject()->ActiveSelf());
    EXPECT_EQ(Music()->volume, 1.0f) << "the map plays its own music";
}

} // namespace
