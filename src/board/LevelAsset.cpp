/*
 * Maps level numbers to bundles and reads text assets from a bundle's folder, giving nothing when
 * the folder or file cannot be had.
 */
#include "board/LevelAsset.hpp"

#include "board/PrefabPath.hpp"
#include "engine/resources/Resources.hpp"

#include <filesystem>

namespace cw {

int LevelAsset::BundleOf(int level) {
    constexpr int kPerBundle = 50;
    if (level <= 0) return 0;
    // Integer division rounds up: levels 1 to 50 give 50, and 51 gives 100.
    return (level + kPerBundle - 1) / kPerBundle * kPerBundle;
}

std::optional<LevelAsset> LevelAsset::Load(int bundle) {
    std::string path = PrefabPath::LevelBundle(bundle);
    std::error_code ec;
    if (!std::filesystem::is_directory(Resources::Root() / path, ec)) return std::nullopt;
    return LevelAsset(std::move(path));
}

std::optional<std::string> LevelAsset::GetLevelAsset(int level) const {
    return Resources::LoadText(LevelPath(level));
}

std::optional<std::string> LevelAsset::ReadBeside(std::string_view relative) const {
    const std::filesystem::path joined = (std::filesystem::path(path_) / relative).lexically_normal();
    // Normalising first resolves inner "..", so one still leading means the path climbs out.
    if (joined.empty() || joined.is_absolute() || *joined.begin() == "..") return std::nullopt;
    return Resources::LoadText(joined.generic_string());
}

} // namespace cw
