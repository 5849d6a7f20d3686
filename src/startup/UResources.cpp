/*
 * Forwards resource requests to ResManager, fetched anew in each call, and supplies the answer
 * itself when there is none: null, nullopt or false. The asynchronous forms then hand that answer
 * to onDone, so a caller waiting for it is not left hanging. LoadText and Instantiate build on
 * Load and turn the asset's bytes into text or game objects.
 */
#include "startup/UResources.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/Templates.hpp"

#include <nlohmann/json.hpp>

namespace cw {

ResAssetPtr UResources::Load(std::string_view path, AssetType type) {
    ResManager* m = ResManager::Get();
    return m ? m->Load(path, type) : nullptr;
}

std::optional<std::string> UResources::LoadText(std::string_view path) {
    ResAssetPtr asset = Load(path, AssetType::Text);
    if (!asset) return std::nullopt;
    // An empty resource still gives an engaged optional holding an empty string; nullopt means
    // that Load found nothing.
    return asset->bytes;
}

GameObject* UResources::Instantiate(std::string_view path, GameObject* parent) {
    ResAssetPtr asset = Load(path, AssetType::Template);
    if (!asset) {
        Log::Error("[UResources] no template at \"{}\"", path);
        return nullptr;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the check below
    // catches along with arrays and plain values. ordered_json keeps the keys in file order, where
    // plain json would sort them.
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(asset->bytes, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) {
        Log::Error("[UResources] \"{}\" is not a JSON object", path);
        return nullptr;
    }
    return Templates::Instantiate(tree, parent, path);
}

void UResources::LoadAsync(std::string_view path, AssetType type, std::function<void(ResAssetPtr)> onDone) {
    // Without a manager onDone runs inside this call, before it returns, so callers must not count
    // on it coming later. An empty function is skipped, since calling it would throw.
    if (ResManager* m = ResManager::Get())
        m->LoadAsync(path, type, std::move(onDone));
    else if (onDone)
        onDone(nullptr);
}

std::optional<std::filesystem::path> UResources::ReqFile(std::string_view name) {
    ResManager* m = ResManager::Get();
    return m ? m->ReqFile(name) : std::nullopt;
}

bool UResources::ReqScene(std::string_view path) {
    ResManager* m = ResManager::Get();
    return m && m->ReqScene(path);
}

void UResources::ReqSceneAsync(std::string_view path, std::function<void(bool)> onDone) {
    if (ResManager* m = ResManager::Get())
        m->ReqSceneAsync(path, std::move(onDone));
    else if (onDone)
        onDone(false);
}

std::optional<std::string> UResources::LoadStreamingAsset(std::string_view path) {
    ResManager* m = ResManager::Get();
    return m ? m->LoadStreamingAsset(path) : std::nullopt;
}

void UResources::LoadStreamingAssetAsync(std::string_view path,
                                         std::function<void(std::optional<std::string>)> onDone) {
    if (ResManager* m = ResManager::Get())
        m->LoadStreamingAssetAsync(path, std::move(onDone));
    else if (onDone)
        onDone(std::nullopt);
}

std::optional<std::string> UResources::LoadAsset(std::string_view dir, std::string_view url) {
    ResManager* m = ResManager::Get();
    return m ? m->LoadAsset(dir, url) : std::nullopt;
}

void UResources::LoadAssetAsync(std::string_view dir, std::string_view url,
                                std::function<void(std::optional<std::string>)> onDone) {
    if (ResManager* m = ResManager::Get())
        m->LoadAssetAsync(dir, url, std::move(onDone));
    else if (onDone)
        onDone(std::nullopt);
}

bool UResources::SaveAsset(std::string_view dir, std::string_view url, const WebRequest& transfer) {
    ResManager* m = ResManager::Get();
    return m && m->SaveAsset(dir, url, transfer);
}

bool UResources::RemoveAsset(std::string_view dir, std::string_view url) {
    ResManager* m = ResManager::Get();
    return m && m->RemoveAsset(dir, url);
}

} // namespace cw
