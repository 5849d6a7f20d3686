/*
 * Plays a whole coin purchase in the running game, from the splash scene to the saved coin count.
 * Taps go through the input system, the desktop host's store dialog is answered by pressing its
 * buttons, and the platform server runs inside the test. The product list, the scene and the popup
 * each need time to appear, so every stage waits for its own condition before the next one starts.
 */
#include "../progress/GameFixture.hpp"

#include "PlatformServer.hpp"

#include "client/HttpManager.hpp"
#include "client/IAPModule.hpp"
#include "host/desktop/DesktopHost.hpp"
#include "host/desktop/StoreOverlay.hpp"
#include "meta/ShopItem.hpp"
#include "meta/UIShopPopupMap.hpp"
#include "progress/MapScene.hpp"
#include "ui/Popup.hpp"

#include "engine/net/WebRequest.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <string>

namespace cw::test {
namespace {

// The platform sells a product that a shop cell names by its store id.
constexpr const char* kProducts[] = {
    R"({"id": 21, "name": "buy_gold_001", "googlePlayID": "buy_gold_001", "usPrice": 0.99, "cnPrice": 6,
        "order": 1, "payload": [{"itemId": 8, "amount": 120}], "info": {"type": 0}})",
};

// The whole game against the reference platform, as a player buys: the map's shop button, a cell's
// price, the desktop host's store dialog, and the provider's payment notice to the platform.
class ShopPurchaseTest : public GameFixture {
protected:
    // The base class supplies `folder`, so it exists when the server is built on it. The products
    // are replaced before the server starts, so the first product list the game asks for already
    // holds this one alone.
    ShopPurchaseTest() : server(folder / "platform") {
        server.Store().Exec("DELETE FROM products");
        for (const char* product : kProducts) {
            const JObject p = JObject::OptParse(product);
            // The id is stored as a 64-bit integer beside the whole record as JSON text.
            server.Store().Exec("INSERT INTO products (id, record) VALUES (?, ?)",
                                {static_cast<std::int64_t>(p["id"].OptInt(0)), p.ToString()});
        }
        server.Start();
        auto desktop =
            std::make_shared<DesktopHost>([](const std::string&) { return true; }, folder / "device_id");
        JObject config;
        // Both addresses lead to the same local server.
        config["StrataURL"] = server.Address();
        config["PellowURL"] = server.Address();
        config["SupportIAP"] = true;
        desktop->SetConfig(config);
        // The host must be in place before a scene loads, because the game gets its addresses and
        // its store from it.
        NativeModule::SetHost(desktop);
    }
    // The game objects go first, with one frame to finish, while the host and the server are still
    // there for them.
    ~ShopPurchaseTest() override {
        world().DestroyAll();
        Frames(1);
        NativeModule::SetHost(nullptr);
        server.Stop();
    }

    // Runs at most 500 frames and pauses briefly for network activity after each, so real replies
    // get time to arrive. The last check catches a condition that the final frame made true.
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            Frames(1);
            WebRequest::WaitForActivity(5);
        }
        return done();
    }
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->name;
        // The tap lands on the object's place on the screen instead of calling the button, so
        // something lying on top would get in its way.
        input.Tap(ScreenCenterOf(o));
        Frames(2);
    }
    // Presses `choice` in the store dialog once it is up.
    void Store(const char* choice) {
        // The dialog is not there right after the tap on the price, so frames run until it opens.
        ASSERT_TRUE(Pump([] { return StoreOverlay::Current() != nullptr; }));
        GameObject* button = StoreOverlay::Current()->gameObject()->Find(std::string("Card/") + choice);
        ASSERT_NE(button, nullptr);
        button->GetComponent<Button>()->Press();
    }
    static ShopItem* Cell(UIShopPopupMap& shop, const std::string& name) {
        // Empty handles are skipped, and a name that no cell has gives null.
        for (const Handle<ShopItem>& item : shop.ShopItems)
            if (item && item->gameObject()->name == name) return item.Get();
        return nullptr;
    }
    // Reads the saved value and not the one in GameData, which shows that the coins were also
    // written to storage.
    static int StoredCoins() { return SafePrefs::GetInt("test", RewardTypeName(RewardType::PlayCoin), 0); }

    platform::PlatformServer server;
};

TEST_F(ShopPurchaseTest, ATapOnACoinPackEndsInCoinsCreditedOnce) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    // Buying needs a goods handler and a product list, and the start-up requests should be
    // finished. A missing HttpManager counts as having nothing queued.
    ASSERT_TRUE(Pump([] {
        return Client::IsInited() && Client::Ins()->IAP->HasGoodsHandler() &&
               Client::Ins()->IAP->productListLength() > 0 &&
               (!HttpManager::Ins() || HttpManager::Ins()->QueuedCount() == 0);
    }));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Map"));
    Frames(2);
    // The daily reward may open by itself and cover the shop button. Moving the clock on by 0.6
    // lets its closing run out before the tap.
    if (PopupOpener* daily = MapScene::Ins()->dailyRewardPopup.Get(); daily && daily->insPopup) {
        daily->insPopup->GetComponent<Popup>()->Close();
        clock.Advance(0.6);
    }
    Tap(MapScene::Ins()->shopBtn.Get());
    PopupOpener* opener = MapScene::Ins()->shopPopup.Get();
    ASSERT_TRUE(opener && opener->insPopup);
    UIShopPopupMap* shop = opener->insPopup->GetComponent<UIShopPopupMap>();
    ASSERT_TRUE(Pump([shop] { return shop->Filled(); }));
    ShopItem* pack = Cell(*shop, "Gold 1");
    ASSERT_TRUE(pack->gameObject()->ActiveSelf());
    // The text is made from the record's usPrice of 0.99, so it also shows that the cell was
    // matched to the platform's product.
    EXPECT_EQ(pack->price->text, "$ 0.99");

    // The player declines first: nothing; then pays.
    Tap(pack->buyBtn.Get());
    Store("Cancel");
    // Buying ends after a cancel as well, which is what lets the same cell be tapped again.
    ASSERT_TRUE(Pump([pack] { return !pack->Buying(); }));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
    Tap(pack->buyBtn.Get());
    Store("Pay");
    ASSERT_TRUE(Pump([pack] { return !pack->Buying(); }));
    // The amount comes from the product's payload at the platform. 240 would mean that the
    // purchase was credited twice.
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 120);
    EXPECT_EQ(StoredCoins(), 120);
    // Nothing is left at the platform to credit a second time.
    bool looked = false;
    // The flag is set just when the finished look-up carries no goods. If an order were left over,
    // the wait would run out and the test would fail.
    Client::Ins()->IAP->QueryResults([](const JArray&) {},
                                     [&looked](const JArray& goods) { looked = goods.Count() == 0; });
    ASSERT_TRUE(Pump([&looked] { return looked; }));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 120);
}

} // namespace
} // namespace cw::test
