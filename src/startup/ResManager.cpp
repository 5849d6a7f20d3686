/*
 * Answers resource loads from downloaded patch packages first and from the built-in files
 * otherwise. ReadDownloadDir records the folder's files by name, and Load turns a resource path
 * into such a name to see whether a patch covers it. Awake hooks PatchedText into Resources, so
 * the engine's own text loads see patches and opened scene packages too. The asynchronous variants
 * queue callbacks per key and run one load for each queue. A scene change empties the object and
 * scene caches, but the list of downloaded files stays until the folder is read again.
 */
#include "startup/ResManager.hpp"

#include "foundations/FileIO.hpp"
#include "startup/UpdateManager.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/resources/WebCache.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"

#include <exception>
#include <filesystem>

namespace cw {

CW_REGISTER_COMPONENT(ResManager);

namespace {

namespace fs = std::filesystem;

std::string LastComponent(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The type is part of the key because the same path can yield different entries for different
// types: "A/B" is kept as "A/B#1" for Text and "A/B#3" for Sprite.
std::string CacheKey(std::string_view path, AssetType type) {
    return std::string(path) + "#" + std::to_string(static_cast<int>(type));
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    // Links are refused because symlink_status does not follow them. When file_size fails it
    // returns the largest possible value, so that case ends in the same error. Built-in files pass
    // through here as well and obey the same limit.
    if (!fs::is_regular_file(fs::symlink_status(file, ec)) ||
        fs::file_size(file, ec) > UpdateManager::kMaxPatchBytes) {
        Log::Error("[ResManager] {} is not a patch file of at most {} bytes", file.string(),
                   UpdateManager::kMaxPatchBytes);
        return std::nullopt;
    }
    try {
        return FileIO::ReadAll(file);
    } catch (const std::exception& e) {
        Log::Error("[ResManager] cannot read {}: {}", file.string(), e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Fetch(const std::string& url) {
    std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    request->SendBlocking();
    if (!request->Error().empty()) {
        Log::Warning("[ResManager] {} failed: {}", url, request->Error());
        return std::nullopt;
    }
    return request->Bytes();
}

} // namespace

ResManager* ResManager::Get() {
    if (Ins()) return Ins();
    if (!App::Current()) return nullptr;
    GameObject::Create(kObjectName)->AddComponent<ResManager>();
    return Ins();
}

fs::path ResManager::DownloadDir() {
    // "/Update/" becomes "Update". Joined with its leading slash it would count as an absolute
    // path and replace the data folder instead of extending it.
    std::string_view name = DOWNLOAD_DIR_NAME.substr(1);
    name.remove_suffix(1);
    return UserData::Folder() / std::string(name);
}

std::string ResManager::FileNameFor(std::string_view path) {
    std::string name;
    // Patch names are flat because ReadDownloadDir does not look into subfolders and a patch index
    // accepts no names with separators.
    for (char c : path) {
        if (c == '/')
            name += DIR_SPLIT;
        else
            name += c;
    }
    return name;
}

std::span<const std::string_view> ResManager::Extensions(AssetType type) {
    // The order is the precedence for built-in files: a .svg is taken before a .png of the same
    // name. The arrays are static so that the returned span stays valid.
    static constexpr std::string_view kText[] = {"", ".json", ".txt", ".bytes"};
    static constexpr std::string_view kTemplate[] = {"", ".json"};
    static constexpr std::string_view kSprite[] = {".svg", ".png"};
    static constexpr std::string_view kAudio[] = {".wav", ".ogg"};
    static constexpr std::string_view kAny[] = {"",     ".json", ".txt", ".bytes",
                                                ".svg", ".png",  ".wav", ".ogg"};
    switch (type) {
    case AssetType::Text:
        return kText;
    case AssetType::Template:
    case AssetType::Scene:
        return kTemplate;
    case AssetType::Sprite:
        return kSprite;
    case AssetType::Audio:
        return kAudio;
    default:
        return kAny;
    }
}

void ResManager::Awake() {
    PersistentSingleton<ResManager>::Awake();
    // A second instance stops here, before it can touch the hook or the caches of the one in
    // charge.
    if (Ins() != this) return;
    // The scene listener is added once per process and looks up the current manager on each call,
    // so a manager made later is served by it without a second registration.
    static bool listening = false;
    if (!listening) {
        listening = true;
        SceneManager::OnSceneLoaded([](const std::string&) {
            if (ResManager* manager = Ins()) manager->OnSceneLoaded();
        });
    }
    Resources::SetOverride([](std::string_view path) -> std::optional<std::string> {
        ResManager* manager = Ins();
        return manager ? manager->PatchedText(path) : std::nullopt;
    });
    ReadDownloadDir();
}

void ResManager::OnDestroy() {
    // Only the instance in charge removes the hook; a duplicate going away must not switch patches
    // off for the live one.
    if (Ins() == this) {
        Resources::SetOverride(nullptr);
        // Texts and templates read from patches must not outlive the manager that read them.
        if (!DownloadedFiles.empty()) {
            Resources::ClearCache();
            Templates::ClearCache();
        }
    }
    PersistentSingleton<ResManager>::OnDestroy();
}

std::optional<std::string> ResManager::PatchedText(std::string_view path) {
    constexpr std::string_view kScenes = "Scenes/";
    // "Scenes/Map" asks the open packages for "Map". If none has it, the path is still tried as an
    // ordinary patch file.
    if (!CachedSceneBundles.empty() && path.substr(0, kScenes.size()) == kScenes)
        if (std::optional<std::string> scene = SceneText(path.substr(kScenes.size()))) return scene;
    // Load would fall back to the built-in files, so paths without a patch stop here and are left
    // to the engine's normal lookup.
    if (DownloadedFiles.empty() || !DownloadedFiles.count(FileNameFor(path))) return std::nullopt;
    ResAssetPtr asset = Load(path, AssetType::Text);
    if (!asset) return std::nullopt;
    return asset->bytes;
}

void ResManager::ReadDownloadDir() {
    // Taken before the clearing: if patches were removed and none are left, the engine caches may
    // still hold their texts and must be emptied too.
    const bool hadFiles = !DownloadedFiles.empty();
    CachedObjects.clear();
    CachedSceneBundles.clear();
    DownloadedFiles.clear();
    std::error_code ec;
    const fs::path folder = DownloadDir();
    if (fs::is_directory(folder, ec))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            // A link could point anywhere on the device: only plain files of the folder itself count.
            if (!entry.is_symlink(ec) && entry.is_regular_file(ec))
                DownloadedFiles[entry.path().filename().string()] = entry.path();
    // Parsed templates and texts may come from files that just changed. Only then: screens keep
    // pointers into the template cache.
    if (hadFiles || !DownloadedFiles.empty()) {
        Resources::ClearCache();
        Templates::ClearCache();
    }
}

ResAssetPtr ResManager::Load(std::string_view path, AssetType type) {
    const std::string key = CacheKey(path, type);
    if (auto cached = CachedObjects.find(key); cached != CachedObjects.end()) return cached->second;
    // Once a patch file exists for the path, its result is final: if the package lacks the entry,
    // the answer is null and the built-in file is not tried. Only successful patch loads are
    // cached; failures and built-in files are read again on each request.
    if (auto file = DownloadedFiles.find(FileNameFor(path)); file != DownloadedFiles.end()) {
        ResAssetPtr asset = LoadFromPatch(std::string(path), type, file->second);
        if (asset) CachedObjects[key] = asset;
        return asset;
    }
    return LoadBuiltIn(std::string(path), type);
}

ResAssetPtr ResManager::LoadFromPatch(const std::string& path, AssetType type, const fs::path& file) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return nullptr;
    std::unique_ptr<AssetPackage> package = AssetPackage::Open(std::move(*bytes));
    if (!package) {
        Log::Error("[ResManager] patch {} is not a package", file.filename().string());
        return nullptr;
    }
    // The package is searched by the last part of the path: "Prefabs/PlayScene/Node" looks for
    // "Node" with the extensions of the type. A missing entry is not logged, an unreadable one is.
    std::optional<std::string> entry = package->Find(LastComponent(path), Extensions(type));
    if (!entry) return nullptr;
    std::optional<std::string> data = package->Read(*entry);
    if (!data) {
        Log::Error("[ResManager] patch {}: cannot read {}", file.filename().string(), *entry);
        return nullptr;
    }
    return std::make_shared<const ResAsset>(ResAsset{path, *entry, std::move(*data), true});
}

ResAssetPtr ResManager::LoadBuiltIn(const std::string& path, AssetType type) {
    std::optional<fs::path> file;
    // Extensions are tried one at a time so that their order in the list decides.
    for (std::string_view ext : Extensions(type))
        if ((file = Resources::Find(path, {ext}))) break;
    if (!file) return nullptr;
    std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) return nullptr;
    std::error_code ec;
    return std::make_shared<const ResAsset>(ResAsset{
        path, fs::relative(*file, Resources::Root(), ec).generic_string(), std::move(*bytes), false});
}

void ResManager::LoadAsync(std::string_view path, AssetType type, std::function<void(ResAssetPtr)> onDone) {
    const std::string key = CacheKey(path, type);
    // A cached asset is handed over before this call returns, so the callback must be ready to run
    // inside it.
    if (auto cached = CachedObjects.find(key); cached != CachedObjects.end()) {
        if (onDone) onDone(cached->second);
        return;
    }
    auto& queue = AsyncLoadingQueue[key];
    queue.push_back(std::move(onDone));
    // Only the first waiter starts a load; three requests for one key make one sequence and three
    // callbacks. An empty callback is queued too, so a load can be started just to fill the cache.
    if (queue.size() == 1) StartSequence(RunAsyncLoad(key, std::string(path), type));
}

// Key and path are taken by value because the coroutine goes on after the caller's string views
// may have expired.
Sequence ResManager::RunAsyncLoad(std::string key, std::string path, AssetType type) {
    co_await NextFrame();
    ResAssetPtr asset = Load(path, type);
    // The queue leaves the map before the callbacks run. A callback may then ask for the same key
    // again, which opens a new queue instead of growing the one being walked.
    auto waiting = AsyncLoadingQueue.extract(key);
    if (waiting.empty()) co_return;
    for (auto& callback : waiting.mapped())
        if (callback) callback(asset);
}

std::optional<fs::path> ResManager::ReqFile(std::string_view name) const {
    auto it = DownloadedFiles.find(name);
    if (it == DownloadedFiles.end()) return std::nullopt;
    return it->second;
}

bool ResManager::ReqScene(std::string_view path) {
    if (CachedSceneBundles.count(path)) return true;
    // "_Scenes/Map" is looked up as the file "_Scenes_!_Map", which must hold an entry for "Map".
    // The package is kept only after that check, so a kept package is known to contain its scene.
    auto file = DownloadedFiles.find(FileNameFor(path));
    if (file == DownloadedFiles.end()) return false;
    std::optional<std::string> bytes = ReadFile(file->second);
    if (!bytes) return false;
    std::unique_ptr<AssetPackage> package = AssetPackage::Open(std::move(*bytes));
    if (!package) {
        Log::Error("[ResManager] patch {} is not a package", file->first);
        return false;
    }
    if (!package->Find(LastComponent(path), Extensions(AssetType::Scene))) return false;
    CachedSceneBundles[std::string(path)] = std::move(package);
    return true;
}

void ResManager::ReqSceneAsync(std::string_view path, std::function<void(bool)> onDone) {
    auto& queue = AsyncLoadingSceneQueue[std::string(path)];
    // Unlike LoadAsync there is no immediate answer: even for a package already kept, the callback
    // comes after the next frame.
    queue.push_back(std::move(onDone));
    if (queue.size() == 1) StartSequence(RunSceneLoad(std::string(path)));
}

Sequence ResManager::RunSceneLoad(std::string path) {
    co_await NextFrame();
    const bool kept = ReqScene(path);
    auto waiting = AsyncLoadingSceneQueue.extract(path);
    if (waiting.empty()) co_return;
    for (auto& callback : waiting.mapped())
        if (callback) callback(kept);
}

std::optional<std::string> ResManager::SceneText(std::string_view sceneName) const {
    // Packages are searched in the order of their paths, and the first one with a matching entry
    // answers.
    for (const auto& [path, package] : CachedSceneBundles)
        if (std::optional<std::string> entry = package->Find(sceneName, Extensions(AssetType::Scene)))
            return package->Read(*entry);
    return std::nullopt;
}

void ResManager::OnSceneLoaded() {
    CachedSceneBundles.clear();
    StartSequence(ClearNextFrame());
}

Sequence ResManager::ClearNextFrame() {
    // Waiting a frame lets objects that start up with the new scene still use the cache. Scene
    // packages opened in the meantime are dropped as well. Assets already handed out live on
    // through their shared pointers.
    co_await NextFrame();
    CachedObjects.clear();
    CachedSceneBundles.clear();
}

std::string ResManager::GetUpdatedStreamingAssetPath(std::string_view path) const {
    // Folder and extension are ignored: "Data/levels.json" is replaced by a downloaded file named
    // "levels", and so is any other path with that stem.
    const std::string stem = fs::path(std::string(path)).stem().string();
    if (auto file = DownloadedFiles.find(stem); file != DownloadedFiles.end())
        return "file://" + file->second.string();
    const std::string combined = (Resources::Root() / "StreamingAssets" / std::string(path)).string();
    return combined.find("://") == std::string::npos ? "file://" + combined : combined;
}

std::optional<std::string> ResManager::LoadStreamingAsset(std::string_view path) {
    return Fetch(GetUpdatedStreamingAssetPath(path));
}

void ResManager::LoadStreamingAssetAsync(std::string_view path,
                                         std::function<void(std::optional<std::string>)> onDone) {
    StartSequence(RunTransfer(WebRequest::Get(GetUpdatedStreamingAssetPath(path)), std::move(onDone)));
}

Sequence ResManager::RunTransfer(std::shared_ptr<WebRequest> request,
                                 std::function<void(std::optional<std::string>)> onDone) {
    request->Send();
    // A named awaiter: GCC 12 destroys the temporaries of a co_await expression twice.
    WaitAwaiter transferDone = WaitUntil([request] { return request->Poll(); });
    co_await transferDone;
    // Stays empty on failure, and onDone is called either way, so a caller waiting for the answer
    // is not left hanging.
    std::optional<std::string> result;
    if (request->Error().empty())
        result = request->Bytes();
    else
        Log::Warning("[ResManager] {} failed: {}", request->Url(), request->Error());
    if (onDone) onDone(std::move(result));
}

std::string ResManager::CacheFile(std::string_view dir, std::string_view url) {
    return WebCache::CacheFile(dir, url);
}

std::optional<std::string> ResManager::LoadAsset(std::string_view dir, std::string_view url) {
    // Loading stores no copy here; keeping the bytes is a separate SaveAsset call.
    return Fetch(WebCache::Source(dir, url));
}

void ResManager::LoadAssetAsync(std::string_view dir, std::string_view url,
                                std::function<void(std::optional<std::string>)> onDone) {
    StartSequence(RunTransfer(WebRequest::Get(WebCache::Source(dir, url)), std::move(onDone)));
}

bool ResManager::SaveAsset(std::string_view dir, std::string_view url, const WebRequest& transfer) {
    return WebCache::Save(dir, url, transfer.Bytes());
}

bool ResManager::RemoveAsset(std::string_view dir, std::string_view url) {
    return WebCache::Remove(dir, url);
}

} // namespace cw
