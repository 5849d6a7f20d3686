#pragma once

#include <filesystem>

namespace cw {

// Android has no fontconfig configuration: the game ships its fonts and points fontconfig at them
// with a configuration of its own, written before the first text is drawn.
class PackagedFonts {
public:
    // Writes `config`: the fonts in `fontsFolder`, the cache in `cacheFolder`, and the generic
    // families mapped to the shipped faces (DejaVu Sans, then WenQuanYi Micro Hei for CJK).
    // False when it cannot be written.
    static bool WriteConfig(const std::filesystem::path& config, const std::filesystem::path& fontsFolder,
                            const std::filesystem::path& cacheFolder);
    // WriteConfig and FONTCONFIG_FILE naming it, for this process.
    static bool Use(const std::filesystem::path& config, const std::filesystem::path& fontsFolder,
                    const std::filesystem::path& cacheFolder);
};

} // namespace cw
