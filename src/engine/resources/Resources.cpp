/*
 * Finds and reads game data below one root folder, with all state in a single object made on first
 * use. LoadText asks the override, then the text cache, then the disk through Find, and caches
 * only what came from disk. Cached texts are keyed by resource path alone, which is why a new root
 * empties them.
 */
#include "engine/resources/Resources.hpp"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace cw {
namespace {

struct State {
    std::filesystem::path root;
    std::unordered_map<std::string, std::string> texts;
    Resources::Override override;
};

std::filesystem::path DefaultRoot() {
    std::error_code ec;
    auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
    // Without a readable link the path would be a plain "assets" in the working directory;
    // checking the error first rules that out.
    if (!ec && std::filesystem::is_directory(beside)) return beside;
    return CRUMBWISE_ASSET_DIR;
}

State& S() {
    static State state{DefaultRoot(), {}, {}};
    return state;
}

} // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    S().root = root;
    S().texts.clear();
}

const std::filesystem::path& Resources::Root() {
    return S().root;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    // Resource paths come from data files: keep them inside the assets folder.
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) return std::nullopt;
    // Whole parts are compared, so "a/../b" is refused and "a..b" is allowed.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (std::string_view ext : extensions) {
        // The extension is appended, not swapped: "v1.2" becomes "v1.2.json". The first existing
        // file in list order wins.
        std::filesystem::path candidate = S().root / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (S().override)
        if (std::optional<std::string> text = S().override(path)) return text;
    auto& texts = S().texts;
    if (auto it = texts.find(std::string(path)); it != texts.end()) return it->second;
    auto file = Find(path);
    // A miss is not remembered, so a file added later is found by the next call.
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return texts.emplace(std::string(path), buffer.str()).first->second;
}

void Resources::SetOverride(Override override) {
    S().override = std::move(override);
}

void Resources::ClearCache() {
    S().texts.clear();
}

} // namespace cw
