/*
 * Offers a player who ran out of moves a paid or video continue, or the way out to the final lose
 * popup. Start shows the price, which grows with GameData's keepNum; KeepButtonClick takes the
 * coins, WatchAd plays a video, and both end in GiveContinue. That method sends the reward icons
 * flying, refills the moves, wakes the board, raises keepNum and closes the popup. keepNum is thus
 * the shared state that sets both the next price and whether a rainbow piece is included.
 */
#include "play/UILosePopup.hpp"

#include "board/Board.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/StatEvent.hpp"
#include "meta/AudioManager.hpp"
#include "play/SimpleFlyItem.hpp"
#include "play/UITop.hpp"
#include "play/UIWinPopup.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(UILosePopup);

namespace {
// Gives nullptr both when the path finds no object and when the object has no PopupOpener, so
// callers have a single case to check.
PopupOpener* SceneOpener(GameObject* from, const char* path) {
    GameObject* object = from->GetWorld().Find(path);
    return object ? object->GetComponent<PopupOpener>() : nullptr;
}
} // namespace

void UILosePopup::Bind(FieldBinder& b, UILosePopup& p) {
    b.Ref("keepCost", p.keepCost);
    b.Ref("shopPopup", p.shopPopup);
    b.Ref("finalLosePopup", p.finalLosePopup);
    b.Field("flyPrefab", p.flyPrefab);
    b.Ref("rainbow", p.rainbow);
    b.Ref("fiveMoves", p.fiveMoves);
    b.Ref("keepButton", p.keepButton);
    b.Ref("adButton", p.adButton);
    b.Ref("exitButton", p.exitButton);
}

// Grows in a straight line with the continues already taken: 0 for the first, 50 when keepNum is
// 1, 100 when it is 2.
int UILosePopup::extraCost() const {
    const GameData* data = GameData::Ins();
    return data ? data->keepNum * kExtraCostStep : 0;
}

int UILosePopup::Price() const {
    const Configure* configure = Configure::instance();
    return (configure ? configure->keepPlayingCost : 0) + extraCost();
}

void UILosePopup::Awake() {
    // A template cannot point into the scene, so the scene's openers are looked up by name.
    if (!finalLosePopup) finalLosePopup = SceneOpener(gameObject(), kFinalLoseOpener);
    // Only an empty handle is looked up, so an opener bound by the template takes precedence over
    // the scene's.
    if (!shopPopup) shopPopup = SceneOpener(gameObject(), kShopOpener);
    Handle<UILosePopup> self(this);
    // Takes a member function pointer so that the three buttons share one guard: a missing button
    // is skipped, and a click after the popup is gone does nothing.
    auto wire = [self](Button* button, void (UILosePopup::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(keepButton.Get(), &UILosePopup::KeepButtonClick);
    wire(adButton.Get(), &UILosePopup::WatchAd);
    wire(exitButton.Get(), &UILosePopup::ExitButtonClick);
}

void UILosePopup::Start() {
    if (keepCost) keepCost->text = std::to_string(Price());
    const GameData* data = GameData::Ins();
    // Uses the same test as GiveContinue, so the picture promises a rainbow piece exactly when one
    // will be added.
    if (rainbow) rainbow->SetActive(data && data->keepNum > 0);
}

void UILosePopup::KeepButtonClick() {
    // Both pictures go away before the coins are checked. Only the branch for too few coins brings
    // them back; after a payment they stay hidden while the flying icons take their place.
    if (fiveMoves) fiveMoves->SetActive(false);
    if (rainbow) rainbow->SetActive(false);
    AudioManager* audio = AudioManager::instance();
    if (audio) audio->ButtonClickAudio();
    GameData* data = GameData::Ins();
    const int price = Price();
    // Missing player data is treated like too few coins. Beyond this branch data is known to be
    // set, which the payment below relies on.
    if (!data || data->PlayerCoin() < price) {
        const ClientConfig* config = Client::Ins() ? Client::Ins()->Config.get() : nullptr;
        if (config && config->SupportIAP && shopPopup)
            shopPopup->OpenPopup(true, true);
        else
            CommonTip::Show(LocalizedUtil::t("Gold_Not_Enough"));
        // What the continue gives stays on show for the next try.
        if (fiveMoves) fiveMoves->SetActive(true);
        if (rainbow) rainbow->SetActive(data && data->keepNum > 0);
        return;
    }
    if (audio) audio->CoinPayAudio();
    data->ChangeItem(RewardType::PlayCoin, -price);
    GiveContinue();
}

void UILosePopup::WatchAd() {
    Handle<UILosePopup> self(this);
    // The event is counted even if the popup has gone by the time the video reports back, but the
    // continue is given only while it still exists. No coins are taken, yet GiveContinue raises
    // keepNum, so a video also makes the next coin continue 50 dearer.
    UIWinPopup::ShowRewardedVideo([self] {
        StatEvent::步数不足看广告.Trigger();
        if (self) self->GiveContinue();
    });
}

void UILosePopup::GiveContinue() {
    GameData* data = GameData::Ins();
    UITop* top = UITop::Ins();
    GameObject* movesText = top && top->movesText ? top->movesText->gameObject() : nullptr;
    Canvas* sceneCanvas = PopupOpener::FindSceneCanvas();
    GameObject* canvas = sceneCanvas ? sceneCanvas->gameObject() : nullptr;
    // The icons are placed under the scene canvas and not under this popup, which closes at the
    // end of this method while they are still in flight.
    if (GameObject* fly = Templates::Instantiate(flyPrefab, canvas)) {
        if (keepCost) fly->SetPosition(keepCost->gameObject()->Position());
        if (SimpleFlyItem* item = fly->GetComponent<SimpleFlyItem>()) {
            std::vector<std::pair<int, Handle<GameObject>>> pictures{
                {kFiveMovesPicture, Handle<GameObject>(movesText)}};
            // From the second continue on a rainbow piece comes along, into the inventory.
            if (data && data->keepNum > 0)
                pictures.emplace_back(kRainbowPicture, Handle<GameObject>(movesText));
            item->Fly(pictures);
        }
        // The extra 0.2 lets the flight finish before its object is destroyed.
        fly->GetWorld().Destroy(fly, SimpleFlyItem::kFlyTime + 0.2);
    }
    // Must run before keepNum is raised below; otherwise the first continue would already hand out
    // a rainbow piece.
    if (data && data->keepNum > 0) data->ChangeItem(RewardType::RainbowBreaker, 1);
    if (Board* board = Board::Ins()) {
        // Sets the moves to five instead of adding five to what is left.
        board->moveLeft = kContinueMoves;
        if (top) top->SetAddMoves(kContinueMoves);
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->checkHintCall = 0;
        board->Hint();
        if (data) data->keepNum += 1;
    }
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

void UILosePopup::ExitButtonClick() {
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
    PopupOpener* opener = finalLosePopup.Get();
    if (!opener) {
        Log::Error("[UILosePopup] no final lose popup to open");
        return;
    }
    // On the scene's opener, not on this popup: the popup is gone by the time it opens.
    Handle<PopupOpener> handle(opener);
    // The final popup waits for Popup::kCloseDelay so that this one can close first. The handle is
    // tested again because the opener may vanish during the wait.
    Tweens::DelayedCall(Popup::kCloseDelay, [handle] {
        if (handle) handle->OpenPopup(false, true);
    }).SetTarget(opener->gameObject());
}

} // namespace cw
