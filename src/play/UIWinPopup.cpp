/*
 * Stages the result of a won level. Start reads the board, hides the parts and launches
 * StarSequence, which brings them back in a fixed order, while ShowFirework and CountUp run beside
 * it as sequences of their own. The continue and video buttons are wired in Awake and pay coins
 * through GameData. ShowRewardedVideo and WatchVideoForCoins are static and use no popup state, so
 * other popups can share them; their results arrive through callbacks, which is why handles are
 * tested there before use.
 */
#include "play/UIWinPopup.hpp"

#include "meta/DailyTask.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "client/StatEvent.hpp"
#include "meta/AudioManager.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/VIPManager.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <string>

namespace cw {

CW_REGISTER_COMPONENT(UIWinPopup);

namespace {
constexpr const char* kEffect = "Effects/PopupPartical";
// The reward panel drops from two units (200 reference pixels) above its place.
constexpr float kRewardDrop = 200;

int LevelNumber() {
    const LevelLoader* loader = LevelLoader::instance();
    return loader ? loader->level : 0;
}
} // namespace

void UIWinPopup::Bind(FieldBinder& b, UIWinPopup& p) {
    b.Ref("scoreText", p.scoreText);
    b.Ref("scoreBg", p.scoreBg);
    b.Ref("reward", p.reward);
    b.Ref("btns", p.btns);
    b.Ref("newRecord", p.newRecord);
    b.Ref("adBtn", p.adBtn);
    b.Ref("nextCoin", p.nextCoin);
    b.Ref("firework", p.firework);
    b.Ref("star1", p.star1);
    b.Ref("star2", p.star2);
    b.Ref("star3", p.star3);
    b.Ref("rewardCoin", p.rewardCoin);
    b.Ref("nextCoinT", p.nextCoinT);
    b.Ref("continueBtn", p.continueBtn);
}

void UIWinPopup::Awake() {
    // The listeners hold a handle, not a raw pointer, so a click that comes after the popup is
    // gone does nothing.
    Handle<UIWinPopup> self(this);
    if (Button* button = continueBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->MapAutoPopup();
        });
    if (Button* button = adBtn ? adBtn->GetComponent<Button>() : nullptr)
        button->onClick.AddListener([self] {
            if (self) self->WatchAdClick();
        });
}

void UIWinPopup::Start() {
    // A level passed counts toward today's task when its win popup shows.
    if (DailyTask* tasks = DailyTask::Ins()) tasks->Report(TaskType::PassLelve);
    if (firework) {
        firework->SetActive(false);
        StartSequence(ShowFirework());
    }
    board = Board::Ins();
    // Copied once, so the number of stars stays fixed even if the board goes away during the
    // waits.
    _star = board ? board->star : 0;
    for (const Handle<Image>& star : {star1, star2, star3})
        if (star) star->gameObject()->SetActive(false);
    for (const Handle<GameObject>& part : {btns, scoreBg})
        if (part) part->SetActive(false);
    if (scoreText) scoreText->gameObject()->SetActive(false);
    if (reward) reward->SetActive(false);
    if (nextCoin) nextCoin->SetActive(false);
    // The buttons swap places at random so the video is not always where the thumb rests.
    if (adBtn && Random::Range(0, 2) == 0) adBtn->SetSiblingIndex(1);
    StartSequence(StarSequence());
    // Strictly greater: equalling the old score is no record. The board's oldScore must still hold
    // the earlier result at this point.
    if (newRecord) newRecord->SetActive(board && board->oldScore < board->score);
    Templates::Load(kEffect);
    JObject param;
    // Level 12 is reported as "12_胜利".
    param["等级"] = std::to_string(LevelNumber()) + "_胜利";
    StatEvent::等级胜负.Trigger(param);
}

Sequence UIWinPopup::ShowFirework() {
    co_await Wait(0.1);
    if (!firework) co_return;
    firework->SetActive(true);
    // The bursts open in turn, 0.25 seconds apart, so the third starts after 0.5 seconds. Even
    // indexes rotate by 40 and odd ones by -40.
    for (int k = 0; k < firework->ChildCount(); ++k) {
        GameObject* burst = firework->GetChild(k);
        const Vector3 full = burst->LocalScale();
        burst->SetLocalScale({0.2f, 0.2f, 1});
        Tweens::Scale(burst, full, 0.7f).SetDelay(0.25f * static_cast<float>(k)).SetEase(Ease::OutBack);
        Tweens::RotateLocal(burst, k % 2 ? -40.0f : 40.0f, 3.0f).SetEase(Ease::Linear);
    }
}

void UIWinPopup::ShowStar(Image* star, int order) {
    if (!star) return;
    GameObject* object = star->gameObject();
    object->SetActive(true);
    // The scale is read before it is enlarged, because it is the value the tween returns to.
    const Vector3 full = object->LocalScale();
    object->SetLocalScale(full * 1.8f);
    Tweens::Scale(object, full, 0.35f).SetEase(Ease::OutBack);
    if (AudioManager* audio = AudioManager::instance()) {
        if (order == 1) audio->Star1Audio();
        if (order == 2) audio->Star2Audio();
        if (order == 3) audio->Star3Audio();
    }
    if (GameObject* effect = Templates::Instantiate(kEffect, object))
        effect->SetPosition(gameObject()->Position());
}

// With three stars the first shows at 0.5 seconds, the second at 0.8 together with any reward, the
// buttons and the score, and the third at 1.1. With one star or none the buttons already come at
// 0.5. Nothing is paid here; the reward part displays amounts.
Sequence UIWinPopup::StarSequence() {
    co_await Wait(0.5);
    if (_star >= 1) ShowStar(star1.Get(), 1);
    if (_star >= 2) {
        co_await Wait(0.3);
        ShowStar(star2.Get(), 2);
    }
    if (_star == 3 && board && board->oldStar <= 2) {
        // Only the first three-star result of a level pays.
        const bool vip = VIPManager::IsVip();
        const int amount = vip ? kVipThreeStarCoins : kThreeStarCoins;
        if (nextCoinT) nextCoinT->text = std::to_string(amount);
        if (rewardCoin) rewardCoin->text = "x" + std::to_string(amount);
        if (nextCoin) nextCoin->SetActive(true);
        if (reward) {
            reward->SetActive(true);
            if (auto* rect = reward->GetComponent<RectTransform>()) {
                const Vector2 place = rect->AnchoredPosition();
                // Moved up at once so the panel does not flash at its final place; the tween then
                // takes the offset from 200 to 0. With a resting y of 50 it goes from 250 to 50.
                rect->SetAnchoredPosition(place + Vector2(0, kRewardDrop));
                Handle<RectTransform> r(rect);
                Tweens::Value(kRewardDrop, 0, 0.3f,
                              [r, place](float up) {
                                  if (r) r->SetAnchoredPosition(place + Vector2(0, up));
                              })
                    .SetTarget(reward.Get())
                    .SetEase(Ease::OutBack);
            }
        }
    }
    for (const Handle<GameObject>& part : {btns, scoreBg})
        if (part) part->SetActive(true);
    if (scoreText) {
        scoreText->gameObject()->SetActive(true);
        // Started as a separate sequence, so the 1.5 second count does not hold up the third star.
        StartSequence(CountUp(scoreText, board ? board->score : 0, kScoreCountTime));
    }
    if (_star == 3) {
        co_await Wait(0.3);
        ShowStar(star3.Get(), 3);
    }
}

// A target of 1000 over 1.5 seconds reads 333 after 0.5. A duration of 0 skips the loop, and with
// it the division, and shows the target at once.
Sequence UIWinPopup::CountUp(Handle<Text> text, int to, float seconds) {
    float elapsed = 0;
    if (text) text->text = "0";
    while (elapsed < seconds) {
        co_await NextFrame();
        if (!text) co_return;
        elapsed += static_cast<float>(Time::deltaTime());
        const float f = std::min(elapsed / seconds, 1.0f);
        text->text = std::to_string(static_cast<int>(static_cast<float>(to) * f));
    }
    // Written from the integer, since the float product can be inexact for large scores.
    if (text) text->text = std::to_string(to);
}

// After level 12 autoPopup becomes 13; without a loader the level counts as 0 and it becomes 1.
void UIWinPopup::MapAutoPopup() {
    if (GameData* data = GameData::Ins()) data->ChangeItem(RewardType::PlayCoin, kContinueCoins);
    // The map opens the next level's popup on arrival; the button's own transition changes scene.
    if (Configure* configure = Configure::instance()) configure->autoPopup = LevelNumber() + 1;
}

void UIWinPopup::WatchAdClick() {
    WatchVideoForCoins(true, adBtn);
}

// True means that a video was requested, not that it was watched; that is known when the second
// callback runs.
bool UIWinPopup::ShowRewardedVideo(std::function<void()> watched) {
    AdsModule* ads = Client::Ins() ? Client::Ins()->Ads : nullptr;
    if (!ads || !ads->IsVideoReady("")) {
        CommonTip::Show(LocalizedUtil::t("WatchAd_NoVideo"));
        return false;
    }
    ads->ShowVideo(
        "",
        [](const std::optional<JObject>&) {
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADStart();
        },
        [watched = std::move(watched)](const std::optional<JObject>& result) {
            // Done before the result is examined, so the music also gets its call after an aborted
            // video.
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADFinish();
            // A missing result counts as not watched, just like a false Status.
            if (!result || !(*result)["Status"].OptBool(false)) {
                CommonTip::Show(LocalizedUtil::t("Watch_Ad_Not_Complete"));
                return;
            }
            if (watched) watched();
        });
    return true;
}

void UIWinPopup::WatchVideoForCoins(bool win, Handle<GameObject> adBtn) {
    // The return value is not used, so the click is reported below even when no video was ready.
    ShowRewardedVideo([adBtn] {
        if (GameData* data = GameData::Ins()) data->ChangeItem(RewardType::PlayCoin, kVideoCoins);
        if (adBtn) adBtn->SetActive(false);
        CommonTip::Show(LocalizedUtil::t("GetCoin", kVideoCoins));
    });
    JObject param;
    param["胜利"] = win ? "true" : "false";
    StatEvent::结算激励广告点击.Trigger(param);
}

} // namespace cw
