/*
 * Runs in-app purchases between an IAPModule and a local platform server, with a scripted host
 * store in between, and counts the goods that come out. A purchase hands an order to the host
 * store, the payment is reported to the platform, and the host's answer goes back through the kept
 * callback. Tests that drop this callback play a game that ended too early, and find the paid
 * order later through QueryResults or Ready. The platform's order table and the default
 * KeyValueStore outlive a single IAPModule, so making another module plays a restart.
 */
#include "OnlineFixture.hpp"
#include "ServerCrypto.hpp"

#include "client/IAPModule.hpp"
#include "client/StrataPayOrder.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>

namespace cw::test {
namespace {

// A host store as a test plays it: it keeps each call's order and answer, and pays an order by
// sending the payment provider's signed report to the platform, as a real provider would.
struct TestStore {
    std::optional<JObject> lastOrder;
    // Callback of the purchase in progress. Null means that the host has not been asked yet or has
    // already answered, and the tests wait on exactly that.
    NativeCallback pending;
    // Empty by default, which a restore receives as no answer at all, not as a false status.
    std::optional<JObject> restoreAnswer;
    int restoreCalls = 0;

    // The callbacks capture this object, so it must outlive the module. The fixture holds it as a
    // member while the modules are locals of the test bodies, which end first.
    void Attach(IAPModule& iap) {
        iap.SetHostStore(
            [this](const JObject& order, NativeCallback cb) {
                // A clone keeps the recorded order independent of the object the module passed in.
                lastOrder = order.Clone().AsObject();
                pending = std::move(cb);
            },
            [this](const JObject&, NativeCallback cb) {
                ++restoreCalls;
                // A restore is answered inside the call itself, unlike a purchase, so a restore
                // test can read its result without running frames.
                cb(restoreAnswer);
            },
            [](const JObject&, NativeCallback cb) { cb(std::nullopt); });
    }
    void Answer(std::optional<JObject> answer) {
        // The callback is taken out before it runs. If it started another purchase, the new
        // callback would land in `pending` and not be wiped afterwards. The explicit null avoids
        // relying on what a move leaves behind.
        NativeCallback cb = std::move(pending);
        pending = nullptr;
        cb(answer);
    }
};

JObject Status(bool ok) {
    JObject o;
    o["Status"] = ok;
    return o;
}

class PurchaseTest : public OnlineTest {
protected:
    // The account must be the one the tests use as `uid` in their own requests and rows, since
    // paid orders are looked up for that user.
    PurchaseTest() {
        StrataCenter* center = Center(platform->Address());
        center->Init(config);
        center->SetAccount("player-1", "Ann");
        app->Step(0.02);
    }

    // Plays one launch of the game: a new module on the same store and platform. It returns after
    // the product list callback has run, because Find has nothing to find before that.
    std::unique_ptr<IAPModule> Start() {
        auto iap = std::make_unique<IAPModule>();
        store.Attach(*iap);
        bool listed = false;
        iap->UpdateProducts([&listed] { listed = true; });
        EXPECT_TRUE(Pump([&listed] { return listed; }));
        return iap;
    }
    // The provider tells the platform that the order was paid.
    void ProviderPays(const std::string& orderId, int count = 1) {
        httplib::Client http("127.0.0.1", PlatformPort());
        // The signed text is the order id, a bar and the count, such as "<orderId>|1" for one
        // item. The count is part of the signature but is not posted.
        const std::string sign = platform::ServerCrypto::HmacSha256Hex(platform->MerchantKey(),
                                                                       orderId + "|" + std::to_string(count));
        auto res = http.Post("/pay/notify", httplib::Params{{"orderId", orderId}, {"sign", sign}});
        ASSERT_TRUE(res && res->status == 200);
    }
    // Coins in a list of goods.
    static int Coins(const JArray& goods) {
        int coins = 0;
        for (const JToken& g : goods)
            if (g["itemId"].OptInt(0) == 8) coins += g["amount"].OptInt(0);
        return coins;
    }
    // Buys product `id`; the host answers `answer` after the provider paid when `pay`.
    std::optional<std::optional<JArray>> Buy(IAPModule& iap, int id, bool pay,
                                             std::optional<JObject> answer) {
        IAPProduct* product = iap.Find(id);
        EXPECT_NE(product, nullptr);
        if (!product) return std::nullopt;
        // Two levels of optional keep two cases apart: an empty outer value means the callback
        // never ran, an empty inner one means it ran without goods. Assigning `goods` fills the
        // outer level even when `goods` itself is empty.
        std::optional<std::optional<JArray>> result;
        product->Consumable([&result](const std::optional<JArray>& goods) { result = goods; }, true);
        // The order reaches the host some frames after Consumable, so frames run until the store
        // has recorded the call.
        EXPECT_TRUE(Pump([this] { return store.pending != nullptr; }));
        if (!store.pending) return std::nullopt;
        // The payment is reported before the host answers, so the platform already holds the order
        // as paid when the module goes on.
        if (pay) ProviderPays(store.lastOrder->operator[]("orderId").OptString());
        store.Answer(std::move(answer));
        // A timeout is not reported here. It leaves the outer optional empty, and the caller's
        // assertion on the result catches it.
        Pump([&result] { return result.has_value(); });
        return result;
    }

    TestStore store;
};

TEST_F(PurchaseTest, AProductListSortsByOrderAndShowsPrices) {
    auto iap = Start();
    const auto list = iap->GetProductList();
    ASSERT_EQ(list.size(), 5u);
    // Comparing neighbours is enough to prove the whole order, and equal indexes are allowed.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i - 1]->OrderIndex, list[i]->OrderIndex);
    EXPECT_EQ(iap->Find(1)->LocalPrice(), "$0.99");
    EXPECT_EQ(iap->Find(4)->Type, IAPProductType::NonConsumable);
    EXPECT_EQ(iap->Find(3)->StoreID, "product_gift_new");
}

TEST_F(PurchaseTest, APaidPurchaseGivesThePlatformsGoodsOnce) {
    auto iap = Start();
    const auto result = Buy(*iap, 1, true, Status(true));
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(Coins(**result), 100);
    EXPECT_EQ(store.lastOrder->operator[]("count").OptInt(0), 1);
    EXPECT_FALSE(store.lastOrder->operator[]("orderId").OptString().empty());

    // Nothing is left to grant again.
    std::optional<JArray> again;
    // A purchase that was granted but not confirmed to the platform would show up in this look-up
    // as a second grant.
    iap->QueryResults([&again](const JArray& goods) { again = goods; });
    ASSERT_TRUE(Pump([&again] { return again.has_value(); }));
    EXPECT_EQ(again->Count(), 0u);
}

TEST_F(PurchaseTest, CancelledOrFailedPaymentsGiveNothing) {
    auto iap = Start();
    // Covers a host that says no and a host that gives no answer. Both rounds leave an unpaid
    // order behind, and the look-up after the loop shows that neither yields goods.
    for (const std::optional<JObject>& answer :
         {std::optional<JObject>(Status(false)), std::optional<JObject>()}) {
        const auto result = Buy(*iap, 2, false, answer);
        ASSERT_TRUE(result);
        EXPECT_FALSE(*result);
    }
    std::optional<JArray> later;
    iap->QueryResults([&later](const JArray& goods) { later = goods; });
    ASSERT_TRUE(Pump([&later] { return later.has_value(); }));
    EXPECT_EQ(later->Count(), 0u);
}

TEST_F(PurchaseTest, AKillAfterPayingGrantsTheGoodsAtTheNextStartOnce) {
    {
        auto iap = Start();
        IAPProduct* product = iap->Find(2);
        product->Consumable([](const std::optional<JArray>&) { FAIL() << "the game was killed"; }, true);
        ASSERT_TRUE(Pump([this] { return store.pending != nullptr; }));
        ProviderPays(store.lastOrder->operator[]("orderId").OptString());
        // Dropping the callback unanswered leaves the order paid at the platform and not granted
        // in the game.
        store.pending = nullptr; // killed before the host's answer came back
    }
    int granted = 0;
    // Each run starts a module without a goods handler and then one with it. The first must not
    // use up the goods while nobody can take them, and the second run must not grant them again.
    for (int run = 0; run < 2; ++run) {
        // The paid orders are looked up before anyone can grant them, then kept for the next run.
        {
            auto iap = Start();
            iap->Ready();
            // The condition is never true, so frames run for the full time and any reply can
            // arrive.
            Pump([] { return false; }, 0.5);
        }
        auto iap = Start();
        // The handler is set before Ready, so it is in place for whatever Ready delivers.
        iap->SetGoodsHandler([&granted](const JArray& goods) { granted += Coins(goods); });
        iap->Ready();
        Pump([] { return false; }, 0.5);
    }
    // Product 2 is worth 600 coins: 0 would mean the paid order was lost, 1200 that both runs
    // granted it.
    EXPECT_EQ(granted, 600);
}

TEST_F(PurchaseTest, ARestoreGivesGoodsOnlyWhenTheHostSaysSoAndCanBeRetried) {
    auto iap = Start();
    IAPProduct* removeAds = iap->Find(4);
    std::optional<std::optional<JArray>> result;
    // Clears the last answer first, so a restore that calls nothing back cannot pass with an old
    // result.
    auto restore = [&] {
        result.reset();
        removeAds->Restore([&result](const std::optional<JArray>& goods) { result = goods; });
        return result;
    };
    store.restoreAnswer = Status(false);
    ASSERT_TRUE(restore());
    EXPECT_FALSE(*result);
    store.restoreAnswer = std::nullopt;
    ASSERT_TRUE(restore());
    EXPECT_FALSE(*result);
    store.restoreAnswer = Status(true);
    ASSERT_TRUE(restore());
    EXPECT_TRUE(*result);
    EXPECT_EQ(store.restoreCalls, 3);

    // Consumables have nothing to restore.
    iap->Find(1)->Restore([](const std::optional<JArray>&) { FAIL(); });
    // The count stays at 3, so the module turned the consumable away before asking the host.
    EXPECT_EQ(store.restoreCalls, 3);
}

TEST_F(PurchaseTest, OfflineOrdersPayThroughTheHostAloneAndAFalseStatusGivesNothing) {
    const JToken item =
        JToken::Parse(R"({"id":9,"name":"coins","payload":[{"itemId":8,"amount":50}],"info":{}})");
    const auto order = StrataPayOrder::FromJson(item, true);
    ASSERT_TRUE(order);
    for (bool ok : {true, false}) {
        std::optional<std::optional<JObject>> result;
        int hostCalls = 0;
        order->StartPay(
            1, JObject(),
            [&](const JObject& sent, NativeCallback cb) {
                ++hostCalls;
                // No order was made at the platform, so there is no order id to send.
                EXPECT_FALSE(sent["orderId"].IsValid());
                cb(Status(ok));
            },
            [&result](const std::optional<JObject>& answer) { result = answer; });
        // Everything here answers within StartPay, so no frames are run. The outer optional says
        // that an answer came, the inner one whether the payment went through.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->has_value(), ok);
        EXPECT_EQ(hostCalls, 1);
    }
}

TEST_F(PurchaseTest, AReplyLostOnItsWayIsSentAgainAndGrantedOnce) {
    auto iap = Start();
    IAPProduct* product = iap->Find(2);
    product->Consumable([](const std::optional<JArray>&) {}, false);
    ASSERT_TRUE(Pump([this] { return store.pending != nullptr; }));
    ProviderPays(store.lastOrder->operator[]("orderId").OptString());
    store.pending = nullptr;

    // The platform answers a look-up whose reply never reaches the store (the game killed first).
    JObject caller;
    caller["appId"] = config.appId;
    caller["uid"] = "player-1";
    // An empty list confirms no order, so the platform keeps the order and sends it again. Leaving
    // the field out behaves differently, as AClientThatConfirmsNothingGetsEachPaidOrderOnce shows.
    caller["delivered"] = JArray();
    std::optional<std::size_t> lost;
    // Asks the platform directly and keeps just the number of orders. The module never sees this
    // reply, which is what makes it lost.
    StrataCenter::RequestAPI("Order.GetPayResult", caller,
                             [&lost](const auto&, const auto&, const JToken& ret) { lost = ret.Count(); });
    ASSERT_TRUE(Pump([&lost] { return lost.has_value(); }));
    ASSERT_EQ(*lost, 1u);

    int granted = 0;
    for (int run = 0; run < 3; ++run) {
        auto next = Start();
        next->SetGoodsHandler([&granted](const JArray& goods) { granted += Coins(goods); });
        bool done = false;
        // Goods may arrive through the handler or through this callback, so both add to one total.
        // The second callback marks the end of the look-up.
        next->QueryResults([&granted](const JArray& goods) { granted += Coins(goods); },
                           [&done](const JArray&) { done = true; });
        ASSERT_TRUE(Pump([&done] { return done; }));
    }
    EXPECT_EQ(granted, 600);
    // The order must also end as delivered at the platform, otherwise it would be sent again at a
    // later start.
    const auto rows = platform->Store().Query("SELECT status FROM orders");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(platform::PlatformStore::Text(rows[0][0]), "delivered");
}

TEST_F(PurchaseTest, MoreOrdersThanOneCallConfirmsAreEachGrantedOnceOverTheNextCalls) {
    // Writes the orders as already paid, without payment notices. The ids run from order-0 to
    // order-59 with paid times 0 to 59, and app and user must match the fixture's for the look-up
    // to find them.
    for (int i = 0; i < 60; ++i)
        platform->Store().Exec(
            "INSERT INTO orders (order_id, app_id, udid, uid, product_id, count, pay_type, status, "
            "created, paid) VALUES (?, 'app-7', 'device-1', 'player-1', 1, 1, '', 'paid', 0, ?)",
            {"order-" + std::to_string(i), std::int64_t{i}});
    auto iap = Start();
    int granted = 0;
    // Confirming is spread over several calls, so the totals are checked after the fourth: 60
    // orders of 100 coins make 6000, with 60 rows delivered.
    for (int call = 0; call < 4; ++call) {
        bool done = false;
        iap->QueryResults([&granted](const JArray& goods) { granted += Coins(goods); },
                          [&done](const JArray&) { done = true; });
        ASSERT_TRUE(Pump([&done] { return done; }));
    }
    EXPECT_EQ(granted, 60 * 100);
    EXPECT_EQ(platform->Store().Query("SELECT COUNT(*) FROM orders WHERE status = 'delivered'")[0][0],
              platform::PlatformStore::Value(std::int64_t{60}));
}

TEST_F(PurchaseTest, PaidOrdersTheStoreRefusesToKeepAreSentAgainAndGrantedOnce) {
    auto iap = Start();
    iap->Find(1)->Consumable([](const std::optional<JArray>&) {}, false);
    ASSERT_TRUE(Pump([this] { return store.pending != nullptr; }));
    ProviderPays(store.lastOrder->operator[]("orderId").OptString());
    int granted = 0;
    auto lookUp = [&] {
        bool done = false;
        iap->QueryResults([&granted](const JArray& goods) { granted += Coins(goods); },
                          [&done](const JArray&) { done = true; });
        return Pump([&done] { return done; });
    };
    // Another connection holds the store's write lock: nothing of the reply can be kept.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(KeyValueStore::Default().File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // module's own writes fail until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The look-up must still finish while nothing can be stored. Granting now would risk a second
    // grant, because the order could not be remembered.
    ASSERT_TRUE(lookUp());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[IAP] paid orders not stored"));
    // The first free look-up may grant the order, and the second shows that it is not granted
    // twice.
    for (int call = 0; call < 2; ++call)
        ASSERT_TRUE(lookUp());
    EXPECT_EQ(granted, 100);
}

TEST_F(PurchaseTest, AClientThatConfirmsNothingGetsEachPaidOrderOnce) {
    auto iap = Start();
    iap->Find(1)->Consumable([](const std::optional<JArray>&) {}, false);
    ASSERT_TRUE(Pump([this] { return store.pending != nullptr; }));
    ProviderPays(store.lastOrder->operator[]("orderId").OptString());
    JObject caller;
    caller["appId"] = config.appId;
    caller["uid"] = "player-1";
    // Number of orders in each reply. Without a "delivered" field the platform hands the paid
    // order over once, so the expected counts are 1 and then 0.
    std::vector<std::size_t> replies;
    for (int i = 0; i < 2; ++i) {
        StrataCenter::RequestAPI(
            "Order.GetPayResult", caller,
            [&replies](const auto&, const auto&, const JToken& ret) { replies.push_back(ret.Count()); });
        // Waits for each reply before the next request, so the two look-ups cannot overlap.
        ASSERT_TRUE(Pump([&replies, i] { return replies.size() == static_cast<std::size_t>(i + 1); }));
    }
    EXPECT_EQ(replies, (std::vector<std::size_t>{1, 0}));
}

TEST_F(PurchaseTest, TheProvidersCheckoutPaysAnOrderOnlyWithItsTokenAndOnce) {
    auto iap = Start();
    iap->Find(1)->Consumable([](const std::optional<JArray>&) {}, false);
    ASSERT_TRUE(Pump([this] { return store.pending != nullptr; }));
    const JObject order = *store.lastOrder;
    const std::string orderId = order["orderId"].OptString();
    const std::string token = order["ext"]["payToken"].OptString();
    EXPECT_EQ(order["ext"]["payUrl"].OptString(), platform->Address() + "provider/pay");
    // Reads the first row without a filter, which works because this test makes a single order.
    auto status = [this] {
        return platform::PlatformStore::Text(platform->Store().Query("SELECT status FROM orders")[0][0]);
    };
    httplib::Client http("127.0.0.1", PlatformPort());
    struct Case {
        std::string orderId, token;
        int code;
        const char* after;
    };
    // The cases share one order and depend on their sequence. The three refusals must leave it
    // "created", the right token then moves it to "paid", and using that token again gets 409
    // without a change.
    for (const Case& c :
         {Case{orderId, "", 403, "created"}, Case{orderId, std::string(64, '0'), 403, "created"},
          Case{"nope", token, 403, "created"}, Case{orderId, token, 200, "paid"},
          Case{orderId, token, 409, "paid"}}) {
        auto res = http.Post("/provider/pay", httplib::Params{{"orderId", c.orderId}, {"token", c.token}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.code) << c.token;
        EXPECT_EQ(status(), c.after);
    }
}

// The payload repeats as a block: count 2 turns A,B into A,B,A,B, not A,A,B,B. The entry with
// count -1 adds nothing and does not stop the one after it, so D still follows.
TEST(PayResultGoods, EachOrderRepeatsItsPayloadCountTimesAndBadCountsAreSkipped) {
    const JArray paid = JArray::OptParse(R"([{"payload":["A","B"],"count":2},{"payload":["C"],"count":-1},)"
                                         R"({"payload":["D"],"count":1}])");
    EXPECT_EQ(StrataPayOrder::Goods(paid).ToString(), R"(["A","B","A","B","D"])");
}

} // namespace
} // namespace cw::test
