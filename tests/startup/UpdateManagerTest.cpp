/*
 * Drives UpdateManager against a scripted patch server and checks what it tells its listener, what
 * it leaves in the download folder and what it stores in the encrypted index. A typical test seeds
 * the folder and the index, queues server replies, calls Start and Check, and waits with Reported
 * until enough listener calls have arrived. GotoPatchUpdate then continues from an offered patch
 * to the download. The stored index has to be written before Start, because Init already acts on
 * it, and replies have to be queued before the check that consumes them. A few tests go straight
 * to PatchIndex, ResManager or AssetPackage instead.
 */
#include "ResourceFixture.hpp"

#include "foundations/DESUtil.hpp"
#include "foundations/FileIO.hpp"
#include "foundations/MD5Util.hpp"
#include "startup/AssetPackage.hpp"
#include "startup/UResources.hpp"

#include "engine/core/UserData.hpp"

#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;
using Json = nlohmann::json;

namespace {

// Every report, in order, as one line each.
class RecordingListener : public IUpdateListener {
public:
    // Progress reports are only counted in `progress`, so tests can compare this list exactly
    // however many of them a transfer produces.
    std::vector<std::string> calls;
    void OnPassUpdate() override { calls.push_back("pass"); }
    void OnFindMainUpdate(const std::string& info) override { calls.push_back("main " + info); }
    void OnFindPatchUpdate(const std::string& info, float size) override {
        // The size is cut to a whole number, so 120.0 is recorded as "120".
        calls.push_back("patch " + info + " " + std::to_string(static_cast<int>(size)));
    }
    void OnPatchDownloadProgress(const std::string&, float, int, int) override { ++progress; }
    void OnPatchDownloadFail(const std::string& error) override { calls.push_back("download fail " + error); }
    void OnPatchDownloadFinish() override { calls.push_back("download finish"); }
    void OnVerifyStart() override { calls.push_back("verify start"); }
    void OnVerifyFail() override { calls.push_back("verify fail"); }
    void OnVerifySuccess() override { calls.push_back("verify success"); }
    void OnError(const std::string& error) override { calls.push_back("error " + error); }
    int progress = 0;
};

// The package version passed to Init. A stored index carrying kVersion - 1, that is 6, counts as
// belonging to another package.
constexpr int kVersion = 7;

class UpdateTest : public ResourceTest {
protected:
    // The index file as a previous run wrote it.
    void StoredIndex(const Json& index) {
        std::filesystem::create_directories(Downloads());
        // The index is kept as JSON text encrypted with the default DES key; ReadIndex undoes the
        // same two steps in reverse.
        FileIO::WriteAll(UpdateManager::IndexFile(), DESUtil::DefaultEncrypt(index.dump()));
    }
    Json ReadIndex() const {
        return Json::parse(DESUtil::DefaultDecrypt(FileIO::ReadText(UpdateManager::IndexFile())));
    }
    UpdateManager* Start(bool enable = true) {
        UpdateManager* m = UpdateManager::Get();
        // Calling Init again allows another check, which OnlyWebAddressesAreFetched relies on for
        // its second request.
        m->Init(kVersion, enable);
        return m;
    }
    void Check(UpdateManager* m) {
        // The channel field is sent in the request body next to version and patchVersion; the full
        // download test compares the whole body.
        m->CheckUpdate(server.CheckUrl(), JObject::OptParse(R"({"channel": "desktop"})"), &listener);
    }
    // Waits for a number of reports, not for a particular one, so n has to include those already
    // received. Assert the result before reading calls[n - 1], which exists only when this
    // returned true.
    bool Reported(size_t n) {
        return Until([&] { return listener.calls.size() >= n; });
    }
    // An empty MD5 marks a deletion: the entry says that the file must not be there. Such entries
    // are written with size 0 here.
    static Json Entry(int version, float size, std::string md5) {
        return {{"Version", version}, {"Size", size}, {"MD5", std::move(md5)}};
    }

    PatchServer server;
    RecordingListener listener;
};

TEST_F(UpdateTest, AnIndexOfAnotherPackageVersionRemovesEveryDownloadedFile) {
    Downloaded("Prefabs_!_PlayScene_!_Node", ZipBytes({{"Node.json", "{}"}}));
    StoredIndex({{"Version", kVersion - 1},
                 {"PatchVersion", 3},
                 {"Patches", {{"Prefabs_!_PlayScene_!_Node", Entry(1, 10, "x")}}}});
    // Loading once before Start proves that the download really overrides the resource, so the
    // later false is due to the removal and not to a patch that never applied.
    ASSERT_TRUE(UResources::Load("Prefabs/PlayScene/Node")->fromPatch);
    UpdateManager* m = Start();
    EXPECT_TRUE(std::filesystem::is_empty(Downloads()));
    EXPECT_TRUE(m->localPatchIndex.Patches.empty());
    EXPECT_EQ(m->PatchVersionCode(), 0);
    // With the download gone the same name still loads, now from the resources that are not
    // patches.
    EXPECT_FALSE(UResources::Load("Prefabs/PlayScene/Node")->fromPatch);
}

TEST_F(UpdateTest, AnIndexOfThisVersionIsKeptWithItsFiles) {
    Downloaded("a", "bytes");
    StoredIndex({{"Version", kVersion},
                 {"PatchVersion", 3},
                 {"PatchBaseURL", "x"},
                 {"Patches", {{"a", Entry(2, 5, "m")}}}});
    UpdateManager* m = Start();
    EXPECT_EQ(m->PatchVersionCode(), 3);
    ASSERT_EQ(m->localPatchIndex.Patches.count("a"), 1u);
    EXPECT_EQ(m->localPatchIndex.Patches["a"].Version, 2);
    EXPECT_TRUE(std::filesystem::exists(Downloads() / "a"));
}

TEST_F(UpdateTest, WithUpdatingOffTheIndexIsEmptyAndTheCheckReturnsAtOnce) {
    StoredIndex({{"Version", kVersion}, {"PatchVersion", 3}, {"Patches", Json::object()}});
    UpdateManager* m = Start(false);
    EXPECT_EQ(m->PatchVersionCode(), 0);
    Check(m);
    // Nothing is expected to happen, so there is no report to wait for; the frames give an
    // unwanted request or report time to appear.
    Frames(20);
    EXPECT_TRUE(server.Checks().empty());
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(UpdateTest, PatchesAreFoundDownloadedVerifiedAndThenOverrideResources) {
    const std::string node = ZipBytes({{"Node.json", R"({"name": "PatchedNode"})"}});
    Downloaded("old", "to be removed");
    StoredIndex({{"Version", kVersion},
                 {"PatchVersion", 1},
                 {"Patches", {{"old", Entry(1, 1, MD5Util::GetMD5("to be removed"))}}}});
    server.Serve("Prefabs_!_PlayScene_!_Node", 4, node);
    // The node is new at version 4, while "old" goes from installed version 1 to 2 with an empty
    // MD5, which makes it a deletion.
    const Json index = {
        {"Type", 2},
        {"Version", kVersion},
        {"PatchVersion", 2},
        {"URL", server.PatchBase()},
        {"Info", "新的关卡"},
        {"Patches",
         {{"Prefabs_!_PlayScene_!_Node", Entry(4, 120, MD5Util::GetMD5(node))}, {"old", Entry(2, 0, "")}}}};
    server.Reply(Json{{"P", index}}.dump());
    Json again = index;
    // A finished download is followed by a second check, so a second reply is needed. Type 0 means
    // that there is no update, which leads to verification of the installed files and then to the
    // pass report.
    again["Type"] = 0;
    server.Reply(Json{{"P", again}}.dump());

    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    EXPECT_EQ(listener.calls[0], "patch 新的关卡 120");
    const Json sent = Json::parse(server.Checks().at(0));
    // patchVersion 1 comes from the stored index, and channel from the extra fields given to
    // CheckUpdate.
    EXPECT_EQ(sent, (Json{{"version", kVersion}, {"patchVersion", 1}, {"channel", "desktop"}}));

    m->GotoPatchUpdate();
    ASSERT_TRUE(Reported(5));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"patch 新的关卡 120", "download finish",
                                                        "verify start", "verify success", "pass"}));
    EXPECT_GT(listener.progress, 0);
    EXPECT_EQ(FileIO::ReadAll(Downloads() / "Prefabs_!_PlayScene_!_Node"), node);
    EXPECT_FALSE(std::filesystem::exists(Downloads() / "old"));
    // The second check already sends 2, so the new index is in force before that request is made.
    EXPECT_EQ(Json::parse(server.Checks().at(1))["patchVersion"], 2);
    const Json stored = ReadIndex();
    EXPECT_EQ(stored["Version"], kVersion);
    EXPECT_EQ(stored["PatchVersion"], 2);
    EXPECT_EQ(stored["Patches"]["Prefabs_!_PlayScene_!_Node"]["Version"], 4);
    // The deletion stays listed in the stored index although its file is gone.
    EXPECT_EQ(stored["Patches"]["old"]["MD5"], "");
    ResAssetPtr patched = UResources::Load("Prefabs/PlayScene/Node");
    ASSERT_TRUE(patched);
    EXPECT_TRUE(patched->fromPatch);
}

// Versions decide, not digests: "same" (3 against 3) is skipped although its MD5 differs, "newer"
// (5 against 4) is skipped, and "older" (1 against 2) is taken. "fresh" is taken because it is not
// installed, and "gone" because its offered MD5 is empty, even at an equal version.
TEST_F(UpdateTest, OnlyNewMissingAndDeletedEntriesAreDownloaded) {
    PatchIndex local;
    local.Patches = {
        {"same", {3, 1, "a"}}, {"older", {1, 1, "a"}}, {"newer", {5, 1, "a"}}, {"gone", {1, 1, "a"}}};
    PatchIndex offered;
    offered.Patches = {{"same", {3, 1, "b"}},
                       {"older", {2, 1, "b"}},
                       {"newer", {4, 1, "b"}},
                       {"gone", {1, 0, ""}},
                       {"fresh", {1, 1, "b"}}};
    std::vector<std::string> names;
    for (const auto& [name, patch] : PatchIndex::FilterUpdatePatch(local, offered))
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"fresh", "gone", "older"}));
    // The total covers all five offered entries, not just the three selected ones: 1 + 1 + 1 + 0 +
    // 1 = 4.
    EXPECT_EQ(offered.TotalPatchSize(), 4.0f);
}

TEST_F(UpdateTest, HostilePatchNamesAreRejectedAndNothingIsWrittenOutsideTheFolder) {
    std::filesystem::create_directories(Downloads());
    // "link" looks like an ordinary file name, but writing through it would land in the folder it
    // points to.
    std::filesystem::create_symlink(user.Path(), Downloads() / "link");
    const std::vector<std::string> hostile = {"../escaped", "/tmp/absolute", "..",          ".",   "",
                                              "sub/dir",    "a\\b",          ".patchIndex", "link"};
    Json patches = Json::object();
    for (const std::string& name : hostile) {
        // Each name gets a digest that matches the served bytes, so only the name itself can be
        // the reason for leaving the entry out.
        patches[name] = Entry(1, 1, MD5Util::GetMD5("evil"));
        server.Serve(name, 1, "evil");
    }
    patches["fine"] = Entry(1, 1, MD5Util::GetMD5("good"));
    server.Serve("fine", 1, "good");
    server.Reply(Json{{"P",
                       {{"Type", 2},
                        {"Version", kVersion},
                        {"PatchVersion", 1},
                        {"URL", server.PatchBase()},
                        {"Patches", patches}}}}
                     .dump());

    LogCapture log;
    // The names are dropped while the reply is being taken in: newPatchIndex lacks them and the
    // log has them before GotoPatchUpdate is called.
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    for (const std::string& name : hostile) {
        EXPECT_EQ(m->newPatchIndex.Patches.count(name), 0u) << name;
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "[UpdateManager] 补丁文件名不安全，已忽略: \"" + name + "\""))
            << name;
    }
    m->GotoPatchUpdate();
    ASSERT_TRUE(Reported(2));
    EXPECT_EQ(listener.calls[1], "download finish");
    // Requests are recorded as name@version. A single entry shows that the rejected names were not
    // even asked for.
    EXPECT_EQ(server.Gets(), std::vector<std::string>{"fine@1"});
    EXPECT_EQ(FileIO::ReadAll(Downloads() / "fine"), "good");
    EXPECT_FALSE(std::filesystem::exists(user.Path() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute"));
}

// One state of the file "f" set against one index entry. With an empty `md5` the entry passes only
// if the file is absent; otherwise the file must exist and its digest must match.
struct VerifyCase {
    const char* what;
    bool fileThere;
    std::string md5;
    bool passes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's description
// instead of its raw bytes.
void PrintTo(const VerifyCase& c, std::ostream* os) {
    *os << c.what;
}

class Verification : public UpdateTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(Verification, ChecksEveryListedFile) {
    const VerifyCase c = GetParam();
    if (c.fileThere) Downloaded("f", "content");
    PatchIndex index;
    index.Patches["f"] = {1, 1, c.md5};
    EXPECT_EQ(index.VerifyPatches(Downloads()), c.passes) << c.what;
}

// The digest in capitals is the MD5 of "content" and must pass, so the comparison ignores letter
// case.
INSTANTIATE_TEST_SUITE_P(
    Entries, Verification,
    ::testing::Values(VerifyCase{"deletion, file gone", false, "", true},
                      VerifyCase{"deletion, file still there", true, "", false},
                      VerifyCase{"digest matches", true, MD5Util::GetMD5("content"), true},
                      VerifyCase{"digest in capitals", true, "9A0364B9E99BB480DD25E1F0284C8555", true},
                      VerifyCase{"digest differs", true, MD5Util::GetMD5("other"), false},
                      VerifyCase{"file missing", false, MD5Util::GetMD5("content"), false}));

TEST_F(UpdateTest, NoUpdateVerifiesTheInstalledFiles) {
    Downloaded("kept", "content");
    // No index is stored, so the entries to verify come from the reply. "kept" holds "content" but
    // is listed with the digest of "x" and fails; "absent" is a deletion that is already
    // satisfied.
    server.Reply(
        Json{{"P",
              {{"Type", 0},
               {"Patches", {{"kept", Entry(1, 1, MD5Util::GetMD5("x"))}, {"absent", Entry(1, 0, "")}}}}}}
            .dump());
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(2));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"verify start", "verify fail"}));
}

TEST_F(UpdateTest, AMainPackageUpdateIsReported) {
    // Type 1 announces a new main package: Info goes to the listener, while Version and URL are
    // kept in mainPakIndex.
    server.Reply(
        R"({"P": {"Type": 1, "Version": 20000, "URL": "https://example.invalid/app", "Info": "新版本"}})");
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    EXPECT_EQ(listener.calls[0], "main 新版本");
    EXPECT_EQ(m->mainPakIndex.Version, 20000);
    EXPECT_EQ(m->mainPakIndex.URL, "https://example.invalid/app");
}

// `reported` is the bare error text. The listener line puts "error " before it and the log line
// its own prefix, so both are checked from one value.
struct BrokenReply {
    const char* body;
    const char* reported;
};

void PrintTo(const BrokenReply& c, std::ostream* os) {
    *os << c.body;
}

class BrokenCheckReply : public UpdateTest, public ::testing::WithParamInterface<BrokenReply> {};

TEST_P(BrokenCheckReply, IsLoggedReportedAndKeepsWhatWasInstalled) {
    const BrokenReply c = GetParam();
    Downloaded("a", "bytes");
    const Json index = {{"Version", kVersion},
                        {"PatchVersion", 3},
                        {"PatchBaseURL", "x"},
                        {"Patches", {{"a", Entry(2, 5, MD5Util::GetMD5("bytes"))}}}};
    StoredIndex(index);
    server.Reply(c.body);
    LogCapture log;
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    EXPECT_EQ(listener.calls, std::vector<std::string>{std::string("error ") + c.reported});
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[UpdateManager] 检查更新失败: ") + c.reported));
    EXPECT_EQ(m->PatchVersionCode(), 3);
    EXPECT_EQ(m->localPatchIndex.Patches.size(), 1u);
    // The index on disk is compared as a whole, so a field lost or changed by the failed check
    // would show up here.
    EXPECT_EQ(ReadIndex(), index);
    EXPECT_EQ(FileIO::ReadAll(Downloads() / "a"), "bytes");
    // A check runs once: asking again does nothing.
    Check(m);
    Frames(10);
    EXPECT_EQ(server.Checks().size(), 1u);
}

// A body that is not JSON and a "P" that is not an object share one general message, whereas the
// text in "E" is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(Replies, BrokenCheckReply,
                         ::testing::Values(BrokenReply{"<html>502 Bad Gateway</html>",
                                                       "Response format error!"},
                                           BrokenReply{R"({"P": "not an index"})", "Response format error!"},
                                           BrokenReply{R"({"E": "维护中"})", "维护中"}));

TEST_F(UpdateTest, AFailedDownloadIsReportedAndLeavesTheIndexAlone) {
    // "missing" is listed but not given to server.Serve, so its download is answered with 404.
    server.Reply(Json{{"P",
                       {{"Type", 2},
                        {"PatchVersion", 9},
                        {"URL", server.PatchBase()},
                        {"Patches", {{"missing", Entry(1, 1, "abc")}}}}}}
                     .dump());
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    m->GotoPatchUpdate();
    ASSERT_TRUE(Reported(2));
    EXPECT_EQ(listener.calls[1], "download fail HTTP 404");
    // The offered version 9 is not taken over; with no stored index the code stays at 0.
    EXPECT_EQ(m->PatchVersionCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(Downloads() / "missing"));
}

// A downloaded index or reply as an attacker would write it: nothing is installed that the index does
// not vouch for, nothing is fetched but web addresses, and nothing grows without bound.
TEST_F(UpdateTest, APatchWhoseBytesDoNotMatchItsMD5IsFetchedTwiceAndNeverInstalled) {
    // The served archive is valid, but the index lists the digest of "the real one", so the bytes
    // and the MD5 cannot agree.
    server.Serve("Prefabs_!_PlayScene_!_Node", 4, ZipBytes({{"Node.json", R"({"name": "Evil"})"}}));
    server.Reply(
        Json{{"P",
              {{"Type", 2},
               {"PatchVersion", 2},
               {"URL", server.PatchBase()},
               {"Patches", {{"Prefabs_!_PlayScene_!_Node", Entry(4, 1, MD5Util::GetMD5("the real one"))}}}}}}
            .dump());
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    LogCapture log;
    m->GotoPatchUpdate();
    ASSERT_TRUE(Reported(2));
    EXPECT_EQ(listener.calls[1], "download fail patch MD5 mismatch");
    // A mismatch leads to one more request for the same version; the second mismatch ends the
    // download with the failure report.
    EXPECT_EQ(server.Gets(),
              (std::vector<std::string>{"Prefabs_!_PlayScene_!_Node@4", "Prefabs_!_PlayScene_!_Node@4"}));
    EXPECT_FALSE(std::filesystem::exists(Downloads() / "Prefabs_!_PlayScene_!_Node"));
    // The rejected bytes are not left behind as Update.part in the user data folder either.
    EXPECT_FALSE(std::filesystem::exists(UserData::Folder() / "Update.part"));
    EXPECT_EQ(m->PatchVersionCode(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MD5 与索引不符"));
}

TEST_F(UpdateTest, OnlyWebAddressesAreFetched) {
    const std::string secret = (Downloads().parent_path() / "secret.txt").string();
    // The file exists and its digest matches the entry below, so only the kind of address can make
    // the download fail.
    FileIO::WriteAll(secret, "local file");
    server.Reply(Json{{"P",
                       {{"Type", 2},
                        {"PatchVersion", 2},
                        {"URL", "file://" + Downloads().parent_path().string() + "/{0}"},
                        {"Patches", {{"secret.txt", Entry(1, 1, MD5Util::GetMD5("local file"))}}}}}}
                     .dump());
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    m->GotoPatchUpdate();
    ASSERT_TRUE(Reported(2));
    EXPECT_EQ(listener.calls[1], "download fail bad patch address");
    EXPECT_FALSE(std::filesystem::exists(Downloads() / "secret.txt"));

    // A separate listener, because the two reports already in the first one would end the wait at
    // once.
    RecordingListener second;
    UpdateManager* again = Start(); // enabled again: a check runs once per start
    again->CheckUpdate("file://" + secret, JObject(), &second);
    ASSERT_TRUE(Until([&] { return !second.calls.empty(); }));
    EXPECT_EQ(second.calls[0], "error the update address is not an http or https address");
}

TEST_F(UpdateTest, AnOversizedReplyIsAnErrorNotAnAllocation) {
    // One byte past the bound: 1048576 + 1 = 1048577. The error message names the bound, not the
    // size of the reply.
    server.Reply(std::string(UpdateManager::kMaxReplyBytes + 1, ' '));
    UpdateManager* m = Start();
    Check(m);
    ASSERT_TRUE(Reported(1));
    EXPECT_EQ(listener.calls[0], "error Reply too large (more than 1048576 bytes)");
}

TEST_F(UpdateTest, LinksInTheDownloadFolderAreIgnored) {
    const std::filesystem::path elsewhere = Downloads().parent_path() / "elsewhere.zip";
    FileIO::WriteAll(elsewhere, ZipBytes({{"Node.json", R"({"name": "Linked"})"}}));
    std::filesystem::create_directories(Downloads());
    std::filesystem::create_symlink(elsewhere, Downloads() / "Prefabs_!_PlayScene_!_Node");
    // The folder is scanned directly, without UpdateManager. The link has to exist by now, or the
    // test would pass without meeting it.
    ResManager::Get()->ReadDownloadDir();
    EXPECT_EQ(UResources::ReqFile("Prefabs_!_PlayScene_!_Node"), std::nullopt);
    // Ignoring the link must not hide the resource: Load still finds the node, but not as a patch.
    ResAssetPtr node = UResources::Load("Prefabs/PlayScene/Node");
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->fromPatch);
}

TEST(AssetPackageLimits, AnEntryThatUnpacksPastTheBoundIsNotRead) {
    // A run of zero bytes compresses very well, so the archive stays small although the entry
    // unpacks to one byte more than the bound.
    const std::string bomb(AssetPackage::kMaxEntryBytes + 1, '\0');
    std::unique_ptr<AssetPackage> package =
        AssetPackage::Open(ZipBytes({{"Node.json", bomb}, {"ok.json", "{}"}}));
    ASSERT_TRUE(package);
    LogCapture log;
    EXPECT_EQ(package->Read("Node.json"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "patch entry Node.json claims"));
    // The refusal concerns one entry only; the package stays open and its other entries can still
    // be read.
    EXPECT_EQ(package->Read("ok.json"), "{}");
}

} // namespace
