/*
 * Writes a small fontconfig XML file and points the process at it through an environment variable.
 * The variable is set only once the file is written, and fontconfig reads it when it initialises,
 * so Use has to run before the library's first use.
 */
#include "host/android/PackagedFonts.hpp"

#include "engine/core/Log.hpp"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace cw {
namespace {

// Quotes need no escape: the paths stand in element text, not in attributes.
std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

bool PackagedFonts::WriteConfig(const std::filesystem::path& config, const std::filesystem::path& fontsFolder,
                                const std::filesystem::path& cacheFolder) {
    std::error_code ec;
    // An error here is ignored: the result depends on the configuration file alone.
    std::filesystem::create_directories(cacheFolder, ec);
    std::ofstream out(config, std::ios::trunc);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>" << XmlText(fontsFolder.string()) << "</dir>\n"
        << "  <cachedir>" << XmlText(cacheFolder.string()) << "</cachedir>\n";
    for (const char* generic : {"sans-serif", "serif", "monospace"})
        out << "  <alias><family>" << generic << "</family><prefer><family>DejaVu Sans</family>"
            << "<family>WenQuanYi Micro Hei</family></prefer></alias>\n";
    out << "</fontconfig>\n";
    // Closed before the test, so that a failed flush of buffered text counts too; a failed open
    // also shows here, as the stream keeps its failure state.
    out.close();
    if (!out) {
        Log::Error("[Text] cannot write the font configuration {}", config.string());
        return false;
    }
    return true;
}

bool PackagedFonts::Use(const std::filesystem::path& config, const std::filesystem::path& fontsFolder,
                        const std::filesystem::path& cacheFolder) {
    if (!WriteConfig(config, fontsFolder, cacheFolder)) return false;
    return setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
}

} // namespace cw
