/*
 * Follows the records of StrataCenter from the moment they are made to the row on the server. Init
 * opens a session, SetAccount adds records for the user, a step of the application puts them in
 * numbered files under the user folder, and uploads move them in batches to the fixture's
 * platform. The tests compare both ends, files and tables, with the center's own fields. Pump
 * waits for a condition up to a limit, so a test first waits for the server's row and then for
 * isSendingLog to fall before it judges the files.
 */
#include "OnlineFixture.hpp"

#include "engine/core/AtomicFile.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace cw::test {
namespace {

namespace fs = std::filesystem;
using Json = StrataCenter::Json;

// The helpers read the two places a record can be: the files below Strata() and the platform's
// tables. A record that has been sent must be gone from the first and present in the second.
class StrataReportTest : public OnlineTest {
protected:
    fs::path Strata() const { return user / "strata"; }
    // COUNT yields one row even for an empty table, so rows[0][0] exists before the first upload.
    // An empty type counts every record.
    std::int64_t ServerRecords(const std::string& type = "") {
        auto rows = type.empty()
                        ? platform->Store().Query("SELECT COUNT(*) FROM reports")
                        : platform->Store().Query("SELECT COUNT(*) FROM reports WHERE type = ?", {type});
        return platform::PlatformStore::Int(rows[0][0]);
    }
    std::int64_t Beats() {
        // SUM over no rows is NULL; COALESCE turns it into 0, so this can be asked before the
        // first beat.
        auto rows = platform->Store().Query("SELECT COALESCE(SUM(beats), 0) FROM alive");
        return platform::PlatformStore::Int(rows[0][0]);
    }
    // Every record in the event files, oldest file first.
    std::vector<Json> FileRecords() {
        std::vector<Json> all;
        // Only numbered files are walked. Records waiting in the file named pending are not part
        // of the result.
        StrataFiles files(Strata());
        for (auto n : files.EventNumbers())
            for (const Json& r : StrataFiles::Read(files.Event(n), Json::array()))
                all.push_back(r);
        return all;
    }
    // The number serves as file name and as the time of each record, while the sids run from s0 to
    // s(count - 1), so a test can tell which records were taken. Call it before Init, which must
    // find the files in place.
    void WriteEvents(std::int64_t number, std::size_t count) {
        fs::create_directories(Strata() / "event");
        Json records = Json::array();
        // A list of pairs that each begin with a string becomes a JSON object, so one push_back
        // adds one record, not three.
        for (std::size_t i = 0; i < count; ++i)
            records.push_back({{"type", "close"}, {"sid", "s" + std::to_string(i)}, {"time", number}});
        ASSERT_TRUE(StrataFiles::Write(Strata() / "event" / std::to_string(number), records));
    }
};

TEST_F(StrataReportTest, ASessionIsOpenedLoggedInAndUploadedWithTheApplicationsValues) {
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    center->SetAccount("device-1", "none");
    ASSERT_TRUE(Pump([&] { return ServerRecords() == 2; }));
    // Ordering by id gives the order in which the server stored the records: the open must come
    // before the login.
    auto rows = platform->Store().Query("SELECT type, app_id, udid, sid FROM reports ORDER BY id");
    EXPECT_EQ(platform::PlatformStore::Text(rows[0][0]), "open");
    EXPECT_EQ(platform::PlatformStore::Text(rows[1][0]), "login");
    EXPECT_EQ(platform::PlatformStore::Text(rows[0][1]), "app-7");
    EXPECT_EQ(platform::PlatformStore::Text(rows[0][2]), "device-1");
    EXPECT_EQ(platform::PlatformStore::Text(rows[0][3]), center->sessionID);
    EXPECT_EQ(center->sessionID.size(), 32u);
    // The server has its rows before the client has dealt with the reply, and the file is emptied
    // only after that. Without this wait the next check could still find the sent records.
    Pump([&] { return !center->isSendingLog; });
    EXPECT_TRUE(FileRecords().empty());
    const Json session = StrataFiles::Read(Strata() / "session", Json());
    EXPECT_EQ(session["se"], center->sessionID);
}

// An upload takes at most 50 records, from the front of the file. With s0 to s50 on disk, s0 to
// s49 leave and s50 is written back alone.
TEST_F(StrataReportTest, OfFiftyOneRecordsInAFileFiftyAreSentAndOneStays) {
    WriteEvents(1699990000, 51);
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    ASSERT_TRUE(Pump([&] { return ServerRecords() == 50; }));
    Pump([&] { return !center->isSendingLog; });
    const Json left = StrataFiles::Read(Strata() / "event" / "1699990000", Json());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["sid"], "s50");
    EXPECT_EQ(ServerRecords(), 50);
}

// The limit is exclusive: 29 and 30 seconds keep the session, 31 replaces it.
TEST_F(StrataReportTest, APauseOfMoreThanThirtySecondsClosesTheSessionAndOpensANewOne) {
    struct Case {
        int pause;
        bool newSession;
    };
    for (const Case c : {Case{29, false}, Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.pause);
        StrataCenter* center = Center("");
        center->Init(config);
        // A copy, because the center overwrites sessionID when it opens a new session.
        const std::string before = center->sessionID;
        const std::int64_t pausedAt = WallClock::Now();
        center->OnApplicationPause(true);
        // Moves the clock without waiting, so the pause is exactly c.pause seconds long.
        WallClock::Advance(c.pause);
        center->OnApplicationPause(false);
        EXPECT_EQ(center->sessionID != before, c.newSession);
        if (c.newSession) {
            // The close is logged just before the open, so it is the last entry but one. It
            // carries the time of the pause, not of the return 31 seconds later, which keeps the
            // time away out of the session's length.
            const Json& close = center->logList[center->logList.size() - 2];
            const Json& open = center->logList.back();
            EXPECT_EQ(close["type"], "close");
            EXPECT_EQ(close["sid"], before);
            EXPECT_EQ(close["time"], pausedAt);
            EXPECT_EQ(open["type"], "open");
            EXPECT_EQ(open["sid"], center->sessionID);
        }
        // Holds in all three cases: the stored time is that of the pause, whether or not the
        // session survives it.
        EXPECT_EQ(KeyValueStore::Default().GetString("X_ALIVE"), std::to_string(pausedAt));
        // Each case needs a center of its own. What the earlier case left in the files does no
        // harm, since the id to compare with is read after Init.
        world().DestroyAll();
    }
}

// The interval travels in the reply to an upload, so a changed setting takes effect only once new
// records have been sent.
TEST_F(StrataReportTest, HeartbeatsFollowTheIntervalTheServerSetsAndStopAtZero) {
    platform->Store().SetSetting("hbTime", "2");
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    ASSERT_TRUE(Pump([&] { return center->hbInterval == 2; }));
    ASSERT_TRUE(Pump([&] { return Beats() >= 2; }, 6));
    EXPECT_EQ(StrataFiles::Read(Strata() / "param", Json())["hbInterval"], 2);

    platform->Store().SetSetting("hbTime", "0");
    center->SetAccount("player-2", "none"); // new records: the next upload brings the new interval
    ASSERT_TRUE(Pump([&] { return center->hbInterval == 0; }, 10));
    // A beat already on its way when the interval changed still lands: count from when none is.
    ASSERT_TRUE(Pump([] { return HttpManager::ins()->QueuedCount() == 0; }, 10));
    const auto beats = Beats();
    // The condition never holds, so Pump runs to its limit and gives a heartbeat that failed to
    // stop the chance to add to the sum.
    Pump([] { return false; }, 6);
    EXPECT_EQ(Beats(), beats);
}

TEST_F(StrataReportTest, ReportingResumesAfterTheServerWasDownAndLosesNothing) {
    // The port is kept so that the platform can come back at the address the center was given.
    const int port = PlatformPort();
    StrataCenter* center = Center(platform->Address());
    StopPlatform();
    center->Init(config);
    center->SetAccount("device-1", "none");
    ASSERT_TRUE(
        Pump([&] { return log.Contains("[StrataCenter] Report failed: Couldn't connect to server"); }, 3));
    EXPECT_EQ(FileRecords().size(), 2u);
    // Records made while the server is away wait with the others.
    center->SetAccount("player-2", "none");
    Pump([] { return false; }, 6);
    // Changing from one account to another closes the session and opens a new one: open and login
    // from before, then close and open, make 4.
    EXPECT_EQ(FileRecords().size(), 4u);

    StartPlatform(port);
    ASSERT_TRUE(Pump([&] { return ServerRecords() == 4; }, 10));
    // Two opens, one close and one login add up to the 4 records, so none was lost and none was
    // sent twice.
    EXPECT_EQ(ServerRecords("open"), 2);
    EXPECT_EQ(ServerRecords("close"), 1);
    EXPECT_EQ(ServerRecords("login"), 1);
}

TEST_F(StrataReportTest, TheServersConfigurationIsPublishedSavedAndPublishedAgainAtTheNextStart) {
    platform->Store().SetSetting("config", R"({"SupportIAP":true,"InterAd":{"lose":3}})");
    std::vector<std::string> published;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // returns.
    const int listener =
        PlatformReport::AddConfigListener([&](const JObject& c) { published.push_back(c.ToString()); });
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    // Init publishes at once, before any reply. Nothing is saved yet, so the first configuration
    // is an empty object.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], "{}");
    ASSERT_TRUE(Pump([&] { return published.size() == 2; }));
    // Compared as text, so the order of the keys counts too: SupportIAP stays ahead of InterAd, as
    // the server sent it.
    EXPECT_EQ(published[1], R"({"SupportIAP":true,"InterAd":{"lose":3}})");

    // Stands for a restart: the center is gone, and the next one has only what was saved to start
    // from.
    world().DestroyAll();
    Center("")->Init(config);
    EXPECT_EQ(published.back(), R"({"SupportIAP":true,"InterAd":{"lose":3}})");
    PlatformReport::RemoveConfigListener(listener);
}

TEST_F(StrataReportTest, AMissingApplicationIdHoldsBackOnlyBatchesWithAnOpenRecord) {
    config.appId = "";
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    ASSERT_TRUE(Pump([&] { return log.Contains("[StrataCenter] Report failed: AppID is null"); }, 3));
    EXPECT_EQ(ServerRecords(), 0);
    // The refused batch must also release the sending flag, or no later upload could begin.
    EXPECT_FALSE(center->isSendingLog);
}

// A kill can leave a temporary file behind but never a half-written record file.
TEST_F(StrataReportTest, FilesLeftByAKillDoNotBreakTheNextStart) {
    WriteEvents(1699990000, 3);
    fs::create_directories(Strata());
    // The stream is a temporary that closes at the end of the statement, so the broken text is on
    // disk before Init looks at the folder.
    std::ofstream(Strata() / "event" / "1699990001.tmp") << R"([{"type":"open","sid":)";
    std::ofstream(Strata() / "session.tmp") << R"({"se":"abc)";
    StrataCenter* center = Center("");
    center->Init(config);
    center->SetAccount("device-1", "none");
    // Records are first held in memory; this step writes them to the event file that FileRecords
    // reads.
    app->Step(0.02);
    const auto records = FileRecords();
    ASSERT_EQ(records.size(), 5u); // the three kept, the new session's open and its login
    EXPECT_EQ(records[3]["type"], "open");
    EXPECT_EQ(records[4]["type"], "login");
    // Parsing with exceptions off gives a discarded value for broken text, which is not an array,
    // so a half-written file fails the check instead of throwing.
    for (auto n : StrataFiles(Strata()).EventNumbers())
        EXPECT_TRUE(Json::parse(*AtomicFile::Read(Strata() / "event" / std::to_string(n)), nullptr, false)
                        .is_array());
}

TEST_F(StrataReportTest, EventFilesOlderThanFourteenDaysGoWhenANewFileStarts) {
    const std::int64_t now = WallClock::Now();
    // The ages lie on either side of the limit: the file of 15 days goes, the one of 13 days
    // stays.
    WriteEvents(now - 15 * 86400, 1);
    WriteEvents(now - 13 * 86400, 1);
    // 48 records leave room for two more. The session's open makes 49, the close 50, and the next
    // open no longer fits.
    WriteEvents(now - 60, 48);
    StrataCenter* center = Center("");
    center->Init(config); // its open record makes 49
    center->AddRecord({{"type", "close"}, {"sid", "x"}, {"time", now}});
    center->AddRecord({{"type", "open"}, {"sid", "y"}, {"time", now}}); // past 50: a new file
    app->Step(0.02);
    const auto numbers = StrataFiles(Strata()).EventNumbers();
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0], now - 13 * 86400);
    EXPECT_EQ(numbers[1], now - 60);
    EXPECT_EQ(center->curLogFile, numbers[2]);
}

TEST_F(StrataReportTest, RecordsMadeDuringAnUploadWaitInThePendingFileAndFollow) {
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    // The upload has to be under way before the login is made; otherwise both records would go in
    // the same batch.
    ASSERT_TRUE(Pump([&] { return center->isSendingLog; }, 3));
    center->SetAccount("device-1", "none");
    app->Step(0);
    // Only the login is here. The open is in the numbered file whose upload is running, and that
    // file is not added to meanwhile.
    EXPECT_EQ(StrataFiles::Read(Strata() / "event" / "pending", Json()).size(), 1u);
    ASSERT_TRUE(Pump([&] { return ServerRecords() == 2; }, 10));
    EXPECT_FALSE(fs::exists(Strata() / "event" / "pending"));
}

TEST_F(StrataReportTest, DataOfAnOlderVersionIsMovedOutOfTheStore) {
    KeyValueStore& kv = KeyValueStore::Default();
    kv.SetInt("X_HB_INTERVAL", 45);
    kv.SetString("X_CONFIG", R"({"SupportCDKey":true})");
    // The clock stands 5 seconds after the X_ALIVE value, within the 30 that a session survives,
    // so Init takes this id over.
    kv.SetString("X_SESSION_NOW", "0123456789abcdef0123456789abcdef,1699999990");
    kv.SetString("X_ALIVE", "1699999995");
    kv.SetString("X_SESSION_LOG", R"([{"type":"open","sid":"old","time":1699999990}])");
    StrataCenter* center = Center("");
    center->Init(config);
    EXPECT_EQ(center->hbInterval, 45);
    EXPECT_EQ(center->Config["SupportCDKey"], true);
    // Paused 5 seconds ago: the old session goes on.
    EXPECT_EQ(center->sessionID, "0123456789abcdef0123456789abcdef");
    // The one record is the old open from X_SESSION_LOG. As the session goes on, Init adds no open
    // of its own.
    EXPECT_EQ(FileRecords().size(), 1u);
    // X_ALIVE is left out because it remains in use: a pause still writes its time there.
    for (const char* key : {"X_HB_INTERVAL", "X_CONFIG", "X_SESSION_NOW", "X_SESSION_LOG"})
        EXPECT_FALSE(kv.HasKey(key)) << key;
}

} // namespace
} // namespace cw::test

namespace cw::test {
namespace {

// After a login through the account service and its report, neither the log nor any report file
// holds the password or the token.
TEST_F(StrataReportTest, NoSecretReachesTheLogOrTheReportsAfterALogin) {
    StrataCenter* center = Center(platform->Address());
    center->Init(config);
    WWWForm form;
    form.AddField("appid", "p1");
    form.AddField("device", "device-1");
    form.AddField("version", "1000000");
    std::string reply;
    bool done = false;
    // The callback fills locals by reference, so the test must not go on until done is set.
    HttpManager::ins()->SimplePost(platform->Address() + "ucenter/user/login_with_visitor", form,
                                   [&](const std::optional<std::string>&, WebRequest& transfer) {
                                       reply = transfer.Bytes();
                                       done = true;
                                   });
    ASSERT_TRUE(Pump([&] { return done; }));
    const Json data = Json::parse(reply)["data"];
    const std::string password = data["password"];
    const std::string token = data["token"];
    // An empty string is found at position 0 of any text, so the searches below would mean nothing
    // with an empty password.
    ASSERT_FALSE(password.empty());
    center->SetAccount(data["open_id"], data["username"]);
    ASSERT_TRUE(Pump([&] { return ServerRecords() >= 2; }));
    Pump([&] { return !center->isSendingLog; });
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(password), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
    }
    for (const auto& file : fs::recursive_directory_iterator(Strata())) {
        // The iterator also returns folders, such as event, which have no text to read.
        if (!file.is_regular_file()) continue;
        const std::string text = AtomicFile::Read(file.path()).value_or("");
        EXPECT_EQ(text.find(password), std::string::npos) << file.path();
        EXPECT_EQ(text.find(token), std::string::npos) << file.path();
    }
    for (const auto& row : platform->Store().Query("SELECT record FROM reports")) {
        EXPECT_EQ(platform::PlatformStore::Text(row[0]).find(password), std::string::npos);
        EXPECT_EQ(platform::PlatformStore::Text(row[0]).find(token), std::string::npos);
    }
}

} // namespace
} // namespace cw::test

namespace cw::test {
namespace {

// The client that started the reporting can go (a restart) while the reporting object lives on.
TEST_F(StrataReportTest, AfterItsClientIsGoneTheReportingUsesNoneOfItsValues) {
    auto gone = std::make_unique<TestStrataConfig>();
    gone->url = platform->Address();
    StrataCenter* center = Center(platform->Address());
    center->Init(*gone);
    // Has to run while the configuration still exists; after the reset the center would be left
    // with a dangling reference.
    center->ForgetConfig(gone.get());
    gone.reset();
    center->OnApplicationPause(true);
    center->OnApplicationPause(false);
    // The open record is still there, but with the configuration gone there is no application id
    // to send it with.
    ASSERT_TRUE(Pump([&] { return log.Contains("[StrataCenter] Report failed: AppID is null"); }, 3));
    EXPECT_EQ(center->FeedBackURL(), platform->Address() + "feedback?uid=");
    center->Init(config); // the next client's module
    // The record held back until now goes out once the new configuration supplies the id.
    ASSERT_TRUE(Pump([&] { return ServerRecords() == 1; }, 10));
}

} // namespace
} // namespace cw::test

namespace cw::test {
namespace {

// The feedback page the configuration offers is the current user's.
TEST_F(StrataReportTest, AnAccountChangeRefreshesTheFeedbackAddressTheConfigurationHolds) {
    std::string feedback;
    // The address is asked for inside the callback, so feedback holds what a listener would see at
    // each publication.
    const int listener =
        PlatformReport::AddConfigListener([&](const JObject&) { feedback = PlatformReport::FeedBackURL(); });
    StrataCenter* center = Center("http://127.0.0.1:9/");
    center->Init(config);
    EXPECT_EQ(feedback, "http://127.0.0.1:9/feedback?appId=app-7&udid=device-1&uid=");
    center->SetAccount("device-1", "none");
    // SetAccount has to publish the configuration again. Without that, feedback would keep the
    // address with the empty uid.
    EXPECT_EQ(feedback, "http://127.0.0.1:9/feedback?appId=app-7&udid=device-1&uid=device-1");
    PlatformReport::RemoveConfigListener(listener);
}

} // namespace
} // namespace cw::test
