/*
 * Exercises resource loading with and without patch files in the download folder. Tests write zip
 * packages or plain files there, let ResManager read the folder, and then load through UResources
 * or the engine's own Templates and SceneManager. They check which source answers, what is cached
 * and for how long, and how asynchronous requests are answered after frames have run. A file added
 * while the manager is already running is followed by ReadDownloadDir before it is expected to
 * count.
 */
#include "ResourceFixture.hpp"
#include "TestKeys.hpp"

#include "startup/UResources.hpp"
#include "engine/net/WebRequest.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace cw;
using namespace cw::test;

namespace {

constexpr const char* kNode = "Prefabs/PlayScene/Node";
// A patch is named after the resource path with "_!_" in place of "/", so this is the download
// name for kNode.
constexpr const char* kNodeFile = "Prefabs_!_PlayScene_!_Node";

std::string BuiltIn(const char* path) {
    // Binary mode keeps the bytes as they are on disk, since the test compares them exactly with
    // the loaded asset.
    std::ifstream in(Resources::Root() / (std::string(path) + ".json"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ResourceTest, WithAnEmptyDownloadFolderTheBuiltInResourceLoadsAndNothingIsCached) {
    ResAssetPtr node = UResources::Load(kNode);
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->fromPatch);
    EXPECT_EQ(node->source, std::string(kNode) + ".json");
    EXPECT_EQ(node->bytes, BuiltIn(kNode));
    EXPECT_TRUE(ResManager::Ins()->CachedObjects.empty());
    EXPECT_EQ(ResManager::Ins()->gameObject()->name, "ResManager(AUTO)");
    EXPECT_FALSE(UResources::Load("Prefabs/PlayScene/NoSuchThing"));
}

TEST_F(ResourceTest, APatchFileOverridesTheBuiltInResourceAndIsCached) {
    const std::string patched = R"({"name": "PatchedNode"})";
    // The file is in place before the first load, so this test needs no ReadDownloadDir call. The
    // second entry shows that the one matching the resource's last path part is chosen.
    Downloaded(kNodeFile, ZipBytes({{"Node.json", patched}, {"Other.json", "{}"}}));
    ResAssetPtr node = UResources::Load(kNode, AssetType::Template);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->fromPatch);
    EXPECT_EQ(node->bytes, patched);
    // The same pointer again means the second load came from the cache.
    EXPECT_EQ(UResources::Load(kNode, AssetType::Template), node);
    GameObject* made = UResources::Instantiate(kNode);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "PatchedNode");
    // A package without an asset of the requested kind answers nothing rather than the built-in one.
    EXPECT_FALSE(UResources::Load(kNode, AssetType::Sprite));
    // ReqFile looks up the full flattened name; the last path part alone finds nothing.
    EXPECT_EQ(UResources::ReqFile(kNodeFile), Downloads() / kNodeFile);
    EXPECT_FALSE(UResources::ReqFile("Node"));
}

TEST_F(ResourceTest, APatchFileThatIsNoPackageLoadsNothingAndSaysSo) {
    Downloaded(kNodeFile, "this is not a zip archive");
    LogCapture log;
    // A built-in Node exists, yet a broken patch does not fall back to it: the load answers empty
    // and the error is logged.
    EXPECT_FALSE(UResources::Load(kNode));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[ResManager] patch Prefabs_!_PlayScene_!_Node is not a package"));
}

TEST_F(ResourceTest, AsynchronousLoadsOfOnePathShareOneLoadAndAnswerInOrder) {
    std::vector<std::pair<int, ResAssetPtr>> answers;
    UResources::LoadAsync(kNode, [&](ResAssetPtr a) { answers.emplace_back(1, a); });
    UResources::LoadAsync(kNode, [&](ResAssetPtr a) { answers.emplace_back(2, a); });
    // Callbacks do not run inside LoadAsync; they come with a later frame.
    EXPECT_TRUE(answers.empty());
    Frames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 1);
    EXPECT_EQ(answers[1].first, 2);
    ASSERT_TRUE(answers[0].second);
    // Built-in loads are not cached: one pointer for both means one load.
    EXPECT_EQ(answers[0].second, answers[1].second);
    EXPECT_TRUE(ResManager::Ins()->AsyncLoadingQueue.empty());

    // The queue is empty by now, so this request starts a load of its own and gets a different
    // pointer.
    UResources::LoadAsync(kNode, [&](ResAssetPtr a) { answers.emplace_back(3, a); });
    Frames(2);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_NE(answers[2].second, answers[0].second);
}

TEST_F(ResourceTest, AScenePackageIsKeptOnlyWhenItHoldsTheSceneAndGoesAfterTheSceneLoads) {
    Downloaded("_Scenes_!_Map", ZipBytes({{"Scenes/Map.json", R"({"objects": []})"}}));
    // This package is named for Play but holds Splash. Asking for Play fails because the scene is
    // not inside, and asking for Splash fails because no package carries that name.
    Downloaded("_Scenes_!_Play", ZipBytes({{"Scenes/Splash.json", R"({"objects": []})"}}));
    ResManager::Get()->ReadDownloadDir();
    EXPECT_TRUE(UResources::ReqScene("_Scenes/Map"));
    EXPECT_FALSE(UResources::ReqScene("_Scenes/Play"));
    EXPECT_FALSE(UResources::ReqScene("_Scenes/Splash"));
    EXPECT_EQ(ResManager::Ins()->SceneText("Map"), R"({"objects": []})");

    bool kept = false;
    // The flag starts false and turns true after one frame, so it proves that the callback ran.
    UResources::ReqSceneAsync("_Scenes/Map", [&](bool k) { kept = k; });
    Frames(1);
    EXPECT_TRUE(kept);

    Downloaded(kNodeFile, ZipBytes({{"Node.json", "{}"}}));
    ResManager::Ins()->ReadDownloadDir();
    ASSERT_TRUE(UResources::ReqScene("_Scenes/Map"));
    ASSERT_TRUE(UResources::Load(kNode));
    // Scene packages are dropped at once, while cached objects survive until the next frame.
    ResManager::Ins()->OnSceneLoaded();
    EXPECT_TRUE(ResManager::Ins()->CachedSceneBundles.empty());
    EXPECT_FALSE(ResManager::Ins()->CachedObjects.empty());
    Frames(1);
    EXPECT_TRUE(ResManager::Ins()->CachedObjects.empty());
}

TEST_F(ResourceTest, StreamingAssetsComeFromADownloadedFileFirst) {
    TempFolder root;
    // A temporary resource root supplies the built-in file, so the test does not depend on shipped
    // streaming assets.
    root.Write("StreamingAssets/video/intro.txt", "built-in");
    ScopedResourceRoot scoped(root.Path());
    ResManager* m = ResManager::Get();
    EXPECT_EQ(m->GetUpdatedStreamingAssetPath("video/intro.txt"),
              "file://" + (root.Path() / "StreamingAssets" / "video/intro.txt").string());
    EXPECT_EQ(UResources::LoadStreamingAsset("video/intro.txt"), "built-in");
    EXPECT_FALSE(UResources::LoadStreamingAsset("video/missing.txt"));

    // The download is matched by the file name without folder or extension: "video/intro.txt" is
    // looked for as "intro".
    Downloaded("intro", "downloaded");
    m->ReadDownloadDir();
    EXPECT_EQ(m->GetUpdatedStreamingAssetPath("video/intro.txt"),
              "file://" + (Downloads() / "intro").string());
    std::optional<std::string> got;
    UResources::LoadStreamingAssetAsync("video/intro.txt", [&](std::optional<std::string> b) { got = b; });
    ASSERT_TRUE(Until([&] { return got.has_value(); }));
    EXPECT_EQ(got, "downloaded");
}

TEST_F(ResourceTest, TheWebCacheKeepsAFileNamedByTheAddressUntilRemoved) {
    PatchServer server;
    server.ServeWeb("ad.png", "picture v1");
    const std::string url = server.Base() + "/web/ad.png";
    const std::string dir = (user.Path() / "AdCache").string() + "/";
    // The cache file lies in the given folder, and its name depends on the whole address: the same
    // address gives the same file, while adding "?2" gives another.
    EXPECT_EQ(ResManager::CacheFile(dir, url).substr(0, dir.size()), dir);
    EXPECT_EQ(ResManager::CacheFile(dir, url), ResManager::CacheFile(dir, url));
    EXPECT_NE(ResManager::CacheFile(dir, url), ResManager::CacheFile(dir, url + "?2"));

    std::shared_ptr<WebRequest> fetched = WebRequest::Get(url);
    fetched->SendBlocking();
    ASSERT_EQ(fetched->Error(), "");
    EXPECT_EQ(UResources::LoadAsset(dir, url), "picture v1");
    EXPECT_TRUE(UResources::SaveAsset(dir, url, *fetched));
    EXPECT_TRUE(std::filesystem::is_regular_file(ResManager::CacheFile(dir, url)));

    // The server now has v2, so getting v1 from both loads below shows that the saved copy
    // answers.
    server.ServeWeb("ad.png", "picture v2");
    EXPECT_EQ(UResources::LoadAsset(dir, url), "picture v1");
    std::optional<std::string> async;
    UResources::LoadAssetAsync(dir, url, [&](std::optional<std::string> b) { async = b; });
    ASSERT_TRUE(Until([&] { return async.has_value(); }));
    EXPECT_EQ(async, "picture v1");

    EXPECT_TRUE(UResources::RemoveAsset(dir, url));
    EXPECT_FALSE(std::filesystem::exists(ResManager::CacheFile(dir, url)));
    // Without the reset the old answer would still be there and Until would return at once, before
    // the new load had finished.
    async.reset();
    UResources::LoadAssetAsync(dir, url, [&](std::optional<std::string> b) { async = b; });
    ASSERT_TRUE(Until([&] { return async.has_value(); }));
    EXPECT_EQ(async, "picture v2");
}

} // namespace

namespace {

TEST_F(ResourceTest, EngineLoadsOfTemplatesAndScenesTakeThePatchToo) {
    Downloaded(kNodeFile, ZipBytes({{"Node.json", R"({"name": "PatchedNode"})"}}));
    // The scene entry lies at the top of this archive, while the Map package in the earlier test
    // keeps its entry under "Scenes/"; both places are accepted.
    Downloaded("_Scenes_!_Patched", ZipBytes({{"Patched.json", R"({"objects": [{"name": "FromPatch"}]})"}}));
    ResManager::Get()->ReadDownloadDir();
    GameObject* node = Templates::Instantiate(kNode);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name, "PatchedNode");

    // The package has to be requested first, so that the manager holds it when the engine loads
    // the scene by its bare name.
    ASSERT_TRUE(UResources::ReqScene("_Scenes/Patched"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Patched"));
    EXPECT_NE(world().Find("FromPatch"), nullptr);
    // Without the manager the engine reads its own files again.
    world().DestroyImmediate(ResManager::Ins()->gameObject());
    GameObject* builtIn = Templates::Instantiate(kNode);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->name, "Node");
}

} // namespace
