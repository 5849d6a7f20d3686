#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// Game data addressed by path without extension ("Configure", "Prefabs/Cookies/blue"), read from
// the assets folder. Text is cached after the first read.
class Resources {
public:
    // Sets the assets folder; by default the one the build was made from, or "assets" beside the program.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The file a resource path names: the path itself, or with .json, .txt or .bytes appended.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions = {
                                                         "", ".json", ".txt", ".bytes"});
    // Whole text of a resource; empty when there is no such resource.
    static std::optional<std::string> LoadText(std::string_view path);
    // Asked first by LoadText (downloaded patches answer there); what it answers is not cached here.
    using Override = std::function<std::optional<std::string>(std::string_view path)>;
    static void SetOverride(Override override);
    // Forgets cached texts (a patch or a test changed the files).
    static void ClearCache();
};

} // namespace cw
