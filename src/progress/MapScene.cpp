/*
 * Builds the scrolling level map and keeps it current. Awake lays out the background, level
 * buttons and road dots; Start reads the stored progress, sets up chests and locks, scrolls to the
 * player's level and then subscribes to the events. Update hides what is far from the screen,
 * holds the scroll below a locked block and runs the coin counter. Two conventions tie the methods
 * together: the content's y is 0 at the bottom of the map and falls as the player moves up, and
 * the button of level n is child n of levelContainer.
 */
#include "progress/MapScene.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/NativeModule.hpp"
#include "client/PlatformReport.hpp"
#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/Configure.hpp"
#include "progress/Constants.hpp"
#include "progress/EventManager.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/LevelChoice.hpp"
#include "progress/UILevel.hpp"
#include "progress/UILevelPopup.hpp"
#include "ui/BackKey.hpp"
#include "ui/Popup.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cw {

CW_REGISTER_COMPONENT(MapScene);

namespace {

constexpr std::string_view kTag = "MapScene";
constexpr double kGmGestureWindow = 2.0;
constexpr int kGmGestureTaps = 5;
// The ten-coin video reward of the coin and ad buttons.
constexpr int kVideoCoins = 10;

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Passes null through, so lookups can be chained without a check at each step.
RectTransform* RectOf(GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Level buttons are anchored at their container's pivot, so the anchored position is the local one,
// known before the first layout.
Vector3 PlaceOf(GameObject* object) {
    if (RectTransform* r = RectOf(object)) {
        const Vector2 p = r->AnchoredPosition();
        return {p.x, p.y, 0};
    }
    return object ? object->LocalPosition() : Vector3{};
}

Button* ButtonOf(const Handle<GameObject>& object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

} // namespace

void MapScene::Bind(FieldBinder& b, MapScene& m) {
    b.Ref("content", m.content);
    b.Ref("scrollRect", m.scrollRect);
    b.Ref("levelContainer", m.levelContainer);
    b.Field("levelTemplate", m.levelTemplate);
    b.Field("roadDotTemplate", m.roadDotTemplate);
    b.Field("sectionTemplates", m.sectionTemplates);
    b.Field("sectionHeight", m.sectionHeight);
    b.Field("sectionsPerTheme", m.sectionsPerTheme);
    b.Field("containerOffset", m.containerOffset);
    b.Field("firstLevelY", m.firstLevelY);
    b.Field("levelSpacing", m.levelSpacing);
    b.Field("pathAmplitude", m.pathAmplitude);
    b.Field("levelsPerTurn", m.levelsPerTurn);
    b.Field("topMargin", m.topMargin);
    b.Field("roadDotsBetween", m.roadDotsBetween);
    b.Field("canvasHeight", m.canvasHeight);
    b.Ref("coinText", m.coinText);
    b.Ref("apText", m.apText);
    b.Ref("apSlider", m.apSlider);
    b.Ref("infiniteText", m.infiniteText);
    b.Ref("infiniteIcon", m.infiniteIcon);
    b.Ref("apAddLabel", m.apAddLabel);
    b.Ref("starSlider", m.starSlider);
    b.Ref("starText", m.starText);
    b.Field("topBarBottom", m.topBarBottom);
    b.Ref("playerMarker", m.playerMarker);
    b.Ref("findBtn", m.findBtn);
    b.Ref("cloudMask", m.cloudMask);
    b.Ref("lockLevelText", m.lockLevelText);
    b.Ref("lockStarText", m.lockStarText);
    b.Ref("lockSlider", m.lockSlider);
    b.Ref("cheastBtn", m.cheastBtn);
    b.Ref("cheastTimeText", m.cheastTimeText);
    b.Ref("levelCheastBtn", m.levelCheastBtn);
    b.Ref("feedbackBtn", m.feedbackBtn);
    b.Ref("feedbackRedPoint", m.feedbackRedPoint);
    b.Ref("mapAdBtn", m.mapAdBtn);
    b.Ref("dailyRewardBtn", m.dailyRewardBtn);
    b.Ref("dailyRewardRedPoint", m.dailyRewardRedPoint);
    b.Ref("shopBtn", m.shopBtn);
    b.Ref("giftBtn", m.giftBtn);
    b.Ref("coinBtn", m.coinBtn);
    b.Ref("apBtn", m.apBtn);
    b.Ref("starsBtn", m.starsBtn);
    b.Ref("dailyTaskBtn", m.dailyTaskBtn);
    b.Ref("wheelBtn", m.wheelBtn);
    b.Ref("settingsBtn", m.settingsBtn);
    b.Ref("inventoryBtn", m.inventoryBtn);
    b.Ref("mailBtn", m.mailBtn);
    b.Ref("gmBtn", m.gmBtn);
    b.Ref("gmGesture", m.gmGesture);
    b.Ref("levelPopup", m.levelPopup);
    b.Ref("shopPopup", m.shopPopup);
    b.Ref("wheelPopup", m.wheelPopup);
    b.Ref("inventoryPopup", m.inventoryPopup);
    b.Ref("dailyTaskPopup", m.dailyTaskPopup);
    b.Ref("cheastPopup", m.cheastPopup);
    b.Ref("settingsPopup", m.settingsPopup);
    b.Ref("dailyRewardPopup", m.dailyRewardPopup);
    b.Ref("mailPopup", m.mailPopup);
    b.Ref("apPopup", m.apPopup);
    b.Ref("ratingPopup", m.ratingPopup);
    b.Ref("starRewardsPopup", m.starRewardsPopup);
    b.Ref("mapTipPopup", m.mapTipPopup);
    b.Ref("levelCheastPopup", m.levelCheastPopup);
    b.Ref("watchAdPopup", m.watchAdPopup);
    b.Ref("gmPopup", m.gmPopup);
    b.Ref("quitPopup", m.quitPopup);
}

// --- building the path

void MapScene::Awake() {
    Singleton<MapScene>::Awake();
    // Built in Awake so that the buttons exist when Start looks for the player's level, the
    // chest's level and the locked block.
    BuildPath();
    // Under every popup: the level popup and the others close on the back key themselves.
    auto* key = gameObject()->AddComponent<BackKey>();
    key->layer = BackKey::Layer::Screen;
    Handle<MapScene> self(this);
    key->onBack = [self] {
        if (self) self->OnBackKey();
    };
}

// The back key first closes an open overlay, taken as the first child of the object named "Help";
// only without one does it offer to quit.
void MapScene::OnBackKey() {
    if (GameObject* help = gameObject()->GetWorld().Find("Help"); help && help->ChildCount() > 0) {
        if (GameObject* overlay = help->GetChild(0); overlay->ActiveSelf()) {
            overlay->SetActive(false);
            return;
        }
    }
    if (PopupOpener* opener = quitPopup.Get()) opener->OpenPopup(true, false);
}

// Needs at least one template, which BuildPath checks before calling. With 6 templates and 3 per
// theme there are two themes, and piece 4 in the second theme takes template 1 * 3 + 4 % 3 = 4.
const std::string& MapScene::SectionTemplate(int section) const {
    const int count = static_cast<int>(sectionTemplates.size());
    // A per-theme count that is 0, negative or larger than the list makes all templates one theme,
    // so the divisions below have a divisor of at least 1.
    const int per = sectionsPerTheme > 0 && sectionsPerTheme <= count ? sectionsPerTheme : count;
    const int themes = count / per;
    // The level at the piece's middle decides its block, and so its theme.
    const float middle = (static_cast<float>(section) + 0.5f) * sectionHeight - containerOffset - firstLevelY;
    // This level counts from 0, so index LockedLevel is the first level of the second block.
    // Pieces under the first level give a negative value and are taken as 0.
    const int level = std::max(0, static_cast<int>(std::floor(middle / std::max(levelSpacing, 1.0f))));
    const int theme = (level / Constants::LockedLevel) % themes;
    return sectionTemplates[static_cast<size_t>(theme * per + section % per)];
}

// The path is a sine wave that climbs evenly. With levelsPerTurn 5, level 1 stands in the middle,
// index 3.5 at the full amplitude, level 6 in the middle again, and the next levels swing to the
// other side. Fractional indices place the road dots between two buttons.
Vector2 MapScene::PathPoint(float levelIndex) const {
    const float k = levelIndex - 1;
    const float turn = std::max(levelsPerTurn, 1.0f);
    return {pathAmplitude * std::sin(std::numbers::pi_v<float> * k / turn), firstLevelY + k * levelSpacing};
}

void MapScene::BuildPath() {
    const int count = Configure::instance() ? Configure::instance()->maxLevel : 0;
    const float height = firstLevelY + containerOffset + std::max(count - 1, 0) * levelSpacing + topMargin;
    // The content is at least as high as the canvas, so a short path still fills the screen.
    if (RectTransform* c = content.Get()) c->sizeDelta.y = std::max(height, canvasHeight);
    if (content && !sectionTemplates.empty()) {
        // Rounded up so that the background covers the top: a height of 2500 with pieces of 1000
        // gives 3 pieces.
        const int sections = static_cast<int>(std::ceil(content->sizeDelta.y / sectionHeight));
        for (int k = 0; k < sections; ++k) {
            GameObject* section = Templates::Instantiate(SectionTemplate(k), content->gameObject());
            if (!section) break;
            // Puts the pieces in front of the content's other children in the sibling order,
            // lowest piece first.
            section->SetSiblingIndex(k);
            sections_.push_back(section);
            if (RectTransform* r = RectOf(section)) r->SetAnchoredPosition({0, k * sectionHeight});
        }
    }
    GameObject* container = levelContainer.Get();
    if (!container || levelTemplate.empty()) return;
    if (RectTransform* r = RectOf(container)) r->SetAnchoredPosition({0, containerOffset});
    // The container's first child is the road. The buttons are added after it, which makes level n
    // child n, as LevelButton expects.
    GameObject* road = container->ChildCount() > 0 ? container->GetChild(0) : nullptr;
    // Children the road already has are counted, because ShowLevelsNear finds a dot by its index
    // and must skip them.
    firstRoadDot_ = road ? road->ChildCount() : 0;
    for (int level = 1; level <= count; ++level) {
        GameObject* button = Templates::Instantiate(levelTemplate, container);
        if (!button) {
            Log::Error("[MapScene] no level button template {}", levelTemplate);
            return;
        }
        button->name = "Level " + std::to_string(level);
        // Raised level by level, so after a failed instantiation it still tells how many buttons
        // really exist.
        builtLevels_ = level;
        if (RectTransform* r = RectOf(button)) r->SetAnchoredPosition(PathPoint(static_cast<float>(level)));
        if (UILevel* ui = button->GetComponent<UILevel>()) ui->levelPopup = levelPopup;
        // The last level has no road leading on, so it gets no dots.
        if (!road || roadDotTemplate.empty() || level == count) continue;
        for (int d = 1; d <= roadDotsBetween; ++d) {
            GameObject* dot = Templates::Instantiate(roadDotTemplate, road);
            if (!dot) break;
            // Spreads the dots evenly without touching either button: three dots stand at 0.25,
            // 0.5 and 0.75 of the way.
            const float t = static_cast<float>(d) / static_cast<float>(roadDotsBetween + 1);
            if (RectTransform* r = RectOf(dot))
                r->SetAnchoredPosition(PathPoint(static_cast<float>(level) + t));
        }
    }
}

// Keeps the buttons within one canvas height of the viewport active. With y -2000, containerOffset
// 0, firstLevelY 100, levelSpacing 100 and both heights 1000, low is 900 and high is 3900, which
// gives levels 10 to 40.
void MapScene::ShowLevelsNear(float y) {
    GameObject* container = levelContainer.Get();
    if (!container || levelSpacing <= 0 || builtLevels_ == 0) return;
    if (shownLast_ < shownFirst_) shownFirst_ = 1, shownLast_ = builtLevels_; // all were built on
    const RectTransform* view = scrollRect && scrollRect->viewport ? scrollRect->viewport.Get() : nullptr;
    const float viewHeight = view ? view->Size().y : canvasHeight;
    // A button's height over the viewport's bottom is y + containerOffset + its place on the path.
    const float low = -y - containerOffset - canvasHeight - firstLevelY;
    const float high = -y - containerOffset + viewHeight + canvasHeight - firstLevelY;
    // The division gives steps above level 1, hence the + 1. Clamping keeps at least one level in
    // the range when the view lies beyond either end of the path.
    const int first = std::clamp(static_cast<int>(std::floor(low / levelSpacing)) + 1, 1, builtLevels_);
    const int last = std::clamp(static_cast<int>(std::ceil(high / levelSpacing)) + 1, 1, builtLevels_);
    // While the range stays the same, scrolling costs no activation calls; the background pieces
    // wait for the next change too.
    if (first == shownFirst_ && last == shownLast_) return;
    GameObject* road = container->ChildCount() > 0 ? container->GetChild(0) : nullptr;
    // Walks over the old and the new range together. Going from 10 to 40 to 12 to 42 visits 10 to
    // 42: levels 10 and 11 go off, 41 and 42 come on, and levels outside both are not touched.
    for (int level = std::min(first, shownFirst_); level <= std::max(last, shownLast_); ++level) {
        const bool on = level >= first && level <= last;
        if (GameObject* button = LevelButton(level)) button->SetActive(on);
        for (int d = 0; road && d < roadDotsBetween; ++d) {
            // A level owns the dots that follow it: with no earlier road children and 3 dots per
            // gap, level 4 owns indices 9 to 11. The check below covers the last level, which has
            // none.
            const int index = firstRoadDot_ + (level - 1) * roadDotsBetween + d;
            if (index < road->ChildCount()) road->GetChild(index)->SetActive(on);
        }
    }
    shownFirst_ = first;
    shownLast_ = last;
    for (size_t k = 0; k < sections_.size(); ++k) {
        GameObject* section = sections_[k].Get();
        if (!section) continue;
        const float bottom = y + static_cast<float>(k) * sectionHeight;
        // The pieces get the same margin of one canvas height above and below the view, so they
        // come on before they can be seen.
        section->SetActive(bottom < viewHeight + canvasHeight && bottom + sectionHeight > -canvasHeight);
    }
}

// --- start

void MapScene::Start() {
    // The scroll limits need the viewport's laid-out size.
    Canvas::ForceUpdateCanvases();
    GameData* data = GameData::Ins();
    if (data) data->ShowStoreNotices();
    isLOCK30Level.fill(false);
    // On entering the map the balance appears at once; counting up is for changes made while it is
    // open.
    RefreshCoins(false);
    RefreshAP();
    RefreshInfinite();

    const int64_t now = TimeUtil::Timestamp();
    // A chest that was never clicked reads as time 0, so the elapsed time is large and the chest
    // shows. After a click 100 ago the countdown goes on from CheastCD - 100.
    const int64_t elapsed = now - SafePrefs::GetLong(kTag, Configure::CHEAST_CLICK, 0);
    if (elapsed >= Constants::CheastCD) {
        ShowCheast(true);
    } else {
        ShowCheast(false);
        remainTime = Constants::CheastCD - elapsed;
        countdown_ = StartSequence(CheastCountdown());
    }

    // A stored level of 0 means that no chest was set up yet: the first one is switched on for
    // level 10 before the two values are read back below.
    if (SafePrefs::GetInt(kTag, Configure::CURRENT_LEVELCHEAST_LEVEL, 0) == 0) {
        SafePrefs::SetBool(kTag, Configure::IS_LEVELCHEAST_ON, true);
        SafePrefs::SetInt(kTag, Configure::CURRENT_LEVELCHEAST_LEVEL, 10);
    }
    isLevelCheastOn = SafePrefs::GetBool(kTag, Configure::IS_LEVELCHEAST_ON, false);
    LevecheastLevel = SafePrefs::GetInt(kTag, Configure::CURRENT_LEVELCHEAST_LEVEL, 0);
    ShowLevelCheast(isLevelCheastOn);
    PlaceLevelCheast(LevecheastLevel);

    // Must run before the scroll position is worked out, because ShowingLockPanel measures the
    // cloud that is placed and shown here.
    ReckonBlockLocks();

    const int maxLevel = Configure::instance() ? Configure::instance()->maxLevel : 0;
    const int autoPopup = Configure::instance() ? Configure::instance()->autoPopup : 0;
    if (autoPopup > 0 && autoPopup <= maxLevel) StartSequence(AutoOpen(autoPopup));

    const int opened = data ? data->GetOpendedLevel() : 1;
    // The level last shown or played has priority over the opened one, so the player returns to
    // where they left.
    const int played = LevelChoice::current.Ask().value_or(0);
    GameObject* target = LevelButton(played != 0 ? played : opened);
    // An opened level past the last button falls back to the last one.
    if (!target) target = LevelButton(std::min(opened, LevelCount()));
    if (target) {
        currentPosition = PlaceOf(target);
        // Puts the level at a fixed height on the screen: with a canvas height of 1120 and a
        // button at 3000 the target is 1000 - 3000 = -2000. The lock panel may lower it, and
        // SetMapY keeps it inside the map.
        SetMapY(ShowingLockPanel(canvasHeight / 1.12f - currentPosition.y));
        // A remote's focus starts on the level the player is at.
        if (Button* button = target->GetComponentInChildren<Button>()) button->defaultFocus = true;
    }

    // Opens the calendar unasked when a reward is pending, its prefab exists and no instance of it
    // is open.
    if (FeatureHooks::DailyRewardPending() && FeatureReady(dailyRewardPopup.Get()) &&
        !dailyRewardPopup->insPopup)
        dailyRewardPopup->OpenPopup(true, false);

    // The events are registered after the first refreshes, and the listeners hold a handle, so one
    // called after the map is gone does nothing.
    coinListener_ = ClientEventListener([h = Handle<MapScene>(this)](const ClientEvent&, const EventArgs&) {
        if (h) h->RefreshCoins(true);
    });
    apListener_ = ClientEventListener([h = Handle<MapScene>(this)](const ClientEvent&, const EventArgs&) {
        if (!h) return;
        h->RefreshAP();
        // The previous run is stopped first; otherwise two sequences would scale and hide the same
        // label against each other.
        h->StopSequence(h->apAnimation_);
        h->apAnimation_ = h->StartSequence(h->ApAddAnimation());
    });
    infiniteListener_ =
        ClientEventListener([h = Handle<MapScene>(this)](const ClientEvent&, const EventArgs&) {
            if (h) h->RefreshInfinite();
        });
    levelListener_ = ClientEventListener([h = Handle<MapScene>(this)](const ClientEvent&, const EventArgs&) {
        if (h) h->OnLevelChange();
    });
    EventManager::EventCoinChanged.Register(coinListener_);
    EventManager::EventAPChange.Register(apListener_);
    EventManager::EventInfiniteChange.Register(infiniteListener_);
    EventManager::EventLevelChange.Register(levelListener_);

    if (starSlider && data && !data->StarList.empty()) {
        // Opened level 10 belongs to group 0 and level 11 to group 1; a level beyond the list uses
        // the last group.
        const size_t group =
            std::min<size_t>(static_cast<size_t>(std::max(opened - 1, 0) / 10), data->StarList.size() - 1);
        starSlider->SetValueWithoutNotify(static_cast<float>(data->StarList[group].StarNum) / 30.0f);
        if (starText) starText->text = std::to_string(data->StarList[group].StarNum) + "/30";
    }

    // Hidden before ApplyConfiguration runs, since that may ask for the red point and the answer
    // must not be overwritten.
    SetShown(feedbackRedPoint, false);
    // The button keeps its own cool-down (AdButton); the map hides it a while after a map video.
    SetShown(mapAdBtn, data && data->GetMapAdStatus());
    RefreshDailyRedPoint();
    ApplyConfiguration();
    if (Client* client = Client::Ins(); client && client->Config) {
        // The client is remembered together with the listener's number, so OnDestroy removes the
        // listener from the client it was added to.
        configClient_ = client;
        configListener_ = client->Config->OnChange.AddListener([h = Handle<MapScene>(this)] {
            if (h) h->ApplyConfiguration();
        });
    }
    WireButtons();
}

// Runs at Start and on each change of the configuration. Without a configuration the shop, gift
// and feedback buttons stay hidden.
void MapScene::ApplyConfiguration() {
    const ClientConfig* config = Client::Ins() ? Client::Ins()->Config.get() : nullptr;
    const bool iap = config && config->SupportIAP;
    // The feedback page and the gift offers come with their features; their buttons wait for them.
    SetShown(feedbackBtn, config && FeatureHooks::CanOpenFeedback());
    AskFeedbackRedPoint();
    SetShown(shopBtn, iap && FeatureReady(shopPopup.Get()));
    SetShown(giftBtn, iap && FeatureReady(shopPopup.Get()));
}

void MapScene::AskFeedbackRedPoint() {
    // Asked once a visit, as soon as the platform's reporting is up (a map opened first waits for it).
    Client* client = Client::Ins();
    // A condition that is not met returns without setting the flag, so the next configuration
    // change tries again. Once the question is out, later calls do nothing.
    if (feedbackAsked_ || !PlatformReport::Current() || !client || !client->Native || !client->Config ||
        !client->Config->SupportFeedback)
        return;
    feedbackAsked_ = true;
    PlatformReport::CheckFeedbackRedPoint(client->Native->GetDeviceID(),
                                          [h = Handle<MapScene>(this)](bool unread) {
                                              if (h) SetShown(h->feedbackRedPoint, unread);
                                          });
}

// A feature counts as present when its opener names a popup prefab and the resources hold one by
// that name. Buttons and openings both go by this test, so a button does not lead to a popup that
// cannot load.
bool MapScene::FeatureReady(const PopupOpener* opener) {
    return opener && !opener->popupPrefab.empty() && Resources::Find(opener->popupPrefab).has_value();
}

void MapScene::OnDestroy() {
    EventManager::EventCoinChanged.Remove(coinListener_);
    EventManager::EventAPChange.Remove(apListener_);
    EventManager::EventInfiniteChange.Remove(infiniteListener_);
    EventManager::EventLevelChange.Remove(levelListener_);
    // The handle gives null when the client is already gone, and a listener number of 0 means that
    // none was added.
    if (Client* client = configClient_.Get(); client && client->Config && configListener_)
        client->Config->OnChange.RemoveListener(configListener_);
    configListener_ = 0;
    tw.Kill();
    Singleton<MapScene>::OnDestroy();
}

// --- positions

float MapScene::ShowingLockPanel(float y) const {
    const RectTransform* cloud = RectOf(cloudMask.Get());
    // Without a visible cloud there is no lock panel to bring into view, so the wanted position
    // stands.
    if (!cloud || !cloudMask->ActiveSelf()) return y;
    // The panel's texts stand on the cloud's bottom edge; the cloud on the content's bottom.
    const float cloudBottom = cloud->AnchoredPosition().y - cloud->pivot.y * cloud->sizeDelta.y;
    // The limits start reversed, so that with no active child top stays below bottom and y is
    // returned unchanged.
    float top = -INFINITY, bottom = INFINITY;
    for (int k = 0; k < cloudMask->ChildCount(); ++k) {
        GameObject* child = cloudMask->GetChild(k);
        const RectTransform* r = RectOf(child);
        if (!r || !child->ActiveSelf()) continue;
        // The pivot is taken off to reach the lower edge: a child 100 high with pivot 0.5 at
        // height 300 spans 250 to 350.
        const float below = cloudBottom + r->AnchoredPosition().y - r->pivot.y * r->sizeDelta.y;
        bottom = std::min(bottom, below);
        top = std::max(top, below + r->sizeDelta.y);
    }
    if (top < bottom) return y;
    const RectTransform* view = scrollRect && scrollRect->viewport ? scrollRect->viewport.Get() : nullptr;
    const float viewHeight = view ? view->Size().y : canvasHeight;
    // With a view of 2000 and topBarBottom 200, clearTop is 1800. For y -1000 and a panel from
    // 2500 to 2900, its top would be at 1900, so y becomes -1100 and the top meets 1800. A panel
    // wholly above the view is left alone.
    const float clearTop = viewHeight - topBarBottom;
    // Partly under the top bar: lower the map until the whole panel shows below it.
    if (y + top > clearTop && y + bottom < viewHeight) return y - (y + top - clearTop);
    return y;
}

float MapScene::MapY() const {
    return content ? content->AnchoredPosition().y : 0;
}

void MapScene::SetMapY(float y) {
    if (!content) return;
    const RectTransform* view = scrollRect && scrollRect->viewport ? scrollRect->viewport.Get() : nullptr;
    const float viewHeight = view ? view->Size().y : canvasHeight;
    // Content of 5000 in a view of 2000 may move from -3000 to 0. Content shorter than the view
    // gives a lower limit of 0, so it cannot move.
    const float lowest = std::min(0.0f, viewHeight - content->sizeDelta.y);
    content->SetAnchoredPosition({content->AnchoredPosition().x, std::clamp(y, lowest, 0.0f)});
}

// The bound is builtLevels_ and not just the child count, because the player marker and the level
// chest are also children of the container, behind the buttons.
GameObject* MapScene::LevelButton(int level) const {
    if (!levelContainer || level < 1 || level > builtLevels_ || level >= levelContainer->ChildCount())
        return nullptr;
    return levelContainer->GetChild(level);
}

int MapScene::LevelCount() const {
    return builtLevels_;
}

// Without a button for the opened level the zero vector comes back, so FindCurrentLevel then heads
// for the bottom of the path.
Vector3 MapScene::TargetPosition() const {
    const int opened = GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 1;
    GameObject* button = LevelButton(std::min(opened, LevelCount()));
    return button ? PlaceOf(button) : Vector3{};
}

void MapScene::PlaceMarker(GameObject* levelButton) {
    if (!playerMarker || !levelButton) return;
    playerMarker->SetParent(levelButton->Parent(), false);
    // The marker must stay behind the buttons in the sibling order; in front of them it would
    // shift each level's child index by one.
    playerMarker->SetAsLastSibling();
    const Vector3 p = PlaceOf(levelButton);
    // One unit (100 canvas units) over the button.
    if (RectTransform* r = RectOf(playerMarker.Get()))
        r->SetAnchoredPosition({p.x, p.y + 100});
    else
        playerMarker->SetLocalPosition({p.x, p.y + 100, p.z});
}

// --- block locks

void MapScene::ReckonBlockLocks() {
    // Cleared first, so without game data, or for a block the star list does not fill, the block
    // counts as not locked.
    isLOCK30Level.fill(false);
    const GameData* data = GameData::Ins();
    if (!data) return;
    for (int i = 0; i < kBlocks; ++i) {
        // A block spans three star groups, thirty levels: block 0 uses groups 0 to 2 and block 1
        // groups 3 to 5. A block that lacks its last group ends the loop and is not locked.
        const size_t last = static_cast<size_t>(3 * i + 2);
        if (last >= data->StarList.size()) break;
        const int stars =
            data->StarList[3 * i].StarNum + data->StarList[3 * i + 1].StarNum + data->StarList[last].StarNum;
        isLOCK30Level[i] = stars < Constants::LockedStar;
    }
    // There is a single cloud, so it stands at the lowest locked block and shows that block's
    // stars.
    const int block = FirstLockedBlock();
    if (block < 0) {
        SetShown(cloudMask, false);
        return;
    }
    const int stars = data->StarList[3 * block].StarNum + data->StarList[3 * block + 1].StarNum +
                      data->StarList[3 * block + 2].StarNum;
    SetShown(cloudMask, true);
    if (RectTransform* mask = RectOf(cloudMask.Get())) {
        // The last level of the block is the anchor: the cloud is placed from the button behind
        // which the way is closed.
        GameObject* button = LevelButton(Constants::LockedLevel * (block + 1));
        // The mask stands in the content, the buttons in their container below it.
        const float b = (button ? PlaceOf(button).y : 0) + containerOffset;
        // With the button at 3000 in the content and a mask 500 high, the anchored position is
        // 3000 - 700 = 2300.
        mask->SetAnchoredPosition({mask->AnchoredPosition().x, b + mask->sizeDelta.y * -1.4f});
    }
    if (lockLevelText)
        lockLevelText->text = "LV" + std::to_string(30 * block + 1) + "-LV" + std::to_string(30 * block + 30);
    if (lockStarText)
        lockStarText->text = std::to_string(stars) + "/" + std::to_string(Constants::LockedStar);
    // Thirty levels with three stars each give the 90.
    if (lockSlider) lockSlider->SetValueWithoutNotify(static_cast<float>(stars) / 90.0f);
}

int MapScene::FirstLockedBlock() const {
    for (int i = 0; i < kBlocks; ++i)
        if (isLOCK30Level[i]) return i;
    return -1;
}

// The stars of one block open the next one. With a LockedLevel of 30, levels 1 to 30 are free,
// levels 31 to 60 depend on block 0 and level 61 on block 1. Levels past the last counted block
// are not locked.
bool MapScene::IsLevelStarLocked(int level) const {
    if (level <= Constants::LockedLevel) return false;
    const int block = (level - 1) / Constants::LockedLevel - 1;
    return block < kBlocks && isLOCK30Level[block];
}

// --- every frame

void MapScene::RefreshDailyRedPoint() {
    SetShown(dailyRewardRedPoint, FeatureHooks::DailyRewardPending());
}

void MapScene::Update() {
    // The calendar just closed: today may have been taken.
    const bool calendarOpen = dailyRewardPopup && dailyRewardPopup->insPopup;
    // Compares with the previous frame, so the red point is asked for once when the calendar
    // closes, not in each frame.
    if (calendarWasOpen_ && !calendarOpen) RefreshDailyRedPoint();
    calendarWasOpen_ = calendarOpen;

    const float y = MapY();
    // Sent in each frame, whether the map moved or not.
    EventManager::MapChange.Trigger(y);
    // Every button has fixed its status in the first frame; from then on only those near the screen
    // stay on.
    if (updates_++ > 0) ShowLevelsNear(y);

    if (findBtn) {
        // The button appears once the map is far from the level chosen in Start. With that level
        // at 3000 and a canvas height of 1120 it shows at y -2500 and below or at -1180 and above,
        // and stays hidden at the starting position of -2000.
        const bool shown = y <= 500 - currentPosition.y || y >= canvasHeight - currentPosition.y + 700;
        findBtn->SetActive(shown);
        if (shown) findBtn->SetLocalScale({1, 1, 1});
    }

    const int block = FirstLockedBlock();
    if (block >= 0 && content) {
        GameObject* button = LevelButton(Constants::LockedLevel * (block + 1));
        if (button) {
            const float b = PlaceOf(button).y;
            // On a long map a 28th of it would leave the block's last level above the screen.
            const float h = std::min(content->sizeDelta.y / 28.0f, canvasHeight / 4 - containerOffset);
            // Stops the scroll at the locked block. With its last button at 3000 and h 200, a y of
            // -2800 or lower is set back to -2800. This happens in each frame, so a drag or a
            // running tween cannot pass it either.
            if (b <= std::abs(y) + h) {
                content->SetAnchoredPosition({content->AnchoredPosition().x, h - b});
                // Ends the scroll's own movement, which would otherwise push against the limit
                // again in the next frame.
                if (scrollRect) scrollRect->StopMovement();
            }
        }
    }

    // A negative coinElapsed_ means that no counting is under way. At the end the target is set
    // exactly, so no rounding remains; halfway from 100 to 150 the text reads 125.
    if (coinElapsed_ >= 0) {
        coinElapsed_ += Time::deltaTime();
        if (coinElapsed_ >= kCounterTime) {
            coinShown_ = coinTarget_;
            coinElapsed_ = -1;
        } else {
            const double t = coinElapsed_ / kCounterTime;
            coinShown_ = static_cast<int>(std::floor(coinFrom_ + (coinTarget_ - coinFrom_) * t));
        }
        if (coinText) coinText->text = std::to_string(coinShown_);
    }
}

// --- counters

void MapScene::RefreshCoins(bool animate) {
    const int coins = GameData::Ins() ? GameData::Ins()->PlayerCoin() : 0;
    if (!animate) {
        coinShown_ = coinTarget_ = coins;
        coinElapsed_ = -1;
        if (coinText) coinText->text = std::to_string(coins);
        return;
    }
    // Counting starts from the number on screen, so a second change during a count goes on
    // smoothly from there instead of jumping to the earlier target.
    coinFrom_ = coinShown_;
    coinTarget_ = coins;
    coinElapsed_ = 0;
}

void MapScene::RefreshAP() {
    const ActionPointManager* lives = ActionPointManager::Ins();
    if (!lives) {
        SetShown(apBtn, false);
        return;
    }
    const int current = lives->CurrentAP();
    // At least 1, so the slider's division below has no zero divisor.
    const int cap = std::max(lives->_MaxAP, 1);
    if (apText) apText->text = std::to_string(current) + "/" + std::to_string(cap);
    if (apSlider) apSlider->SetValueWithoutNotify(static_cast<float>(current) / static_cast<float>(cap));
}

void MapScene::RefreshInfinite() {
    const ActionPointManager* lives = ActionPointManager::Ins();
    const bool infinite = lives && lives->IsInfiniteAP();
    // The remaining time is taken only while the infinite state holds; otherwise the text is set
    // from 0 and hidden.
    const int64_t remaining = infinite ? lives->RemainInfiniteTime : 0;
    if (infiniteText) {
        infiniteText->gameObject()->SetActive(infinite);
        infiniteText->text = TimeUtil::FormatTime(remaining, "HH:mm:ss");
    }
    SetShown(infiniteIcon, infinite);
    // The normal counter and the infinite countdown exclude each other.
    if (apText) apText->gameObject()->SetActive(!infinite);
}

Sequence MapScene::ApAddAnimation() {
    if (!apAddLabel) co_return;
    const int change = ActionPointManager::Ins() ? ActionPointManager::Ins()->ChangeAP : 0;
    GameObject* label = apAddLabel->gameObject();
    apAddLabel->text = "+" + std::to_string(change);
    // Text, active state and scale are all set again at the start, so a run that was stopped
    // halfway leaves no trace in the next one.
    label->SetActive(true);
    label->SetLocalScale({0.1f, 0.1f, 1});
    Tweens::Scale(label, 1.0f, 0.5f);
    // Waits out the growing tween before the shrinking one starts; both last half a second, so the
    // label shows for about one second.
    co_await Wait(0.5);
    Tweens::Scale(label, 0.1f, 0.5f);
    co_await Wait(0.5);
    label->SetActive(false);
}

void MapScene::OnLevelChange() {
    const int opened = GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 1;
    // Opening level 10, 20, 30 and so on brings a chest there, but only while no other is on; one
    // that is already on keeps its place.
    if (opened % 10 == 0 && !isLevelCheastOn) {
        ShowLevelCheast(true);
        PlaceLevelCheast(opened);
        LevecheastLevel = opened;
        SafePrefs::SetInt(kTag, Configure::CURRENT_LEVELCHEAST_LEVEL, LevecheastLevel);
    }
    // Recounted on each level change, since new stars may have opened a block.
    ReckonBlockLocks();
}

// --- chests

void MapScene::ShowCheast(bool shown) {
    // Without the popup's prefab neither the chest nor its countdown shows, because clicking the
    // chest would lead nowhere.
    const bool ready = FeatureReady(cheastPopup.Get());
    SetShown(cheastBtn, shown && ready);
    // The countdown stands where the chest comes back.
    if (cheastTimeText) cheastTimeText->gameObject()->SetActive(!shown && ready);
}

void MapScene::ShowLevelCheast(bool shown) {
    SetShown(levelCheastBtn, shown && FeatureReady(levelCheastPopup.Get()));
}

void MapScene::PlaceLevelCheast(int level) {
    GameObject* button = LevelButton(level);
    RectTransform* chest = RectOf(levelCheastBtn.Get());
    if (!button || !chest) return;
    // The chest is moved into the buttons' container so that its position can be given in their
    // coordinates. It goes behind them in the sibling order, which keeps level n at child n.
    if (levelContainer && levelCheastBtn->Parent() != levelContainer.Get()) {
        levelCheastBtn->SetParent(levelContainer.Get(), false);
        levelCheastBtn->SetAsLastSibling();
    }
    const Vector3 p = PlaceOf(button);
    chest->SetAnchoredPosition({p.x + kLevelCheastOffset.x, p.y + kLevelCheastOffset.y});
}

// With level 25 opened and the chest at 20, the chest moves to 30 and stays on. Called again with
// 25 still opened, it finds 30 out of reach and switches the chest off, leaving its level at 30.
// Both outcomes are stored, so the next visit starts from them.
void MapScene::ChangeLevelCheastSwitch() {
    const int opened = GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 1;
    if (opened < LevecheastLevel) {
        ShowLevelCheast(false);
        isLevelCheastOn = false;
        SafePrefs::SetBool(kTag, Configure::IS_LEVELCHEAST_ON, false);
        return;
    }
    ShowLevelCheast(true);
    isLevelCheastOn = true;
    SafePrefs::SetBool(kTag, Configure::IS_LEVELCHEAST_ON, true);
    LevecheastLevel += 10;
    SafePrefs::SetInt(kTag, Configure::CURRENT_LEVELCHEAST_LEVEL, LevecheastLevel);
    PlaceLevelCheast(LevecheastLevel);
}

void MapScene::OnCheastClick() {
    if (cheastPopup && cheastPopup->insPopup) return;
    FeatureHooks::ButtonClick();
    if (cheastPopup) cheastPopup->OpenPopup(true, false);
    FeatureHooks::Track("空投宝箱");
    ShowCheast(false);
    // The click time is what Start measures from, so the cool-down goes on while the map is
    // closed.
    SafePrefs::SetLong(kTag, Configure::CHEAST_CLICK, TimeUtil::Timestamp());
    remainTime = Constants::CheastCD;
    // Two countdowns running together would each take a second off the same remainTime.
    StopSequence(countdown_);
    countdown_ = StartSequence(CheastCountdown());
}

Sequence MapScene::CheastCountdown() {
    while (true) {
        // Written before the wait, so the full time appears at once and not a second late.
        if (cheastTimeText)
            cheastTimeText->text = TimeUtil::FormatTime(std::max<int64_t>(remainTime, 0), "mm:ss");
        co_await Wait(1.0);
        remainTime -= 1;
        if (remainTime <= 0) {
            ShowCheast(true);
            co_return;
        }
    }
}

// --- auto-open and buttons

Sequence MapScene::AutoOpen(int level) {
    co_await Wait(0.5);
    const bool reviewed = SafePrefs::GetBool(kTag, "hadAlreadyReview", false);
    // With no review given yet, levels 20, 70, 120 and so on bring the rating popup in place of
    // the level popup.
    if ((level - 20) % 50 == 0 && level >= 20 && !reviewed) {
        if (ratingPopup) ratingPopup->OpenPopup(true, false);
        // Clears the request, so that the next map start does not open the rating popup again for
        // the same level.
        if (Configure* c = Configure::instance()) c->autoPopup = 0;
        co_return;
    }
    UILevel::ShowLevelPopup(level, levelPopup.Get());
    // Gives the level popup half a second before the tutorial, which is handed the popup just
    // opened.
    co_await Wait(0.5);
    FeatureHooks::ShowMapTutorial(UILevel::nowLevelPopup.Get());
}

void MapScene::FindCurrentLevel() {
    FeatureHooks::ButtonClick();
    if (!content) return;
    // A second press during the scroll would otherwise leave two tweens moving the content.
    tw.Kill();
    // Uses the same screen height as Start, but aims at the opened level, not at the one last
    // played.
    const float to = ShowingLockPanel(canvasHeight / 1.12f - TargetPosition().y);
    Handle<MapScene> self(this);
    // Each step goes through SetMapY, so the tween cannot leave the map. The tween is kept in tw,
    // where MapClick can kill it at a touch.
    tw = Tweens::To([self] { return self ? self->MapY() : 0.0f; },
                    [self](float y) {
                        if (self) self->SetMapY(y);
                    },
                    to, kFindTime)
             .SetTarget(content->gameObject());
}

// All checks come before the click feedback and the tracking, so a press that opens nothing is
// neither heard nor counted. A null event opens the popup untracked.
void MapScene::OpenFeature(PopupOpener* opener, const char* event) {
    if (!FeatureReady(opener) || opener->insPopup) return;
    FeatureHooks::ButtonClick();
    opener->OpenPopup(true, false);
    if (event) FeatureHooks::Track(event);
}

// Takes the first way that is available: the shop if purchases are supported, then the popup that
// explains the video, and last the video itself.
void MapScene::OnCoinClick() {
    const ClientConfig* config = Client::Ins() ? Client::Ins()->Config.get() : nullptr;
    if (config && config->SupportIAP && FeatureReady(shopPopup.Get())) {
        OpenFeature(shopPopup.Get(), "首页金币点击");
        return;
    }
    // The player sees what the video pays before it plays.
    if (FeatureReady(watchAdPopup.Get())) {
        OpenFeature(watchAdPopup.Get(), nullptr);
        return;
    }
    FeatureHooks::RewardedVideo(kVideoCoins, nullptr);
}

void MapScene::OnGmGestureTap() {
    const double now = Time::unscaledTime();
    gmTaps_.push_back(now);
    // Taps older than two seconds are dropped, so five must fall within one such span: taps every
    // 0.4 seconds reach it, while at 0.6 seconds the first is already 2.4 old at the fifth.
    std::erase_if(gmTaps_, [now](double t) { return now - t > kGmGestureWindow; });
    if (static_cast<int>(gmTaps_.size()) >= kGmGestureTaps && FeatureReady(gmPopup.Get()))
        SetShown(gmBtn, true);
}

void MapScene::WireButtons() {
    // `waits`: the button shows only once its popup is part of the game. The counters, the chests and
    // the shop have rules of their own.
    struct Feature {
        // These are references to the map's own handles, good for the length of this call; what a
        // click listener needs later is copied out of the table first.
        const Handle<GameObject>& button;
        const Handle<PopupOpener>& opener;
        const char* event;
        bool waits;
    };
    const Feature features[] = {
        {dailyTaskBtn, dailyTaskPopup, "每日任务", true},
        {wheelBtn, wheelPopup, "幸运转盘", true},
        {settingsBtn, settingsPopup, "设置入口", true},
        {inventoryBtn, inventoryPopup, "背包", true},
        {mailBtn, mailPopup, "邮件", true},
        {starsBtn, starRewardsPopup, "星星路线图", true},
        {dailyRewardBtn, dailyRewardPopup, nullptr, true},
        {apBtn, apPopup, "体力界面", false},
        {levelCheastBtn, levelCheastPopup, "等级宝箱", false},
        {shopBtn, shopPopup, "商店", false},
        {giftBtn, shopPopup, "商店", false},
    };
    for (const Feature& f : features) {
        Button* button = ButtonOf(f.button);
        if (!button) continue;
        Handle<PopupOpener> opener = f.opener;
        const char* event = f.event;
        // Opener and event are captured by value, because the table ends with this method while
        // the listener stays on the button.
        button->onClick.AddListener([self = Handle<MapScene>(this), opener, event] {
            if (self) self->OpenFeature(opener.Get(), event);
        });
        if (f.waits) f.button->SetActive(FeatureReady(f.opener.Get()));
    }
    // Matches RefreshAP, which hides the same button when there is no action-point manager.
    if (apBtn) apBtn->SetActive(ActionPointManager::Ins() != nullptr);
    if (Button* b = ButtonOf(cheastBtn))
        b->onClick.AddListener([self = Handle<MapScene>(this)] {
            if (self) self->OnCheastClick();
        });
    if (Button* b = ButtonOf(coinBtn))
        b->onClick.AddListener([self = Handle<MapScene>(this)] {
            if (self) self->OnCoinClick();
        });
    if (Button* b = ButtonOf(findBtn))
        b->onClick.AddListener([self = Handle<MapScene>(this)] {
            if (self) self->FindCurrentLevel();
        });
    if (Button* b = ButtonOf(feedbackBtn))
        b->onClick.AddListener([self = Handle<MapScene>(this)] {
            if (!self) return;
            // Hidden at the click itself, without asking whether messages are still unread.
            SetShown(self->feedbackRedPoint, false);
            FeatureHooks::OpenFeedback();
            FeatureHooks::Track("用户反馈");
        });
    if (Button* b = ButtonOf(gmBtn))
        b->onClick.AddListener([self = Handle<MapScene>(this)] {
            if (self) self->OpenFeature(self->gmPopup.Get(), nullptr);
        });
#ifdef NDEBUG
    // In this build the button stays hidden until the tap gesture of OnGmGestureTap brings it out;
    // the other build shows it as soon as its popup is present.
    SetShown(gmBtn, false);
#else
    SetShown(gmBtn, FeatureReady(gmPopup.Get()));
#endif
    if (Button* b = ButtonOf(gmGesture))
        b->onClick.AddListener([self = Handle<MapScene>(this)] {
            if (self) self->OnGmGestureTap();
        });
}

} // namespace cw
