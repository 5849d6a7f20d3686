/*
 * Drives the ads and analytics modules against a recording host and checks which host calls come
 * out, in what order and with which arguments. Ad requests and events go in through the client's
 * modules or StatEvent; answers come back through the native module's callback. Rectangles are
 * also checked on their way to the text that the host receives.
 */
#include "ClientFixture.hpp"

#include "client/AdsModule.hpp"
#include "client/AnalytcsModule.hpp"
#include "client/StatEvent.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class AdsAndEvents : public ClientFixture {
protected:
    void SetUp() override {
        client = Client::Create();
        // The modules are added by hand, without a full client start, so the recorded calls are
        // those the test itself causes.
        client->AddModule(client->Native);
        client->AddModule(client->Ads);
        client->AddModule(client->Analytcs);
    }
    Client* client = nullptr;
};

} // namespace

TEST_F(AdsAndEvents, EventsGoToReportEventWithTextAndNumbersKeptAndOtherValuesAsText) {
    JObject param;
    param["等级"] = "7";
    param["count"] = 3;
    param["开启"] = true;
    StatEvent::设置_背景音乐.Trigger(param);
    StatEvent::金币点击.Trigger();

    const auto& calls = host->calls;
    // Both triggers reach the host, one call each; stopping on another count keeps the indexing
    // below valid.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "reportEvent");
    EXPECT_EQ(calls[0].args[0].AsString(), "");
    EXPECT_EQ(calls[0].args[1].AsString(), "设置_背景音乐");
    // Parameters travel as JSON text. Text "7" and number 3 keep their kind, while the boolean
    // arrives as the text "True".
    const JObject sent = JObject::OptParse(calls[0].args[2].AsString());
    EXPECT_EQ(sent["等级"].AsString(), "7");
    EXPECT_EQ(sent["count"].AsInt(), 3);
    EXPECT_EQ(sent["开启"].AsString(), "True");
    // The event's own name differs from the one sent for a few rows.
    EXPECT_EQ(calls[1].args[1].AsString(), "首页金币点击");
    EXPECT_EQ(calls[1].args[2].AsString(), "{}");
}

TEST_F(AdsAndEvents, AdOperationsPassToTheirHostCalls) {
    // The host answers in text, which IsVideoReady has to turn into a bool.
    host->results["isVideoAdsReady"] = "true";
    EXPECT_TRUE(client->Ads->IsVideoReady(""));
    client->Ads->ShowVideo("", nullptr, nullptr);
    client->Ads->ShowInter("lose", nullptr, nullptr);
    client->Ads->ShowBanner("", nullptr, nullptr, true);
    client->Ads->HideBanner();
    // Set before UpdateAdsConfig, since the flag is sent as part of that call.
    client->Ads->IsRemoveAds = true;
    client->Ads->UpdateAdsConfig();
    // Comparing the whole list also catches an extra call or a changed order.
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"isVideoAdsReady", "showVideoAds", "showInterAds",
                                                        "showBannerAds", "hideBannerAds", "updateAdsConfig"}));
    EXPECT_EQ(host->Last("showInterAds")->args[0].AsString(), "lose");
    EXPECT_TRUE(host->Last("showBannerAds")->args[3].AsBool());
    EXPECT_EQ(JObject::OptParse(host->Last("updateAdsConfig")->args[0].OptString())["IsRemoveAds"].OptBool(false),
              true);
}

TEST_F(AdsAndEvents, VideoFinishResultReachesTheCaller) {
    std::optional<JObject> finish;
    client->Ads->ShowVideo("", nullptr, [&](const std::optional<JObject>& r) { finish = r; });
    // The finish callback is known to the host only by this id, passed as the third argument.
    const int finishId = host->Last("showVideoAds")->args[2].AsInt();
    client->Native->Delegate().onCallback(finishId, R"({"Status":true})");
    // Answering from the host may take effect on a later frame, so two frames run before the
    // result is read.
    Frames(2);
    ASSERT_TRUE(finish.has_value());
    EXPECT_TRUE((*finish)["Status"].OptBool(false));
}

TEST_F(AdsAndEvents, PositionTextIsLeftTopWidthHeightAsScreenFractions) {
    // For the first rectangle, left is 100 / 1000 = 0.1. Its upper edge is at 1500 + 200 = 1700,
    // and measured down from the top that is (2000 - 1700) / 2000 = 0.15. The size gives 500 /
    // 1000 and 200 / 2000.
    Screen::Set(1000, 2000);
    // Without a camera world coordinates are screen points, y up.
    EXPECT_EQ(AdsModule::PositionText(Rect(100, 1500, 500, 200), nullptr), "0.1|0.15|0.5|0.1");

    GameObject* eye = GameObject::Create("Main Camera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 10; // 20 units tall, 10 wide, centred on 0
    // The left edge -5 and the upper edge 0 + 10 = 10 are the view's own corner, hence 0 and 0; 5
    // of 10 units and 10 of 20 give the halves.
    EXPECT_EQ(AdsModule::PositionText(Rect(-5, 0, 5, 10), camera), "0|0|0.5|0.5");
}

TEST_F(AdsAndEvents, AbsentRectangleIsLoggedAndShowsNothing) {
    client->Ads->ShowNative(std::nullopt, nullptr, "");
    client->Ads->ShowFloat(std::nullopt, nullptr, "");
    client->Ads->ShowBox(std::nullopt, nullptr, "");
    // The check for a rectangle comes before the host call, so only the log shows that something
    // was asked for.
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(log.Contains("[AdModule]:ShowNative Rect is NULL"));
    EXPECT_TRUE(log.Contains("[AdModule]:ShowFloat Rect is NULL"));
    EXPECT_TRUE(log.Contains("[AdModule]:ShowBox Rect is NULL"));
    client->Ads->ShowFloat(Rect(0, 0, 540, 960), nullptr, "");
    // These fractions belong to a screen of 1080 by 1920: 540 / 1080 = 0.5, and the top is (1920 -
    // 960) / 1920 = 0.5.
    EXPECT_EQ(host->Last("showFloatAds")->args[1].AsString(), "0|0.5|0.5|0.5");
}
