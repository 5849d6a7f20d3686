/*
 * Tests how the service decides on and runs interstitial and video ads. Requests go from the
 * service through the Ads and Native modules to the fake host, which records them. The tests then
 * play the host's part by sending an answer to the callback id found in the recorded call. The
 * client's Init is not run here: SetUp adds just the two modules that the ads need.
 */
#include "ClientFixture.hpp"

#include "client/AdsModule.hpp"
#include "client/ClientConfig.hpp"
#include "client/CommonService.hpp"
#include "meta/BackgroundMusic.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class CommonServiceTest : public ClientFixture {
protected:
    // The setup is in SetUp and not in a constructor because ASSERT_NE returns from the function,
    // which a constructor does not allow.
    void SetUp() override {
        client = Client::Create();
        client->AddModule(client->Native);
        client->AddModule(client->Ads);
        service = Services::AddService<CommonService>();
        ASSERT_NE(service, nullptr);
    }
    void SetInterAd(const char* json) {
        JObject layer;
        layer["InterAd"] = JToken::Parse(json);
        client->Config->UpdateServerConfig(layer);
    }
    // Returns the 1-based numbers of the allowed requests. CheckInter counts each request, so
    // calling it here moves the placement's counter on.
    std::vector<int> Allowed(std::string_view placement, int requests) {
        std::vector<int> shown;
        for (int n = 1; n <= requests; ++n)
            if (service->CheckInter(placement)) shown.push_back(n);
        return shown;
    }
    // The host's answer to the last call of `name`, through its callback argument `arg`.
    void Answer(const char* name, size_t arg, const char* content) {
        // The host must already have received a call of this name, since Last returns null
        // otherwise. The answer is handled in a later frame, hence the frames after it.
        client->Native->Delegate().onCallback(host->Last(name)->args[arg].AsInt(), content);
        Frames(2);
    }
    Client* client = nullptr;
    CommonService* service = nullptr;
};

TEST_F(CommonServiceTest, InterstitialsAppearOnEveryIntervalthRequestOfTheirPlacement) {
    EXPECT_EQ(Allowed("lose", 3), (std::vector<int>{1, 2, 3})); // no "InterAd": always
    SetInterAd(R"({"lose": 3})");                                // read again on the change
    EXPECT_EQ(Allowed("lose", 9), (std::vector<int>{3, 6, 9}));
    // "win" has no entry and falls back to an interval of 10. The 12 earlier "lose" requests do
    // not shift it: with a shared counter the result would be 8 and 18.
    EXPECT_EQ(Allowed("win", 20), (std::vector<int>{10, 20}));
    // An empty placement is allowed each time, even with "InterAd" set.
    EXPECT_EQ(Allowed("", 2), (std::vector<int>{1, 2}));
}

TEST_F(CommonServiceTest, RefusedInterstitialCallsNothing) {
    SetInterAd(R"({"lose": 2})");
    bool finished = false;
    // With an interval of 2 the first request is refused before it reaches the host, and the
    // second is shown.
    service->ShowInter("lose", [&] { finished = true; });
    EXPECT_EQ(host->Last("showInterAds"), nullptr);
    service->ShowInter("lose", [&] { finished = true; });
    ASSERT_NE(host->Last("showInterAds"), nullptr);
    EXPECT_TRUE(log.Contains("[lose] => ShowInter"));
    Answer("showInterAds", 2, "{}");
    EXPECT_TRUE(finished);
}

TEST_F(CommonServiceTest, VideoPausesTheMusicAndRewardsOnlyAWatchedVideo) {
    GameObject* player = GameObject::Create("BackgroundMusic");
    AudioSource* source = player->AddComponent<AudioSource>();
    player->AddComponent<BackgroundMusic>()->m_audioSource = source;
    Frames(1);
    // The fake returns this text for the readiness query. Without it ShowVideo would stop before
    // showing anything.
    host->results["isVideoAdsReady"] = "true";

    struct Case {
        const char* result;
        bool rewarded;
    };
    // A result without "Status" counts as not watched, just like false.
    for (const Case& c : {Case{R"({"Status":false})", false}, Case{"{}", false}, Case{R"({"Status":true})", true}}) {
        int rewards = 0;
        bool started = false;
        service->ShowVideo([&] { ++rewards; }, [&] { started = true; });
        // Argument 1 of "showVideoAds" is the callback for the start of the video, argument 2 the
        // one for its result.
        Answer("showVideoAds", 1, "{}");
        EXPECT_TRUE(started);
        EXPECT_TRUE(source->IsPaused());
        Answer("showVideoAds", 2, c.result);
        EXPECT_FALSE(source->IsPaused()) << c.result; // resumed whatever the result
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.result;
    }
}

TEST_F(CommonServiceTest, NoVideoReadyShowsNothingAndCallsNothing) {
    bool called = false;
    service->ShowVideo([&] { called = true; }, [&] { called = true; });
    // Gives a delayed callback the time to arrive, so that the check below means something.
    Frames(2);
    EXPECT_EQ(host->Last("showVideoAds"), nullptr);
    EXPECT_FALSE(called);
}

} // namespace
