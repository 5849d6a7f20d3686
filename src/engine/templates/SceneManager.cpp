/*
 * Changes scenes by tearing down the old objects and building new ones from a cached template. A
 * load request is checked at once but carried out after the frame, and listeners are told last.
 * The active name and the listeners share one function-local static.
 */
#include "engine/templates/SceneManager.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/Templates.hpp"

namespace cw {
namespace {

struct SceneState {
    std::string active;
    std::vector<std::function<void(const std::string&)>> listeners;
};

SceneState& S() {
    static SceneState state;
    return state;
}

std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

} // namespace

bool SceneManager::LoadSceneNow(std::string_view name) {
    const nlohmann::ordered_json* scene = Templates::Load(ScenePath(name));
    if (!scene) return false;
    auto objects = scene->find("objects");
    if (objects == scene->end() || !objects->is_array()) {
        Log::Error("[Scene] \"{}\" has no \"objects\" list", name);
        return false;
    }
    World& world = App::Current()->GetWorld();
    // Reached only once the scene has parsed and has its list, so a bad scene leaves the current
    // one running.
    world.DestroyScene();
    KeyValueStore::CheckpointDefault();
    // Set before the objects are built, so code they run on creation already sees the new name.
    S().active = std::string(name);
    Templates::InstantiateScene(*objects, ScenePath(name));
    Log::Info("[Scene] loaded {}", name);
    // A copy, so a listener may add or clear listeners during the loop.
    auto listeners = S().listeners;
    for (auto& l : listeners) l(S().active);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Templates::Load(ScenePath(name))) return false;
    App::Current()->AfterFrame([scene = std::string(name)] { LoadSceneNow(scene); });
    return true;
}

const std::string& SceneManager::ActiveScene() { return S().active; }

void SceneManager::OnSceneLoaded(std::function<void(const std::string&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::ClearListeners() { S().listeners.clear(); }

} // namespace cw
