#pragma once

#include "startup/ResManager.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class GameObject;
class WebRequest;

// Every resource load of the game: the static front of ResManager (a downloaded patch wins over the
// built-in resource). All forms answer nothing when no game runs.
class UResources {
public:
    static ResAssetPtr Load(std::string_view path) { return Load(path, AssetType::Any); }
    static ResAssetPtr Load(std::string_view path, AssetType type);
    // The text of a data resource.
    static std::optional<std::string> LoadText(std::string_view path);
    // A template made under `parent`; nullptr (logged) when it is missing or not a JSON object.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static void LoadAsync(std::string_view path, std::function<void(ResAssetPtr)> onDone) {
        LoadAsync(path, AssetType::Any, std::move(onDone));
    }
    static void LoadAsync(std::string_view path, AssetType type, std::function<void(ResAssetPtr)> onDone);
    static std::optional<std::filesystem::path> ReqFile(std::string_view name);
    static bool ReqScene(std::string_view path);
    static void ReqSceneAsync(std::string_view path, std::function<void(bool)> onDone);
    static std::optional<std::string> LoadStreamingAsset(std::string_view path);
    static void LoadStreamingAssetAsync(std::string_view path,
                                        std::function<void(std::optional<std::string>)> onDone);
    static std::optional<std::string> LoadAsset(std::string_view dir, std::string_view url);
    static void LoadAssetAsync(std::string_view dir, std::string_view url,
                               std::function<void(std::optional<std::string>)> onDone);
    static bool SaveAsset(std::string_view dir, std::string_view url, const WebRequest& transfer);
    static bool RemoveAsset(std::string_view dir, std::string_view url);
};

} // namespace cw
