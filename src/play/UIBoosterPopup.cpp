/*
 * Fills a popup with one booster kind and sells it for coins in two pack sizes. Awake wires the
 * buttons; Start copies the kind from GameData, takes prices and pack sizes from Configure and
 * writes the texts, and the click handlers later work from those stored values. A purchase takes
 * the coins, hands over the pack, informs the level popup or the booster panel, puts the board
 * back to waiting for a swap and closes the popup. With too few coins the player is led to the
 * coin shop or shown a tip, and nothing is bought.
 */
#include "play/UIBoosterPopup.hpp"
#include "board/Board.hpp"
#include "board/BoosterInventory.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "meta/AudioManager.hpp"
#include "play/Booster.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardType.hpp"
#include "progress/UILevelPopup.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <utility>

namespace cw {

CW_REGISTER_COMPONENT(UIBoosterPopup);

namespace {

// The two pack prices of a kind; nothing for a kind that is not sold.
std::pair<int, int> Prices(const Configure& c, BOOSTER_TYPE kind) {
    switch (kind) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return {c.singleBreakerCost1, c.singleBreakerCost2};
    case BOOSTER_TYPE::ROW_BREAKER:
        return {c.rowBreakerCost1, c.rowBreakerCost2};
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return {c.columnBreakerCost1, c.columnBreakerCost2};
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return {c.rainbowBreakerCost1, c.rainbowBreakerCost2};
    case BOOSTER_TYPE::OVEN_BREAKER:
        return {c.ovenBreakerCost1, c.ovenBreakerCost2};
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
        return {c.beginFiveMovesCost1, c.beginFiveMovesCost2};
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
        return {c.beginRainbowCost1, c.beginRainbowCost2};
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
        return {c.beginBombBreakerCost1, c.beginBombBreakerCost2};
    default:
        return {0, 0};
    }
}

// Decides who hears of a purchase: BuyButtonClick reports these kinds to the map's level popup and
// the remaining ones to the play scene's Booster panel. A new kind that is sold from the level
// popup has to be added here as well as to Prices.
bool IsPreLevel(BOOSTER_TYPE kind) {
    return kind == BOOSTER_TYPE::BEGIN_FIVE_MOVES || kind == BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER ||
           kind == BOOSTER_TYPE::BEGIN_BOMB_BREAKER;
}

} // namespace

void UIBoosterPopup::Bind(FieldBinder& b, UIBoosterPopup& p) {
    b.Ref("cost1", p.cost1);
    b.Ref("cost2", p.cost2);
    b.Ref("boosterImg", p.boosterImg);
    b.Ref("title", p.title);
    b.Ref("description", p.description);
    b.Ref("amount1", p.amount1);
    b.Ref("amount2", p.amount2);
    b.Ref("buy1Button", p.buy1Button);
    b.Ref("buy2Button", p.buy2Button);
    b.Ref("closeButton", p.closeButton);
    b.Ref("shopPopup", p.shopPopup);
    b.Field("boosterSprites", p.boosterSprites);
}

void UIBoosterPopup::Awake() {
    // The listeners capture a handle instead of the raw pointer, so a click that arrives after
    // this component is gone is ignored.
    Handle<UIBoosterPopup> self(this);
    if (Button* buy = buy1Button.Get())
        buy->onClick.AddListener([self] {
            if (self) self->BuyButtonClick(1);
        });
    if (Button* buy = buy2Button.Get())
        buy->onClick.AddListener([self] {
            if (self) self->BuyButtonClick(2);
        });
    if (Button* close = closeButton.Get())
        close->onClick.AddListener([self] {
            if (self) self->CloseButtonClick();
        });
}

void UIBoosterPopup::Start() {
    const GameData* data = GameData::Ins();
    // The kind is read once and kept in _type, so a later change of NowBoosterType does not alter
    // what this open popup sells.
    _type = data ? data->NowBoosterType : BOOSTER_TYPE::NONE;
    // A kind without an inventory item leaves the popup unfilled: the picture is hidden, a tip is
    // shown, and BuyButtonClick makes the same check again before it touches any coins.
    const std::optional<RewardType> reward = BoosterInventory::RewardOf(_type);
    if (!reward) {
        if (Image* img = boosterImg.Get()) img->gameObject()->SetActive(false);
        CommonTip::Show(LocalizedUtil::t("GameData中未赋值"));
        return;
    }
    if (const Configure* c = Configure::instance()) {
        std::tie(_cost1, _cost2) = Prices(*c, _type);
        _amount1 = c->package1Amount;
        _amount2 = c->package2Amount;
    }
    // The reward's enum number is the index into boosterSprites, so the order of that list must
    // follow RewardType. A number past its end leaves the picture from the template in place.
    const auto picture = static_cast<size_t>(*reward);
    if (Image* img = boosterImg.Get(); img && picture < boosterSprites.size())
        img->sprite = boosterSprites[picture];
    if (Text* t = title.Get()) t->text = LocalizedUtil::t(RewardTypeName(*reward));
    // "BoosterDes_" and the kind's name, as the title is the name alone.
    const std::string describing = "BoosterDes_" + std::string(RewardTypeName(*reward));
    if (Text* t = description.Get()) t->text = LocalizedUtil::t(describing);
    if (Text* t = cost1.Get()) t->text = std::to_string(_cost1);
    if (Text* t = cost2.Get()) t->text = std::to_string(_cost2);
    if (Text* t = amount1.Get()) t->text = "x" + std::to_string(_amount1);
    if (Text* t = amount2.Get()) t->text = "x" + std::to_string(_amount2);
}

void UIBoosterPopup::BuyButtonClick(int package) {
    // One flag guards both pack buttons, so a quick double click cannot pay twice. It is raised
    // before any check and lowered by ClearClicking after its wait, which means a failed attempt
    // also blocks the next click for that time.
    if (clicking) return;
    clicking = true;
    StartSequence(ClearClicking());
    const std::optional<RewardType> reward = BoosterInventory::RewardOf(_type);
    GameData* data = GameData::Ins();
    if (!reward || !data) {
        Log::Error("[UIBoosterPopup] nothing to sell: no booster kind or no player data");
        return;
    }
    const int price = Cost(package);
    const int size = PackSize(package);
    // Having exactly the price is enough: 100 coins buy a pack for 100, while 99 end up in this
    // branch. It returns before any coins or boosters change.
    if (data->GetPlayerCoin() < price) {
        const ClientConfig* config = Client::Ins() ? Client::Ins()->Config.get() : nullptr;
        if (config && config->SupportIAP)
            OpenShopForCoins();
        else
            CommonTip::Show(LocalizedUtil::t(LString::Gold_Not_Enough));
        return;
    }
    data->ChangeItem(RewardType::PlayCoin, -price);
    if (AudioManager* audio = AudioManager::instance()) audio->CoinPayAudio();
    data->SetAmount(*reward, size);
    // A kind for the start of a level only needs the level popup refreshed. A kind used in play is
    // shown as bought and then activated at once on the panel. Either screen may be absent, and
    // the purchase stands regardless.
    if (IsPreLevel(_type)) {
        if (UILevelPopup* levelPopup = UILevelPopup::Current()) levelPopup->ShowBought(_type);
    } else if (Booster* panel = Booster::Ins()) {
        panel->ShowBought(_type);
        panel->ActiveBooster(_type);
    }
    // Comes after ActiveBooster, so the state that remains on the board is the one set here.
    BackToBoard();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

void UIBoosterPopup::CloseButtonClick() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    BackToBoard();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

void UIBoosterPopup::OpenShopForCoins() {
    // The shop wires its popup here; until it does, the player is told why nothing was bought.
    PopupOpener* shop = shopPopup.Get();
    // Three things must hold before the shop opens: an opener is wired, it names a prefab, and
    // that template loads. If one fails, the player gets the same tip as in a build that does not
    // sell coins.
    if (shop && !shop->popupPrefab.empty() && Templates::Load(shop->popupPrefab)) {
        shop->OpenPopup(true, false);
        return;
    }
    Log::Warning("[UIBoosterPopup] the build sells coins but no shop popup is wired");
    CommonTip::Show(LocalizedUtil::t(LString::Gold_Not_Enough));
}

Sequence UIBoosterPopup::ClearClicking() {
    co_await Wait(1.0);
    clicking = false;
}

// Shared by buying and closing. On the map there is no board, and the call does nothing.
void UIBoosterPopup::BackToBoard() {
    if (Board* board = Board::Ins()) board->state = GAME_STATE::WAITING_USER_SWAP;
}

} // namespace cw
