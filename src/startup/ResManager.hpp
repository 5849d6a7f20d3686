#pragma once

#include "startup/AssetPackage.hpp"

#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class WebRequest;

// What a load asks for; it picks the file extensions that may answer.
enum class AssetType { Any, Text, Template, Sprite, Audio, Scene };

// A loaded resource: its bytes and where they came from.
struct ResAsset {
    std::string path;
    // The file or package entry that answered ("Prefabs/PlayScene/Node.json", "Node.json").
    std::string source;
    std::string bytes;
    bool fromPatch = false;
};

using ResAssetPtr = std::shared_ptr<const ResAsset>;

// The loader behind UResources: a downloaded patch file for a resource's path wins over the built-in
// resource. Lives on the persistent object "ResManager(AUTO)", made on first use.
class ResManager : public PersistentSingleton<ResManager> {
public:
    static constexpr std::string_view DOWNLOAD_DIR_NAME = "/Update/";
    static constexpr std::string_view DIR_SPLIT = "_!_";
    static constexpr std::string_view kObjectName = "ResManager(AUTO)";

    // Files of the download folder by name; loads from patch files; open scene packages; the waiting
    // callbacks of running asynchronous loads.
    std::map<std::string, std::filesystem::path, std::less<>> DownloadedFiles;
    std::map<std::string, ResAssetPtr, std::less<>> CachedObjects;
    std::map<std::string, std::unique_ptr<AssetPackage>, std::less<>> CachedSceneBundles;
    std::map<std::string, std::vector<std::function<void(ResAssetPtr)>>, std::less<>> AsyncLoadingQueue;
    std::map<std::string, std::vector<std::function<void(bool)>>, std::less<>> AsyncLoadingSceneQueue;

    // The manager, made when there is none (nullptr when no game runs).
    static ResManager* Get();
    // The persistent data folder + "/Update/".
    static std::filesystem::path DownloadDir();
    // "Prefabs/PlayScene/Node" -> "Prefabs_!_PlayScene_!_Node".
    static std::string FileNameFor(std::string_view path);
    // File extensions that can hold a resource of the type.
    static std::span<const std::string_view> Extensions(AssetType type);

    // Installs itself as the first answer of every text and template load of the engine.
    void Awake() override;
    void OnDestroy() override;
    // A text resource from a scene package or a downloaded patch file; nothing when neither has it.
    std::optional<std::string> PatchedText(std::string_view path);

    // Forgets every cache and records the files now in the download folder.
    void ReadDownloadDir();

    // Nothing when the resource is missing, or its patch file is not a package holding it.
    ResAssetPtr Load(std::string_view path, AssetType type = AssetType::Any);
    // The answer comes with a later frame (at once when cached). Requests for a path and type made
    // while its load runs share that load and are answered in the order they came.
    void LoadAsync(std::string_view path, AssetType type, std::function<void(ResAssetPtr)> onDone);
    std::optional<std::filesystem::path> ReqFile(std::string_view name) const;

    // Opens the downloaded package for a scene path ("_Scenes/Map") and keeps it when it holds that
    // scene; true when a package for it is kept.
    bool ReqScene(std::string_view path);
    void ReqSceneAsync(std::string_view path, std::function<void(bool)> onDone);
    // The scene file from a kept package; nothing when no package has it.
    std::optional<std::string> SceneText(std::string_view sceneName) const;
    // Closes the scene packages; the object and scene caches go one frame later.
    void OnSceneLoaded();

    std::string GetUpdatedStreamingAssetPath(std::string_view path) const;
    // Blocks until the file is read; nothing on failure.
    std::optional<std::string> LoadStreamingAsset(std::string_view path);
    void LoadStreamingAssetAsync(std::string_view path,
                                 std::function<void(std::optional<std::string>)> onDone);

    // The web cache: the file `dir` followed by the decimal hash of `url`.
    static std::string CacheFile(std::string_view dir, std::string_view url);
    // The cached copy when there is one, else the address itself; blocks. Nothing on failure.
    std::optional<std::string> LoadAsset(std::string_view dir, std::string_view url);
    void LoadAssetAsync(std::string_view dir, std::string_view url,
                        std::function<void(std::optional<std::string>)> onDone);
    // Keeps the transfer's bytes unless a copy exists; false (logged) when the file cannot be written.
    bool SaveAsset(std::string_view dir, std::string_view url, const WebRequest& transfer);
    // False (logged) when the copy exists and cannot be removed.
    bool RemoveAsset(std::string_view dir, std::string_view url);

private:
    ResAssetPtr LoadFromPatch(const std::string& path, AssetType type, const std::filesystem::path& file);
    static ResAssetPtr LoadBuiltIn(const std::string& path, AssetType type);
    Sequence RunAsyncLoad(std::string key, std::string path, AssetType type);
    Sequence RunSceneLoad(std::string path);
    Sequence RunTransfer(std::shared_ptr<WebRequest> request,
                         std::function<void(std::optional<std::string>)> onDone);
    Sequence ClearNextFrame();
};

} // namespace cw
