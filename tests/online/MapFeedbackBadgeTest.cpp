/*
 * Runs the map scene against a live local platform server and checks the feedback badge against
 * the unread rows in its database. The fixture starts the server before the client exists and
 * points the client at its address. Each step then changes the database directly, reopens the map,
 * waits for the network and reads the badge.
 */
#include "../progress/GameFixture.hpp"

#include "PlatformServer.hpp"

#include "client/ClientConfig.hpp"
#include "client/HttpManager.hpp"
#include "progress/MapScene.hpp"

#include "engine/net/WebRequest.hpp"

#include <gtest/gtest.h>

namespace cw::test {
namespace {

// The map against the reference platform: the red point on the feedback button is the platform's.
class MapFeedbackBadgeTest : public GameFixture {
protected:
    MapFeedbackBadgeTest() : server(folder / "platform") { server.Start(); }
    ~MapFeedbackBadgeTest() override { server.Stop(); }

    void StartOnline() {
        Configure* c = GameObject::Create("Configure")->AddComponent<Configure>();
        c->maxLevel = 12;
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject::Create("GameData")->AddComponent<GameData>();
        Client* client = Client::Create();
        // The address has to be in place before Init(), which finishes through a callback; the
        // clock runs up to 2 seconds for it.
        client->Config->StrataURL = server.Address();
        bool started = false;
        client->Init([&started] { started = true; });
        ASSERT_TRUE(clock.RunUntil([&started] { return started; }, 2.0));
    }
    bool Badge() { return MapScene::Ins()->feedbackRedPoint->ActiveSelf(); }
    // Steps frames while requests are queued, at most 200 so that a request without an answer
    // cannot hang the test, then one more before the badge is read.
    void Settle() {
        for (int i = 0; i < 200 && HttpManager::Ins() && HttpManager::Ins()->QueuedCount() > 0; ++i) {
            Frames(1);
            WebRequest::WaitForActivity(10);
        }
        Frames(1);
    }

    platform::PlatformServer server;
};

TEST_F(MapFeedbackBadgeTest, TheMapShowsTheBadgeOnlyWhileTheServerHoldsAnUnreadReply) {
    StartOnline();
    const std::string uid = Client::Ins()->Native->GetDeviceID();
    OpenMap();
    Settle();
    EXPECT_FALSE(Badge());

    server.Store().Exec(
        "INSERT INTO feedback (uid, from_player, text, unread, time) VALUES (?, 0, 'Thanks!', 1, 0)", {uid});
    OpenMap();
    Settle();
    EXPECT_TRUE(Badge());

    // Reading the page on the server takes the badge away at the next visit.
    server.Store().Exec("UPDATE feedback SET unread = 0");
    OpenMap();
    Settle();
    EXPECT_FALSE(Badge());
}

} // namespace
} // namespace cw::test
