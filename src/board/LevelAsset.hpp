#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw {

// A bundle of fifty levels: the resource folder "Levels/Level_<B>" holding one text asset per level,
// named by its number ("Levels/Level_50/7.json"), and whatever the levels share (their tileset).
class LevelAsset {
public:
    // The bundle that holds `level`: ceil(level / 50) * 50.
    static int BundleOf(int level);
    // The bundle folder, or nothing when there is none.
    static std::optional<LevelAsset> Load(int bundle);

    const std::string& Path() const { return path_; }
    // The level's text asset; nothing when the bundle does not hold it.
    std::optional<std::string> GetLevelAsset(int level) const;
    // Resource path of the level's text asset ("Levels/Level_50/7").
    std::string LevelPath(int level) const { return path_ + "/" + std::to_string(level); }
    // A file the level names relative to its own folder (an external tileset); nothing when it is
    // missing or lies outside the assets.
    std::optional<std::string> ReadBeside(std::string_view relative) const;

private:
    explicit LevelAsset(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

} // namespace cw
