/*
 * Keeps the ordered layer names in one shared state and turns a name into its index, which is its
 * depth. Set and Reload replace the list and forget which names were warned about, so an index
 * holds only until the next such call.
 */
#include "engine/render/SortingLayers.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace cw {
namespace {

std::vector<std::string> BuiltIn() {
    return {"Background", "Default", "tile_layer", "Item", "Effect", "UI", "On Top UI"};
}

struct State {
    std::vector<std::string> names = BuiltIn();
    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State state;
    return state;
}

} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return S().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = S().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // The insert succeeds only the first time a name is seen, which limits the warning to one.
    if (S().warned.insert(std::string(name)).second)
        Log::Warning("[Render] unknown sorting layer \"{}\"; drawn as \"Default\"", name);
    // Ends the recursion below if "Default" itself is not in the list.
    if (name == "Default") return 0;
    return IndexOf("Default");
}

void SortingLayers::Set(std::vector<std::string> names) {
    // Unknown names fall back on "Default", so the list must hold it. Added in front, it moves the
    // others up: A, B becomes Default 0, A 1, B 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    S().names = std::move(names);
    S().warned.clear();
}

void SortingLayers::Reload() {
    S().names = BuiltIn();
    S().warned.clear();
    auto text = Resources::LoadText("SortingLayers");
    if (!text) return;
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    auto layers = json.is_object() ? json.find("layers") : json.end();
    if (json.is_discarded() || !json.is_object() || layers == json.end() || !layers->is_array()) {
        Log::Error(
            "[Render] SortingLayers should be {{\"layers\": [names, back to front]}}; built-in list kept");
        return;
    }
    std::vector<std::string> names;
    // Entries that are not strings are skipped; an empty result still gets "Default" from Set.
    for (const auto& n : *layers)
        if (n.is_string()) names.push_back(n.get<std::string>());
    Set(std::move(names));
}

} // namespace cw
