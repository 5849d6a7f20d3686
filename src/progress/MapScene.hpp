#pragma once

#include "client/ClientEvent.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/tween/TweenRef.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cw {

class Client;

class Button;
class FieldBinder;
class PopupOpener;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

// The level map, the game's home screen: a long winding path of level buttons in a vertical scroll
// view, blocks of levels locked behind stars, the counters, the chests and the feature buttons.
class MapScene : public SceneSingleton<MapScene> {
public:
    static constexpr int kBlocks = 14;
    // Where the level chest stands beside its level's button.
    static constexpr Vector2 kLevelCheastOffset{70, 150};
    static constexpr double kCounterTime = 0.5;
    static constexpr float kFindTime = 0.8f;

    // --- layout of the path (scene data)
    Handle<RectTransform> content;
    Handle<ScrollRect> scrollRect;
    Handle<GameObject> levelContainer; // child 0 is the path's art, child k is level k
    std::string levelTemplate;
    std::string roadDotTemplate;
    // Background pieces up the map, `sectionsPerTheme` to a theme: each block of LockedLevel levels
    // has the next theme's scenery, round again after the last, so a map of any length has its
    // stretches.
    std::vector<std::string> sectionTemplates;
    int sectionsPerTheme = 0; // 0: one theme of all the pieces
    float sectionHeight = 1920;
    // The level container's origin below the content's bottom: the map's position formulas put the
    // current level this far below the screen's upper part.
    float containerOffset = -800;
    float firstLevelY = 1100;
    float levelSpacing = 240;
    float pathAmplitude = 300;
    float levelsPerTurn = 6; // levels from one side of the path to the other and back, halved
    float topMargin = 1100;
    int roadDotsBetween = 3;

    // --- state
    std::array<bool, kBlocks> isLOCK30Level{};
    int32_t LevecheastLevel = 0;
    int64_t remainTime = 0;
    float canvasHeight = 1920;
    Vector3 currentPosition;
    bool isLevelCheastOn = false;
    TweenRef tw;

    // --- counters and markers
    Handle<Text> coinText;
    Handle<Text> apText;
    Handle<Slider> apSlider;
    Handle<Text> infiniteText;
    Handle<GameObject> infiniteIcon;
    Handle<Text> apAddLabel;
    Handle<Slider> starSlider;
    Handle<Text> starText;    // the stars of the ten levels, as a number
    float topBarBottom = 200; // canvas units from the top that the top bar covers
    Handle<GameObject> playerMarker;
    Handle<GameObject> findBtn;
    Handle<GameObject> cloudMask;
    Handle<Text> lockLevelText;
    Handle<Text> lockStarText;
    Handle<Slider> lockSlider;
    Handle<GameObject> cheastBtn;
    Handle<Text> cheastTimeText;
    Handle<GameObject> levelCheastBtn;
    Handle<GameObject> feedbackBtn;
    Handle<GameObject> feedbackRedPoint;
    Handle<GameObject> mapAdBtn;
    Handle<GameObject> dailyRewardBtn;
    Handle<GameObject> dailyRewardRedPoint;
    Handle<GameObject> shopBtn;
    Handle<GameObject> giftBtn;
    Handle<GameObject> coinBtn;
    Handle<GameObject> apBtn;
    Handle<GameObject> starsBtn;
    Handle<GameObject> dailyTaskBtn;
    Handle<GameObject> wheelBtn;
    Handle<GameObject> settingsBtn;
    Handle<GameObject> inventoryBtn;
    Handle<GameObject> mailBtn;
    Handle<GameObject> gmBtn;
    // Taps on it reveal the GM button in builds without it (five within two seconds).
    Handle<GameObject> gmGesture;

    // --- popup openers
    Handle<PopupOpener> levelPopup;
    Handle<PopupOpener> shopPopup;
    Handle<PopupOpener> wheelPopup;
    Handle<PopupOpener> inventoryPopup;
    Handle<PopupOpener> dailyTaskPopup;
    Handle<PopupOpener> cheastPopup;
    Handle<PopupOpener> settingsPopup;
    Handle<PopupOpener> dailyRewardPopup;
    Handle<PopupOpener> mailPopup;
    Handle<PopupOpener> apPopup;
    Handle<PopupOpener> ratingPopup;
    Handle<PopupOpener> starRewardsPopup;
    Handle<PopupOpener> mapTipPopup;
    Handle<PopupOpener> levelCheastPopup;
    // Without purchases the coin counter offers its video through this popup (WatchAdPopup).
    Handle<PopupOpener> watchAdPopup;
    Handle<PopupOpener> gmPopup;
    Handle<PopupOpener> quitPopup;

    void Awake() override;
    void Start() override;
    // The back key with no window open: the tutorial overlay goes first, then "Quit?".
    void OnBackKey();
    void Update() override;
    void OnDestroy() override;

    // The content's vertical position: its bottom's height over the viewport's bottom.
    float MapY() const;
    void SetMapY(float y);
    // Local position of the opened level's button.
    Vector3 TargetPosition() const;
    GameObject* LevelButton(int level) const;
    int LevelCount() const;
    // The level stands beyond a block that lacks stars.
    bool IsLevelStarLocked(int level) const;
    // The first block whose stars are short, -1 when none.
    int FirstLockedBlock() const;
    void ReckonBlockLocks();
    // The player marker stands over the current level's button.
    void PlaceMarker(GameObject* levelButton);
    void ChangeLevelCheastSwitch();
    void FindCurrentLevel();
    // The background piece at `section` (0 at the bottom of the map).
    const std::string& SectionTemplate(int section) const;
    // `y`, or lower when the lock panel would show partly under the top bar there.
    float ShowingLockPanel(float y) const;
    // Whether the popup behind a feature button is part of the game.
    static bool FeatureReady(const PopupOpener* opener);

    static void Bind(FieldBinder& b, MapScene& m);

private:
    void BuildPath();
    // Switches off the level buttons, road dots and background pieces more than a screen away, so
    // a frame of a long map costs what a few screens of it do.
    void ShowLevelsNear(float y);
    Vector2 PathPoint(float levelIndex) const;
    void RefreshCoins(bool animate);
    void RefreshAP();
    void RefreshInfinite();
    void OnLevelChange();
    void ApplyConfiguration();
    void RefreshDailyRedPoint();
    // The red point shows once the platform says replies to the player's feedback wait unread.
    void AskFeedbackRedPoint();
    void ShowCheast(bool shown);
    void ShowLevelCheast(bool shown);
    void PlaceLevelCheast(int level);
    void WireButtons();
    void OnCheastClick();
    void OnCoinClick();
    void OnGmGestureTap();
    void OpenFeature(PopupOpener* opener, const char* event);
    Sequence AutoOpen(int level);
    Sequence CheastCountdown();
    Sequence ApAddAnimation();

    ClientEventListener coinListener_;
    ClientEventListener apListener_;
    ClientEventListener infiniteListener_;
    ClientEventListener levelListener_;
    Handle<Client> configClient_;
    int configListener_ = 0;
    bool feedbackAsked_ = false;
    SequenceHandle countdown_;
    SequenceHandle apAnimation_;
    // The coin counter's run from the shown number to the new count.
    int coinShown_ = 0;
    int coinFrom_ = 0;
    int coinTarget_ = 0;
    double coinElapsed_ = -1;
    std::vector<double> gmTaps_;
    int builtLevels_ = 0;
    bool calendarWasOpen_ = false;
    int firstRoadDot_ = 0; // the road art's own children come before the dots
    std::vector<Handle<GameObject>> sections_;
    int shownFirst_ = 0, shownLast_ = -1; // levels whose buttons are on
    int updates_ = 0;
};

} // namespace cw
