/*
 * Runs the popup that stands between the map and the play scene for one level. Start fills it from
 * the chosen level, the saved stars and the owned boosters, then wires the buttons to the click
 * handlers. Booster choices are kept in Configure rather than in the popup, so they outlive it
 * when Play changes the scene. Play first checks the star lock, then spends action points, then
 * gives tutorial boosters, then starts the transition. Slots are numbered k = 1 to 3 throughout,
 * while the boosters array counts from 0, hence the k - 1 at each access.
 */
#include "progress/UILevelPopup.hpp"

#include "progress/ActionPointManager.hpp"
#include "progress/Configure.hpp"
#include "progress/Constants.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/LevelChoice.hpp"
#include "progress/MapScene.hpp"
#include "progress/UILevel.hpp"
#include "startup/SceneTransition.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(UILevelPopup);

namespace {

// An unset handle is skipped, so a popup laid out without some of its parts still works.
void Shown(const Handle<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
// Switches the whole object that carries the component, not just the component.
template <typename T> void Shown(const Handle<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Levels whose tutorial teaches an in-level booster give three of it the first time they start.
struct TutorialGift {
    int level;
    RewardType booster;
};
constexpr TutorialGift kTutorialGifts[] = {
    {12, RewardType::SingleBreaker},  {14, RewardType::RowBreaker},  {15, RewardType::ColumnBreaker},
    {18, RewardType::RainbowBreaker}, {25, RewardType::OvenBreaker},
};
constexpr int kTutorialGiftAmount = 3;

} // namespace

void UILevelPopup::Bind(FieldBinder& b, UILevelPopup& p) {
    b.Ref("levelText", p.levelText);
    b.Ref("star1", p.stars[0]);
    b.Ref("star2", p.stars[1]);
    b.Ref("star3", p.stars[2]);
    // The columns must stay in the order of the b.Ref calls below, as only the position ties a
    // name to a field. Row 0 holds the names of slot 1.
    static const char* const kNames[3][8] = {
        {"booster1Button", "booster1Tick", "booster1Plus", "booster1Count", "booster1CountFrame",
         "booster1Icon", "booster1Locked", "booster1Label"},
        {"booster2Button", "booster2Tick", "booster2Plus", "booster2Count", "booster2CountFrame",
         "booster2Icon", "booster2Locked", "booster2Label"},
        {"booster3Button", "booster3Tick", "booster3Plus", "booster3Count", "booster3CountFrame",
         "booster3Icon", "booster3Locked", "booster3Label"},
    };
    for (int k = 0; k < 3; ++k) {
        BoosterSlot& s = p.boosters[k];
        b.Ref(kNames[k][0], s.button);
        b.Ref(kNames[k][1], s.tick);
        b.Ref(kNames[k][2], s.plus);
        b.Ref(kNames[k][3], s.count);
        b.Ref(kNames[k][4], s.countFrame);
        b.Ref(kNames[k][5], s.icon);
        b.Ref(kNames[k][6], s.locked);
        b.Ref(kNames[k][7], s.label);
    }
    b.Ref("sceneTransition", p.sceneTransition);
    b.Ref("boosterPopup", p.boosterPopup);
    b.Ref("playButton", p.playButton);
    b.Ref("closeButton", p.closeButton);
}

// Falls back to level 1 when no level choice answers.
int UILevelPopup::Level() {
    return LevelChoice::current.Ask().value_or(1);
}

// BoosterReward names the item whose amount GameData holds, BoosterKind the same booster for the
// purchase popup. The two must agree for each k. Both treat a k other than 1 or 2 as the bomb
// breaker.
RewardType UILevelPopup::BoosterReward(int k) {
    return k == 1   ? RewardType::BeginFiveMoves
           : k == 2 ? RewardType::BeginRainbow
                    : RewardType::BeginBombBreaker;
}

BOOSTER_TYPE UILevelPopup::BoosterKind(int k) {
    return k == 1   ? BOOSTER_TYPE::BEGIN_FIVE_MOVES
           : k == 2 ? BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER
                    : BOOSTER_TYPE::BEGIN_BOMB_BREAKER;
}

bool& UILevelPopup::Available(int k) {
    return k == 1 ? avaialbe1 : k == 2 ? avaialbe2 : avaialbe3;
}

// Returns a reference into Configure, so assigning to it makes or clears the choice. Without a
// Configure the caller gets a shared dummy that is reset on each call, so a write to it is lost
// and the next read gives false.
bool& UILevelPopup::Chosen(int k) {
    static bool none = false;
    Configure* c = Configure::instance();
    if (!c) return none = false;
    return k == 1 ? c->beginFiveMoves : k == 2 ? c->beginRainbow : c->beginBombBreaker;
}

// Without a Configure the answer is 0, which the default level 1 already reaches, so the slots
// open instead of locking.
int UILevelPopup::UnlockLevel(int k) const {
    const Configure* c = Configure::instance();
    if (!c) return 0;
    return k == 1 ? c->beginFiveMovesLevel : k == 2 ? c->beginRainbowLevel : c->beginBombBreakerLevel;
}

// Null both when no popup is open and when the open one has no UILevelPopup on it.
UILevelPopup* UILevelPopup::Current() {
    return UILevel::nowLevelPopup ? UILevel::nowLevelPopup->GetComponent<UILevelPopup>() : nullptr;
}

void UILevelPopup::Start() {
    // The panel pops in.
    if (GameObject* panel = gameObject()->Find("Panel")) {
        panel->SetLocalScale({0.7f, 0.7f, 1});
        Tweens::Scale(panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
    }
    const int level = Level();
    // Levels 1 to 5 start without an interstitial, and so do VIP players at every level.
    if (level > 5 && !FeatureHooks::IsVip()) StartSequence(InterstitialSoon());
    if (levelText) levelText->text = LocalizedUtil::t("LevelPopup_Title", level);
    // Configure still holds what an earlier popup chose. Clearing it here matches the hidden ticks
    // that SetUpBooster leaves.
    for (int k = 1; k <= 3; ++k)
        Chosen(k) = false;
    const int best = GameData::Ins() ? GameData::Ins()->GetLevelStar(level) : 0;
    // With a best of 2, stars[0] and stars[1] show and stars[2] is hidden; a best of 0 hides all
    // three.
    for (int k = 0; k < 3; ++k)
        Shown(stars[k], best >= k + 1);
    for (int k = 1; k <= 3; ++k)
        SetUpBooster(k);
    for (int k = 1; k <= 3; ++k)
        if (Button* b = boosters[k - 1].button.Get())
            b->onClick.AddListener([self = Handle<UILevelPopup>(this), k] {
                if (self) self->OnBoosterClick(k);
            });
    if (playButton)
        playButton->onClick.AddListener([self = Handle<UILevelPopup>(this)] {
            if (self) self->OnPlayClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self = Handle<UILevelPopup>(this)] {
            if (self) self->OnCloseClick();
        });
}

// The half second lets the 0.3 second pop-in finish before the interstitial is asked for.
Sequence UILevelPopup::InterstitialSoon() {
    co_await Wait(0.5);
    FeatureHooks::ShowInterstitial("start");
}

// Puts a slot into one of two states. Locked shows a count of 0 and the unlock level as label;
// open shows the owned amount and the booster's name. The result is also stored through Available,
// which OnBoosterClick reads later instead of working it out again.
void UILevelPopup::SetUpBooster(int k) {
    BoosterSlot& s = boosters[k - 1];
    const int unlock = UnlockLevel(k);
    const bool available = Level() >= unlock;
    Available(k) = available;
    Shown(s.tick, false);
    if (!available) {
        if (s.count) s.count->text = "0";
        Shown(s.countFrame, false);
        Shown(s.plus, false);
        Shown(s.locked, true);
        if (s.label) s.label->text = LocalizedUtil::t(LString::Level_LvUnlock, unlock);
        return;
    }
    Shown(s.locked, false);
    const int owned = GameData::Ins() ? GameData::Ins()->GetItemAmount(BoosterReward(k)) : 0;
    if (s.count) s.count->text = std::to_string(owned);
    Shown(s.countFrame, true);
    // Without the purchase popup there is nothing to buy from here.
    Shown(s.plus, owned == 0 && MapScene::FeatureReady(boosterPopup.Get()));
    static constexpr std::string_view kLabels[3] = {LString::Booster_FiveMoves, LString::Booster_Rainbow,
                                                    LString::Booster_Bomb};
    if (s.label) s.label->text = LocalizedUtil::t(kLabels[k - 1]);
}

// A locked slot only explains itself with a tip. An open slot toggles the choice when the player
// owns the booster, and otherwise leads to the purchase popup. Choosing takes nothing from the
// stock here.
void UILevelPopup::OnBoosterClick(int k) {
    if (k < 1 || k > 3) return;
    if (!Available(k)) {
        CommonTip::Show(LocalizedUtil::t(LString::Level_Booster_Unlock));
        return;
    }
    const int level = Level();
    if (level == 10 || level == 20 || level == 23) FeatureHooks::DismissBeginTutorial(level);
    FeatureHooks::ButtonClick();
    BoosterSlot& s = boosters[k - 1];
    GameData* data = GameData::Ins();
    const int owned = data ? data->GetItemAmount(BoosterReward(k)) : 0;
    if (owned > 0) {
        bool& chosen = Chosen(k);
        chosen = !chosen;
        Shown(s.tick, chosen);
        // The tick and the count frame take turns: choosing hides the count, choosing again brings
        // it back.
        Shown(s.countFrame, !chosen);
        return;
    }
    if (!data || !MapScene::FeatureReady(boosterPopup.Get())) return;
    // Set before the popup opens, so that it can find there which booster to sell.
    data->NowBoosterType = BoosterKind(k);
    boosterPopup->OpenPopup(true, false);
}

// Finds the slot by its kind and reads the amount anew. The choice is left as it was, so the
// player still has to tap the slot to use what was bought.
void UILevelPopup::ShowBought(BOOSTER_TYPE type) {
    for (int k = 1; k <= 3; ++k) {
        if (BoosterKind(k) != type) continue;
        BoosterSlot& s = boosters[k - 1];
        const int owned = GameData::Ins() ? GameData::Ins()->GetItemAmount(BoosterReward(k)) : 0;
        if (s.count) s.count->text = std::to_string(owned);
        Shown(s.countFrame, true);
        Shown(s.plus, false);
    }
}

// True means the level may start, whether or not anything was paid: a missing manager and
// unlimited points both pass free of charge.
bool UILevelPopup::SpendActionPoints() {
    ActionPointManager* lives = ActionPointManager::Ins();
    if (!lives) {
        Log::Warning("[UILevelPopup] no action-point manager: level {} starts without a cost", Level());
        return true;
    }
    if (lives->IsInfiniteAP()) return true;
    // Kept from before the spending, because the cap test below needs the old amount.
    const int before = lives->CurrentAP();
    if (before < kPlayCost) {
        CommonTip::Show(LocalizedUtil::t(LString::ActionPoint_NotEnough));
        return false;
    }
    lives->AddAP(false, Constants::PassLevelConsume, false);
    // Leaving the cap: the first point comes back a full period later.
    if (before >= 30 && before <= 34) lives->SetModTime(0);
    return true;
}

// Gives nothing for a level below the opened one or once GetHelpShow is true. The stock must also
// be empty: level 12 with no SingleBreaker gives 3, with one left it gives none.
void UILevelPopup::GiveTutorialBoosters(int level) {
    GameData* data = GameData::Ins();
    if (!data || level < data->GetOpendedLevel() || data->GetHelpShow()) return;
    for (const TutorialGift& gift : kTutorialGifts)
        if (gift.level == level && data->GetItemAmount(gift.booster) == 0)
            data->ChangeItem(gift.booster, kTutorialGiftAmount);
}

void UILevelPopup::OnPlayClick() {
    FeatureHooks::ButtonClick();
    const int level = Level();
    // Tested before SpendActionPoints, so a level refused for its stars costs nothing.
    if (MapScene* map = MapScene::Ins(); map && map->IsLevelStarLocked(level)) {
        CommonTip::Show(LocalizedUtil::t(LString::Level_Need_More_Star));
        return;
    }
    if (!SpendActionPoints()) return;
    GiveTutorialBoosters(level);
    if (GameData* data = GameData::Ins()) data->keepNum = 0;
    // Without a transition set in the layout, the static one goes to the "Play" scene with a black
    // fade of its own.
    if (sceneTransition)
        sceneTransition->PerformTransition();
    else
        SceneTransition::PerformTransition("Play", 1.0f, {0, 0, 0, 1});
}

void UILevelPopup::OnCloseClick() {
    FeatureHooks::ButtonClick();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

} // namespace cw
