/*
 * Answers atlas requests by tag, but only after a scene has loaded since Install. One process-wide
 * state holds both flags: Install subscribes, the scene event turns listening on, and Request then
 * calls the answer before it returns.
 */
#include "ui/AtlasLoader.hpp"

#include "ui/Atlas.hpp"
#include "ui/LResources.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/SceneManager.hpp"

namespace cw {
namespace {

struct State {
    bool installed = false;
    bool listening = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void AtlasLoader::Install() {
    if (S().installed) return;
    S().installed = true;
    SceneManager::OnSceneLoaded([](const std::string&) { S().listening = true; });
}

void AtlasLoader::Request(std::string_view tag, const Answer& answer) {
    if (!S().listening || tag.empty()) return;
    Log::Info("请求图集{}", tag);
    if (answer) answer(LResources::LoadAtlas(tag));
}

bool AtlasLoader::Listening() {
    return S().listening;
}

void AtlasLoader::Reset() {
    S() = State{};
}

} // namespace cw
