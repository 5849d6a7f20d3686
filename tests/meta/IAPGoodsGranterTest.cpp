/*
 * Checks how purchased goods become player state: coins, breakers, removed ads, VIP time and the
 * starter-pack flag. Goods travel as a JSON array through the purchase module to the granter,
 * which serves as the module's goods handler, and the tests read the outcome back from GameData,
 * the stored preferences and the ads and VIP classes. The handler exists only while the granter's
 * object lives, so most tests call Start() first. Goods of orders paid earlier wait in a stored
 * list until a granter appears.
 */
#include "MetaFixture.hpp"

#include "client/AdsModule.hpp"
#include "client/IAPModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "foundations/SafePrefs.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/IAPGoodsGranter.hpp"
#include "meta/VIPManager.hpp"

#include <gtest/gtest.h>

#include <array>

namespace cw::test {
namespace {

class IAPGoodsGranterTest : public MetaFixture {
protected:
    // Called by the tests and not by the constructor, because some tests start the game several
    // times and one needs it running without a granter.
    void Start() {
        MakeCanvas();
        StartGame(10);
        GameObject::Create("IAPGoodsGranter")->AddComponent<IAPGoodsGranter>();
        Frames(1);
    }
    static IAPModule& Iap() { return *Client::Ins()->IAP; }
    // The order is single, row, column, rainbow, and the breakers arrays in the case table follow
    // it.
    static std::array<int, 4> Breakers() {
        const GameData& d = *GameData::Ins();
        return {d.GetItemAmount(RewardType::SingleBreaker), d.GetItemAmount(RewardType::RowBreaker),
                d.GetItemAmount(RewardType::ColumnBreaker), d.GetItemAmount(RewardType::RainbowBreaker)};
    }
    // Searches from all roots, so it does not depend on where the popup was attached. Roots
    // already destroyed can still be in the list and are skipped.
    GetItemPopup* Popup() {
        for (const auto& root : world().Roots())
            if (auto* popup = root->IsDestroyed() ? nullptr : root->GetComponentInChildren<GetItemPopup>())
                return popup;
        return nullptr;
    }
    // Counts refusals by level and message prefix, so rewording that log line in the granter
    // breaks the rejected column of the table.
    int Errors() const {
        int n = 0;
        for (const auto& e : log.Entries())
            n += e.level == LogLevel::Error && e.message.starts_with("[IAPGoodsGranter] goods not credited");
        return n;
    }
};

// One row of the table: the goods, then the whole state expected afterwards for a player who
// starts with nothing. The rejected field is the number of entries that must be refused.
struct GoodsCase {
    const char* name;
    const char* goods;
    int coins;
    std::array<int, 4> breakers;
    bool removeAds;
    bool vip;
    bool starterPack;
    int rejected;
};

class GrantCases : public IAPGoodsGranterTest, public ::testing::WithParamInterface<GoodsCase> {};

TEST_P(GrantCases, EachKindIsCreditedAndBadEntriesAreNot) {
    const GoodsCase& c = GetParam();
    Start();
    ASSERT_TRUE(Iap().HasGoodsHandler());
    // Through the purchase module, as a paid order's goods arrive.
    ASSERT_TRUE(Iap().GrantPurchase(JArray::OptParse(c.goods)));
    Frames(2);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), c.coins);
    EXPECT_EQ(Breakers(), c.breakers);
    // Ad removal is kept in three places that must agree: the module's flag, the saved preference
    // and the ads module.
    EXPECT_EQ(Iap().isADRemoved, c.removeAds);
    EXPECT_EQ(PlayerPrefsAES::GetBool(IAPModule::IS_REMOVE_AD, false), c.removeAds);
    EXPECT_EQ(Client::Ins()->Ads->IsRemoveAds, c.removeAds);
    EXPECT_EQ(VIPManager::IsVip(), c.vip);
    // The 30 days are fixed here, so a row that expects VIP has to grant exactly 30. Without VIP
    // no end time may be stored.
    EXPECT_EQ(SafePrefs::GetLong("test", IAPGoodsGranter::VIP_END_TIME, 0), c.vip ? kNoon + 30 * 86400 : 0);
    EXPECT_EQ(SafePrefs::GetBool("test", IAPGoodsGranter::hadAlreadyPayStarterpack, false), c.starterPack);
    EXPECT_EQ(Errors(), c.rejected);
    // The player sees the items in the reward popup.
    const bool items = c.coins > 0 || c.breakers != std::array<int, 4>{};
    EXPECT_EQ(Popup() != nullptr, items);
}

// A bare number is a coin amount, so [100, 20] gives 120. The 14 entries of BadEntries are all
// refused, among them zero, negative, fractional and oversized numbers, a number given as text, an
// unknown item or type, and VIP days out of range. GoodNextToBad shows that entries are judged one
// by one: 50 and 25 are credited as 75, although the entry between them is refused for its text
// itemId.
INSTANTIATE_TEST_SUITE_P(
    Goods, GrantCases,
    ::testing::Values(
        GoodsCase{"CoinAmounts", "[100, 20]", 120, {}, false, false, false, 0},
        GoodsCase{"RewardEntries",
                  R"([{"itemId":8,"amount":600},{"itemId":1,"amount":3}])",
                  600,
                  {0, 3, 0, 0},
                  false,
                  false,
                  false,
                  0},
        GoodsCase{"StarterPack",
                  R"([{"itemId":8,"amount":100},{"itemId":0,"amount":2},{"itemId":1,"amount":2},)"
                  R"({"itemId":2,"amount":2},{"itemId":3,"amount":2},{"type":"StarterPack"}])",
                  100,
                  {2, 2, 2, 2},
                  false,
                  false,
                  true,
                  0},
        GoodsCase{"RemoveAds", R"([{"type":"RemoveAds"}])", 0, {}, true, false, false, 0},
        GoodsCase{"Vip", R"([{"type":"VIP","days":30}])", 0, {}, false, true, false, 0},
        GoodsCase{"BadEntries",
                  R"([-5, 0, 1.5, "100", 2000000, {"itemId":99,"amount":1}, {"itemId":1,"amount":-2},)"
                  R"({"itemId":1,"amount":"3"}, {"itemId":1}, {"type":"Gold"}, {"type":"VIP","days":0},)"
                  R"({"type":"VIP","days":99999}, null, [8, 100]])",
                  0,
                  {},
                  false,
                  false,
                  false,
                  14},
        GoodsCase{"GoodNextToBad",
                  R"([{"itemId":8,"amount":50}, {"itemId":"8","amount":50}, 25])",
                  75,
                  {},
                  false,
                  false,
                  false,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IAPGoodsGranterTest, PaidVipTimeAddsUpAndHoldsAtTheNextStartUntilItEnds) {
    Start();
    Iap().GrantPurchase(JArray::OptParse(R"([{"type":"VIP","days":30}])"));
    Iap().GrantPurchase(JArray::OptParse(R"([{"type":"VIP","days":1}])"));
    // The second purchase extends the stored end time by a day; counted from now, it would have
    // left less than the first one gave.
    EXPECT_EQ(SafePrefs::GetLong("test", IAPGoodsGranter::VIP_END_TIME, 0), kNoon + 31 * 86400);

    for (int64_t day : {30, 32}) {
        // Destroying the world and calling Start() again stands for a new run, where VIP can come
        // only from the stored end time. Day 30 lies before the end at day 31, and day 32 after
        // it.
        world().DestroyAll();
        Frames(1);
        WallClock::SetFixed(kNoon + day * 86400);
        Start();
        EXPECT_EQ(VIPManager::IsVip(), day < 31) << "day " << day;
    }
}

TEST_F(IAPGoodsGranterTest, ARestoreGivesBackRemoveAdsAndThePackButNoItemsAgain) {
    Start();
    bool restored = false;
    // The second of the three host callbacks answers restores. The first serves purchases and the
    // third subscription queries; this test needs neither.
    Iap().SetHostStore(
        nullptr, [](const JObject&, NativeCallback cb) { cb(JObject::OptParse(R"({"Status":true})")); },
        nullptr);
    // A remove-ads product whose goods also name coins: those are not given twice.
    StrataPayOrder order = *StrataPayOrder::FromJson(
        JToken::Parse(
            R"({"id":4,"payload":[{"type":"RemoveAds"},{"type":"StarterPack"},500],"info":{"type":1}})"),
        false);
    IAPProduct product(Iap(), order, "desktop");
    product.Restore([&restored](const std::optional<JArray>& goods) { restored = goods.has_value(); });
    EXPECT_TRUE(restored);
    EXPECT_TRUE(Iap().isADRemoved);
    EXPECT_TRUE(Client::Ins()->Ads->IsRemoveAds);
    EXPECT_TRUE(SafePrefs::GetBool("test", IAPGoodsGranter::hadAlreadyPayStarterpack, false));
    // The 500 in the payload was named but not credited.
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
}

TEST_F(IAPGoodsGranterTest, AnActiveSubscriptionMakesThePlayerAVipOnceTheProductsAreListed) {
    // The host's answers in turn are an active subscription, an inactive one and no answer at all.
    // The empty string is turned into nullopt in the callback below.
    for (const char* answer :
         {R"({"Status":true,"IsAvailable":true})", R"({"Status":true,"IsAvailable":false})", ""}) {
        SCOPED_TRACE(answer);
        Start();
        int asked = 0;
        Iap().SetHostStore(nullptr, nullptr, [answer, &asked](const JObject&, NativeCallback cb) {
            ++asked;
            cb(*answer ? std::optional<JObject>(JObject::OptParse(answer)) : std::nullopt);
        });
        Frames(2);
        EXPECT_EQ(asked, 0); // nothing listed yet
        // Only the first product is a subscription. One request after two frames shows that the
        // other product is not asked about and that the question is not repeated.
        for (const char* item :
             {R"({"id":5,"payload":[],"info":{"type":2}})", R"({"id":1,"payload":[1],"info":{}})"})
            Iap().Products.try_emplace(JToken::Parse(item)["id"].AsInt(), Iap(),
                                       *StrataPayOrder::FromJson(JToken::Parse(item), false), "desktop");
        Frames(2);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(VIPManager::IsVip(), std::string(answer).find("\"IsAvailable\":true") != std::string::npos);
        EXPECT_EQ(Iap().Find(5)->IsAvailable, VIPManager::IsVip());
        // The next pass calls Start() again and needs an empty world for it.
        world().DestroyAll();
        Frames(1);
    }
}

TEST_F(IAPGoodsGranterTest, AnOfflineOrderIsCreditedOnlyWhenTheHostSaysItWasPaid) {
    Start();
    StrataPayOrder order = *StrataPayOrder::FromJson(
        JToken::Parse(R"({"id":9,"payload":[{"itemId":8,"amount":50}],"info":{"type":0}})"), true);
    IAPProduct product(Iap(), order, "desktop");
    // The same order is tried three times: refused, unanswered, paid. Only the last may yield
    // goods, so the final balance is 50.
    for (const char* status : {R"({"Status":false})", "", R"({"Status":true})"}) {
        SCOPED_TRACE(status);
        Iap().SetHostStore(
            [status](const JObject&, NativeCallback cb) {
                cb(*status ? std::optional<JObject>(JObject::OptParse(status)) : std::nullopt);
            },
            nullptr, nullptr);
        // The outer optional tells whether the callback ran at all, the inner one whether it
        // brought goods. A refusal must still call back.
        std::optional<std::optional<JArray>> result;
        product.Consumable([&result](const std::optional<JArray>& goods) { result = goods; }, false);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->has_value(), std::string(status) == R"({"Status":true})");
    }
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 50);
}

TEST_F(IAPGoodsGranterTest, GoodsKeptByAnEarlierRunAreCreditedOnceWhenTheGranterArrives) {
    // Written before StartGame(), so that the module finds the record when it starts. A count of 2
    // means the payload is owed twice: 2 x 100 = 200 coins.
    PlayerPrefsAES::SetString(IAPModule::PAID_ORDERS,
                              R"([{"orderId":"o1","payload":[{"itemId":8,"amount":100}],"count":2}])");
    MakeCanvas();
    StartGame(10);
    EXPECT_FALSE(Client::Ins()->IAP->HasGoodsHandler());
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
    GameObject::Create("IAPGoodsGranter")->AddComponent<IAPGoodsGranter>();
    Frames(1);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 200);
    // Crediting empties the stored list, which keeps the second granter below from paying the same
    // goods again.
    EXPECT_EQ(PlayerPrefsAES::GetString(IAPModule::PAID_ORDERS), "[]");

    // Gone with its object, it no longer grants; the next one grants nothing twice.
    world().Destroy(world().Find("IAPGoodsGranter"));
    Frames(1);
    EXPECT_FALSE(Client::Ins()->IAP->HasGoodsHandler());
    GameObject::Create("IAPGoodsGranter")->AddComponent<IAPGoodsGranter>();
    Frames(1);
    EXPECT_TRUE(Client::Ins()->IAP->HasGoodsHandler());
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 200);
}

} // namespace
} // namespace cw::test
