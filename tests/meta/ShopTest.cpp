/*
 * Runs the shop, starter pack, membership and restore popups against a store played by the
 * fixture. A test says whether the build sells, lists products as JSON and sets the next payment
 * or restore answer; it then taps through the map as a player would and compares coins, boosters,
 * tips and stored flags before and after. Sell and List come before the map is opened in most
 * tests, since the popups are filled from them. The last test reaches the same shop from the play
 * scene.
 */
#include "meta/MetaFixture.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"
#include "foundations/SafePrefs.hpp"
#include "meta/ShopItem.hpp"
#include "meta/ShopProducts.hpp"
#include "meta/StarterpackPopup.hpp"
#include "meta/UIShopPopupMap.hpp"
#include "meta/VIPManager.hpp"
#include "meta/VIPPopup.hpp"
#include "play/UIBoosterPopup.hpp"
#include "play/UILosePopup.hpp"
#include "progress/MapScene.hpp"
#include "ui/LString.hpp"
#include "ui/Localization.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/IAPModule.hpp"
#include "client/IAPProduct.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace cw;
using namespace cw::test;

namespace {

// The store's answer in the form the purchase code reads: an object whose Status tells success
// from failure.
JObject Status(bool ok) {
    JObject o;
    o["Status"] = ok;
    return o;
}

// The shop as a player meets it on the map: a build that sells (or not), the products the store
// lists, and a host store whose next answers the test chooses.
class ShopTest : public MetaFixture {
protected:
    ShopTest() {
        // Prices read by language: English unless a test says otherwise.
        Localization::SetLanguage(LanguageEnum::en);
        StartGame(30, true);
    }
    // A test that read the real texts leaves none behind.
    ~ShopTest() override { LocalizedDict::Ins().UnLoad(); }

    IAPModule& Iap() { return *Client::Ins()->IAP; }
    // Goes through the configuration's own update, so a map that is already open hears of the
    // change as well.
    void Sell(bool supported) {
        JObject layer;
        layer["SupportIAP"] = supported;
        Client::Ins()->Config->UpdateNativeConfig(layer);
    }
    // The store lists these products (each a platform order object), as a packaged list would.
    void List(std::string_view products) {
        // Each call replaces the whole list, so products of an earlier call do not linger.
        Iap().Products.clear();
        for (const JToken& item : JArray::OptParse(products)) {
            // A product that cannot be parsed ends this helper before the host store is set; the
            // failure is recorded, but the calling test goes on.
            auto order = StrataPayOrder::FromJson(item, true);
            ASSERT_TRUE(order);
            // The id is read before the order is moved from: reading it inside the call below
            // would depend on the order in which arguments are evaluated.
            const int id = order->ID;
            Iap().Products.try_emplace(id, Iap(), std::move(*order), "test");
        }
        // Both answers come back within the call, so a purchase is decided by the time the tap
        // returns. The answers are read when the store is asked, not when it is set up, so a test
        // can change payAnswer or restoreAnswer between two taps.
        Iap().SetHostStore(
            [this](const JObject& order, NativeCallback cb) {
                ++orders;
                lastOrder = order["name"].OptString();
                cb(payAnswer);
            },
            [this](const JObject&, NativeCallback cb) {
                ++restores;
                cb(restoreAnswer);
            },
            [](const JObject&, NativeCallback cb) { cb(std::nullopt); });
    }
    // Can be called several times in a test: each call opens the map again, which shows what
    // survives a new visit.
    void Map() {
        OpenMap();
        // The day's calendar opens by itself on a first visit: out of the way.
        if (PopupOpener* daily = MapScene::Ins()->dailyRewardPopup.Get(); daily && daily->insPopup) {
            daily->insPopup->GetComponent<Popup>()->Close();
            // The calendar needs time to finish closing, or it would still lie over the buttons
            // tapped next.
            clock.Advance(0.6);
        }
    }
    GameObject* Side(const char* name) { return world().Find(std::string("Canvas/Side/") + name); }
    // The tap goes to a screen position, so whatever lies on top there receives it; popups left
    // open by an earlier step have to be closed first. A failed assertion leaves only this helper.
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->name;
        input.Tap(ScreenCenterOf(o));
        Frames(2);
    }
    // Null when the opener is missing, has no popup open, or its popup is not a T. A test can thus
    // also use it to check that a popup did not open.
    template <typename T> T* Opened(const char* opener) {
        GameObject* o = world().Find(std::string("MapScene/") + opener);
        PopupOpener* p = o ? o->GetComponent<PopupOpener>() : nullptr;
        return p && p->insPopup ? p->insPopup->GetComponent<T>() : nullptr;
    }
    UIShopPopupMap* OpenShop() {
        Tap(Side("Shop Button"));
        return Opened<UIShopPopupMap>("ShopPopup");
    }
    // Finds a cell by its object's name, whether it is active or not, so hidden cells can be
    // checked too.
    static ShopItem* Cell(UIShopPopupMap* shop, const std::string& name) {
        for (const Handle<ShopItem>& item : shop->ShopItems)
            if (item && item->gameObject()->name == name) return item.Get();
        return nullptr;
    }
    // The tip on screen is the text of `key`.
    static bool Told(std::string_view key) {
        return CommonTip::Ins() && CommonTip::Ins()->Content &&
               CommonTip::Ins()->Content->text == LocalizedUtil::t(key);
    }
    // Clears the last tip, so that Told cannot be satisfied by a message from an earlier step.
    static void ForgetTip() {
        if (CommonTip::Ins() && CommonTip::Ins()->Content) CommonTip::Ins()->Content->text.clear();
    }
    static int Coins() { return GameData::Ins()->PlayerCoin(); }
    // Adds up the four breakers the packs contain; the oven breaker is not counted. Tests compare
    // the sum before and after, so the starting stock does not matter.
    static int Breakers() {
        const GameData& d = *GameData::Ins();
        return d.GetItemAmount(RewardType::SingleBreaker) + d.GetRowBreaker() + d.GetColumnBreaker() +
               d.GetRainbowBreaker();
    }

    // Success unless a test sets otherwise. An empty optional would stand for a store that gives
    // no answer object.
    std::optional<JObject> payAnswer = Status(true);
    std::optional<JObject> restoreAnswer = Status(true);
    // Counts requests that reached the store, failed ones included.
    int orders = 0;
    int restores = 0;
    std::string lastOrder;
};

// Shared by several tests. The payloads come in two forms, plain numbers and goods with an item id
// and an amount, so both ways of crediting are covered. The ids have gaps and differ from the
// order, which keeps a lookup by position from passing as one by id.
constexpr std::string_view kShelf = R"([
  {"id": 11, "name": "buy_gold_001", "googlePlayID": "buy_gold_001", "usPrice": 0.99, "cnPrice": 6, "order": 1,
   "payload": [100, 20], "info": {"type": 0}},
  {"id": 13, "name": "buy_gold_003", "googlePlayID": "buy_gold_003", "usPrice": 4.99, "cnPrice": 30, "order": 2,
   "payload": [{"itemId": 8, "amount": 600}], "info": {"type": 0}},
  {"id": 22, "name": "product_gift_2", "googlePlayID": "product_gift_2", "usPrice": 9.99, "cnPrice": 60, "order": 3,
   "payload": [{"itemId": 8, "amount": 300}, {"itemId": 0, "amount": 6}, {"itemId": 1, "amount": 6},
               {"itemId": 2, "amount": 6}, {"itemId": 3, "amount": 6}], "info": {"type": 0}},
  {"id": 30, "name": "remove_ads", "googlePlayID": "remove_ads", "usPrice": 2.99, "cnPrice": 18, "order": 4,
   "payload": [{"type": "RemoveAds"}], "info": {"type": 1}}
])";

TEST_F(ShopTest, EachCellSellsItsOwnProductAndAPaidPackCreditsItsGoods) {
    Sell(true);
    List(kShelf);
    Map();
    UIShopPopupMap* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->Filled());
    EXPECT_FALSE(shop->unavailable->ActiveSelf());
    // The cells of products the store does not list stay away.
    EXPECT_FALSE(Cell(shop, "Gold 2")->gameObject()->ActiveSelf());
    ShopItem* small = Cell(shop, "Gold 1");
    ASSERT_TRUE(small->gameObject()->ActiveSelf());
    // The cell shows the first number of the payload [100, 20], while the purchase below credits
    // both, 120 coins.
    EXPECT_EQ(small->amount->text, "*100");
    EXPECT_EQ(small->price->text, "$ 0.99");
    EXPECT_EQ(Cell(shop, "Gold 3")->amount->text, "*600");
    // Yuan in both Chinese scripts.
    Localization::SetLanguage(LanguageEnum::zht);
    // Setting the same product again makes the cell write its price for the language now in force:
    // cnPrice 6 in place of usPrice 0.99.
    small->SetData(*small->Product());
    EXPECT_EQ(small->price->text, "￥6");
    Localization::SetLanguage(LanguageEnum::en);

    // The expected gains of one purchase. Bundle 3 lists 300 coins and 6 of each of four breakers,
    // so 24 breakers; the unpaid case must gain nothing.
    struct Case {
        const char* cell;
        bool paid;
        int coins, breakers;
    };
    // [100, 20] is 120 coins; the big booster pack gives what its goods say, once.
    for (const Case& c : {Case{"Gold 1", true, 120, 0}, Case{"Gold 3", true, 600, 0},
                          Case{"Bundle 3", true, 300, 24}, Case{"Gold 1", false, 0, 0}}) {
        ShopItem* cell = Cell(shop, c.cell);
        // Some cells stay hidden until the shop's `go` button is tapped. Once it has been, later
        // passes find them active and skip the tap.
        if (!cell->gameObject()->ActiveInHierarchy()) Tap(shop->go.Get());
        payAnswer = Status(c.paid);
        ForgetTip();
        // Measured anew in each pass, because the goods of earlier purchases stay with the player.
        const int coins = Coins(), breakers = Breakers();
        Tap(cell->buyBtn.Get());
        EXPECT_EQ(Coins() - coins, c.coins) << c.cell;
        EXPECT_EQ(Breakers() - breakers, c.breakers) << c.cell;
        EXPECT_EQ(Told(LString::Purchase_Fail), !c.paid) << c.cell;
        // A paid pack brings up the reward popup, which would take the next tap meant for a cell.
        // Nothing needs closing when none came up.
        if (PopupOpener* reward = GameData::Ins()->getItemPopup.Get(); reward && reward->insPopup) {
            reward->insPopup->GetComponent<Popup>()->Close();
            clock.Advance(0.6);
        }
    }
    // The refused payment counts too: it reached the store like the three paid ones.
    EXPECT_EQ(orders, 4);
}

TEST_F(ShopTest, TheStarterPackIsTheProductOfItsIdOnAShortList) {
    // Two products: a fixed ninth place would find nothing here.
    Sell(true);
    List(R"([
      {"id": 5, "name": "buy_gold_001", "googlePlayID": "buy_gold_001", "usPrice": 0.99, "order": 1, "payload": [100]},
      {"id": 42, "name": "starter", "googlePlayID": "product_gift_new", "usPrice": 1.99, "order": 2,
       "payload": [{"itemId": 8, "amount": 100}, {"itemId": 0, "amount": 2}, {"itemId": 1, "amount": 2},
                   {"itemId": 2, "amount": 2}, {"itemId": 3, "amount": 2}, {"type": "StarterPack"}]}
    ])");
    Map();
    Tap(Side("Starterpack Button"));
    StarterpackPopup* pack = Opened<StarterpackPopup>("StarterpackPopup");
    ASSERT_NE(pack, nullptr);
    Frames(1);
    // 42 is the product's own id, not its place: it stands second on a list of two.
    EXPECT_EQ(pack->product, 42);
    EXPECT_EQ(pack->price->text, "$ 1.99");
    const int coins = Coins(), breakers = Breakers();
    Tap(pack->buyBtn.Get());
    EXPECT_EQ(lastOrder, "starter");
    EXPECT_EQ(Coins() - coins, 100);
    // Two of each of the four breakers in the payload.
    EXPECT_EQ(Breakers() - breakers, 8);
    EXPECT_TRUE(SafePrefs::GetBool("test", Defines::hadAlreadyPayStarterpack, false));
    // The button goes at once, with the map still open, not only on the next visit.
    EXPECT_FALSE(Side("Starterpack Button")->ActiveSelf());
    // Obtained for good: the next visit of the map has no starter-pack button either.
    Map();
    EXPECT_FALSE(Side("Starterpack Button")->ActiveSelf());
}

TEST_F(ShopTest, AShopWithNothingToSellSaysTheStoreIsUnavailable) {
    // The build sells, but the platform is out of reach (no list), or lists nothing the shop sells.
    Sell(true);
    // Makes sure the first pass really meets an empty list.
    ASSERT_EQ(Iap().productListLength(), 0u);
    for (
        const char* products :
        {"",
         R"([{"id": 7, "googlePlayID": "product_vip_1", "usPrice": 2.99, "payload": [], "info": {"type": 2}}])"}) {
        SCOPED_TRACE(products);
        // The list is left untouched in the first pass. The second lists a membership alone, so
        // the store has a product but the shop has no cell for it.
        if (*products) List(products);
        Map();
        // Both passes expect the same tip, so the one from the first must not count for the
        // second.
        ForgetTip();
        UIShopPopupMap* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->Filled());
        // The shop still opens and counts as filled; it shows the notice in place of its cells.
        EXPECT_TRUE(shop->unavailable->ActiveSelf());
        EXPECT_TRUE(Told(ShopProducts::kUnavailable));
        for (const Handle<ShopItem>& item : shop->ShopItems)
            EXPECT_FALSE(item->gameObject()->ActiveInHierarchy()) << item->gameObject()->name;
        // With no cells to reveal, the button that shows more of them is hidden too.
        EXPECT_FALSE(shop->go->ActiveSelf());
    }
}

TEST_F(ShopTest, ABuildThatDoesNotSellShowsNoWayToBuy) {
    // The products are listed all the same, so it is the configuration, not an empty list, that
    // hides the buttons.
    Sell(false);
    List(kShelf);
    Map();
    for (const char* button : {"Shop Button", "Gift Button", "VIP Button"})
        EXPECT_FALSE(Side(button)->ActiveSelf()) << button;
    // The starter pack is there all the same: for videos.
    Tap(Side("Starterpack Button"));
    // The two variants have separate openers: the one for videos has its popup open and the one
    // for money does not.
    EXPECT_NE(Opened<StarterpackPopup>("StarterpackPopupVideo"), nullptr);
    EXPECT_EQ(Opened<StarterpackPopup>("StarterpackPopup"), nullptr);
    // Selling comes with a configuration change while the map is up.
    Sell(true);
    // The map is not opened again and no frame runs in between, so the buttons must follow the
    // configuration change itself.
    for (const char* button : {"Shop Button", "Gift Button", "VIP Button"})
        EXPECT_TRUE(Side(button)->ActiveSelf()) << button;
}

TEST_F(ShopTest, ABoughtMembershipMakesTheVipAtOnce) {
    Sell(true);
    List(R"([{"id": 7, "name": "vip", "googlePlayID": "product_vip_1", "usPrice": 3.49, "order": 1,
              "payload": [{"type": "VIP", "days": 7}], "info": {"type": 2}}])");
    // The popup's texts with their price in them.
    LString::Load_PellowText();
    Map();
    ASSERT_FALSE(VIPManager::IsVip());
    Tap(Side("VIP Button"));
    VIPPopup* vip = Opened<VIPPopup>("VIPPopup");
    ASSERT_NE(vip, nullptr);
    // Looks for the price anywhere in the text. It is written here without the space that the
    // shop's cells put after the dollar sign.
    EXPECT_NE(vip->longText->text.find("$3.49"), std::string::npos) << vip->longText->text;
    // The refusal comes first, since after a success there would be nothing left to buy. The popup
    // has to stay open for the second tap on the same button.
    payAnswer = Status(false);
    Tap(vip->trialBtn.Get());
    EXPECT_FALSE(VIPManager::IsVip());
    EXPECT_TRUE(Told(LString::Purchase_Fail));
    payAnswer = Status(true);
    Tap(vip->trialBtn.Get());
    EXPECT_TRUE(VIPManager::IsVip());
    // The map's button disappears without a new visit.
    EXPECT_FALSE(Side("VIP Button")->ActiveSelf());
    EXPECT_EQ(orders, 2);
}

TEST_F(ShopTest, AFailedRestoreCanBeTriedAgainAndASuccessfulOneRemovesAds) {
    Sell(true);
    List(kShelf);
    Map();
    UIShopPopupMap* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The restore button is reached by way of `go`.
    Tap(shop->go.Get());
    ASSERT_TRUE(shop->ResumeButton->ActiveInHierarchy());
    restoreAnswer = Status(false);
    Tap(shop->ResumeButton.Get());
    EXPECT_TRUE(Told(LString::RESTORE_NONE));
    EXPECT_FALSE(Iap().isADRemoved);
    // After a failure the button has to stay usable, because the second try goes through it.
    ASSERT_TRUE(shop->ResumeButton->ActiveInHierarchy());
    restoreAnswer = Status(true);
    Tap(shop->ResumeButton.Get());
    EXPECT_EQ(restores, 2);
    EXPECT_TRUE(Told(LString::RESUME_PURCHASES));
    // The purchase module's flag changes at once and the stored value is written too, so the
    // purchase holds after a restart.
    EXPECT_TRUE(Iap().isADRemoved);
    EXPECT_TRUE(PlayerPrefsAES::GetBool(IAPModule::IS_REMOVE_AD, false));
    EXPECT_FALSE(shop->ResumeButton->ActiveSelf());
    // The remove-ads offer stays in sight, but greyed and without effect, so it cannot be bought a
    // second time.
    EXPECT_FALSE(shop->remove->remove->GetComponent<Button>()->interactable);
    EXPECT_TRUE(shop->remove->remove->GetComponent<Image>()->greyed);
}

TEST_F(ShopTest, FiveVideosEarnTheStarterPackOnce) {
    // Without a call to Sell the configuration keeps purchases off, so the map's button leads to
    // the video variant of the pack.
    Map();
    Tap(Side("Starterpack Button"));
    StarterpackPopup* pack = Opened<StarterpackPopup>("StarterpackPopupVideo");
    ASSERT_NE(pack, nullptr);
    // The tip tells how many videos are still to be watched: 5 at the start and 1 after four of
    // them.
    EXPECT_EQ(pack->timesTip->text, LocalizedUtil::t(LString::StartPack_Times_Tip, 5));
    const int coins = Coins();
    for (int video = 1; video <= 4; ++video) {
        // FinishVideo fails when no video was shown, and it clears the recorded calls, so each
        // pass proves that its own press started one.
        pack->buyBtn->GetComponent<Button>()->Press();
        ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    }
    EXPECT_EQ(pack->timesTip->text, LocalizedUtil::t(LString::StartPack_Times_Tip, 1));
    // The first four videos pay nothing by themselves; the goods come with the fifth.
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(SafePrefs::GetBool("test", Defines::hadAlreadyPayStarterpack, false));
    pack->buyBtn->GetComponent<Button>()->Press();
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_EQ(Coins() - coins, 100);
    EXPECT_TRUE(SafePrefs::GetBool("test", Defines::hadAlreadyPayStarterpack, false));
    // The count of videos watched is kept in GameData and ends at the five the pack asks for.
    EXPECT_EQ(GameData::Ins()->StartPackNum(), 5);
    EXPECT_FALSE(Side("Starterpack Button")->ActiveSelf());
}

// A player short of coins in the play scene is sent to the shop: by the lose popup's continue and by
// the booster popup's pack.
TEST_F(ShopTest, ThePlaySceneSendsAPlayerShortOfCoinsToTheShop) {
    Sell(true);
    List(kShelf);
    // The play scene needs its level loaded before it starts.
    LevelLoader::instance()->level = 1;
    LevelLoader::instance()->LoadLevel(false);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Play"));
    // The board accepts no move until it waits for a swap, so the popups are opened only after
    // that.
    ASSERT_TRUE(clock.RunUntil(
        [] { return Board::Ins() && Board::Ins()->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    // With no coins, both prices set below, 100 to go on and 45 for the booster, are out of reach,
    // whatever the game's own configuration says.
    GameData::Ins()->SavePlayerCoin(0);
    Configure::instance()->keepPlayingCost = 100;
    Configure::instance()->singleBreakerCost1 = 45;
    // Looks the shop up at each call and gives null until it is open, so the same lambda serves
    // before and after.
    auto shop = [this]() -> UIShopPopupMap* {
        GameObject* o = world().Find("Popups/ShopPopup");
        PopupOpener* opener = o ? o->GetComponent<PopupOpener>() : nullptr;
        return opener && opener->insPopup ? opener->insPopup->GetComponent<UIShopPopupMap>() : nullptr;
    };

    GameObject* lose = world().Find("Popups/LosePopup")->GetComponent<PopupOpener>()->OpenPopup(true, true);
    ASSERT_NE(lose, nullptr);
    Frames(1);
    // Going on costs 100 and the player has 0, so the button leads to the shop instead of back to
    // the level.
    lose->GetComponent<UILosePopup>()->keepButton->Press();
    Frames(2);
    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(Cell(shop(), "Gold 1")->gameObject()->ActiveSelf());

    // Tells the booster popup which booster it sells, so it is set before the popup is created.
    GameData::Ins()->NowBoosterType = BOOSTER_TYPE::SINGLE_BREAKER;
    GameObject* booster = Templates::Instantiate("Prefabs/PlayScene/UIBoosterPopup",
                                                 PopupOpener::FindSceneCanvas()->gameObject());
    ASSERT_NE(booster, nullptr);
    Frames(1);
    UIBoosterPopup* buy = booster->GetComponent<UIBoosterPopup>();
    buy->BuyButtonClick(1);
    Frames(2);
    // Checked through the booster popup's own opener, because the shop opened from the lose popup
    // was never closed and would satisfy the lambda.
    ASSERT_TRUE(buy->shopPopup && buy->shopPopup->insPopup);
    EXPECT_NE(buy->shopPopup->insPopup->GetComponent<UIShopPopupMap>(), nullptr);
    // Neither attempt may charge the player: the balance stays at 0 and does not go negative.
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
}

} // namespace
