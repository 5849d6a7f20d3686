/*
 * Answers what the game asks about its host: language, screen, safe area, battery and model. The
 * queries look first at one process-wide set of overrides, then ask SDL, the environment, the
 * presentation or Linux system files, and fall back when those give nothing. Results are not
 * cached, so a changed override shows on the next call. Some queries build on others (the tag on
 * the language, the safe area on the screen, the level on the battery), so overriding the base
 * carries through. The mapping functions ignore overrides.
 */
#include "engine/platform/Device.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Screen.hpp"

#include <SDL.h>

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace cw {
namespace {

struct State {
    Device::Overrides overrides;
};

// A local static is built on first use, so it is ready even for calls made during static
// initialisation.
State& S() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taking unsigned char keeps tolower defined for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Text of blanks alone gives an empty string. For " 87\n" the first kept index is 1 and the last
// is 2, so two characters remain.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A missing or unreadable file leaves the line empty, so callers handle it just like a blank one.
std::string ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

bool HasPart(const std::string& region, std::string_view part) {
    // Parts are separated by '-' or '_': "hant-hk" has "hant" and "hk".
    size_t start = 0;
    // For "hant-hk" (length 7) the parts are 0 to 4 and 5 to 7; start then becomes 8 and the loop
    // ends. Whole parts are compared, so "hk" does not match inside a longer part.
    while (start <= region.size()) {
        size_t end = region.find_first_of("-_", start);
        if (end == std::string::npos) end = region.size();
        if (std::string_view(region).substr(start, end - start) == part) return true;
        start = end + 1;
    }
    return false;
}

// Chinese is absent because LanguageFromLocale needs the script or region to decide it.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 13> kCodes{{
    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},
    {"th", SystemLanguage::Thai},
    {"vi", SystemLanguage::Vietnamese},
    {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, // Android's old code for Indonesian
}};

// Nothing means the variable is unset or empty; Unknown means it is set to a language we do not
// map. DetectLanguage depends on the difference.
std::optional<SystemLanguage> FromVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return Device::LanguageFromPosix(value);
}

// Sources are tried from strongest to weakest. An LC_ALL of "nl_NL" ends the search with Unknown,
// because the user did choose a language, though not one listed here.
SystemLanguage DetectLanguage() {
    // SDL reads LANG and LANGUAGE only; LC_ALL and LC_MESSAGES override LANG when set.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        if (auto language = FromVariable(name)) return *language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        SystemLanguage found = SystemLanguage::Unknown;
        // SDL ends the list with an entry whose language is null, and the country may be null in
        // any entry. The loop stops at the first language we map.
        for (SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l)
            found = Device::LanguageFromLocale(l->language, l->country ? l->country : "");
        // The whole list is one allocation, so a single free releases it, after the last use of
        // its strings.
        SDL_free(locales);
        if (found != SystemLanguage::Unknown) return found;
    }
    return FromVariable("LANG").value_or(SystemLanguage::Unknown);
}

} // namespace

SystemLanguage Device::LanguageFromLocale(std::string_view language, std::string_view region) {
    std::string lang = Lower(language);
    std::string rest = Lower(region);
    if (const size_t cut = lang.find_first_of("-_"); cut != std::string::npos) {
        // Moves whatever follows the language code in front of the region: "zh-Hant" with "HK"
        // becomes "zh" and "hant-hk". It must run before lang is cut short.
        rest = lang.substr(cut + 1) + (rest.empty() ? "" : "-" + rest);
        lang.resize(cut);
    }
    // Only Chinese looks at script and region; elsewhere the region is ignored, so "pt" with "BR"
    // is simply Portuguese.
    if (lang == "zh") {
        if (HasPart(rest, "hant") || HasPart(rest, "tw") || HasPart(rest, "hk") || HasPart(rest, "mo"))
            return SystemLanguage::ChineseTraditional;
        if (HasPart(rest, "hans") || HasPart(rest, "cn") || HasPart(rest, "sg") || HasPart(rest, "my"))
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    for (const auto& [code, value] : kCodes)
        if (lang == code) return value;
    return SystemLanguage::Unknown;
}

// Drops the character set and modifier first: "zh_TW.UTF-8" becomes "zh" and "TW", hence
// ChineseTraditional, and "C.UTF-8" counts as "C". With neither present, find_first_of gives npos
// and substr keeps everything.
SystemLanguage Device::LanguageFromPosix(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    const size_t cut = locale.find('_');
    if (cut == std::string_view::npos) return LanguageFromLocale(locale, "");
    return LanguageFromLocale(locale.substr(0, cut), locale.substr(cut + 1));
}

// The views point at string literals, so they stay valid for the whole run. With no default label,
// compilers can warn when a new enumerator is not handled.
std::string_view Device::TagOf(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return "zh-Hans";
    case SystemLanguage::ChineseTraditional:
        return "zh-Hant";
    case SystemLanguage::English:
        return "en";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de";
    case SystemLanguage::Italian:
        return "it";
    case SystemLanguage::Japanese:
        return "ja";
    case SystemLanguage::Korean:
        return "ko";
    case SystemLanguage::Portuguese:
        return "pt";
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::Thai:
        return "th";
    case SystemLanguage::Vietnamese:
        return "vi";
    case SystemLanguage::Indonesian:
        return "id";
    case SystemLanguage::Unknown:
        break;
    }
    return "";
}

std::string_view Device::NameOf(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Thai:
        return "Thai";
    case SystemLanguage::Vietnamese:
        return "Vietnamese";
    case SystemLanguage::Indonesian:
        return "Indonesian";
    case SystemLanguage::Unknown:
        break;
    }
    return "Unknown";
}

SystemLanguage Device::Language() {
    // The optional tells "not overridden" from an override of Unknown, which is returned as it is.
    if (S().overrides.language) return *S().overrides.language;
    return DetectLanguage();
}

std::string_view Device::LanguageTag() {
    return TagOf(Language());
}

ScreenSize Device::Screen() {
    if (S().overrides.screen) return *S().overrides.screen;
    // An active presentation knows the real output size, so it goes before the engine's own screen
    // size.
    if (Presentation* p = Presentation::Current())
        return {p->Device().OutputWidth(), p->Device().OutputHeight()};
    // The cw:: is needed because plain Screen names this method here.
    return {cw::Screen::Width(), cw::Screen::Height()};
}

Rect Device::SafeArea() {
    if (S().overrides.safeArea) return *S().overrides.safeArea;
    // Going through Screen() makes a screen override resize the safe area too: 1080 x 1920 gives
    // {0, 0, 1080, 1920}.
    const ScreenSize screen = Screen();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Each supply is a folder with "type" and "capacity" files. The first battery in name order with a
// readable number wins; mains adapters and unreadable batteries are passed over.
std::optional<float> Device::BatteryFromSysfs(const std::filesystem::path& powerSupply) {
    std::error_code ec;
    // The error_code form reports a missing folder here instead of throwing.
    std::filesystem::directory_iterator it(powerSupply, ec);
    if (ec) return std::nullopt;
    std::vector<std::filesystem::path> supplies;
    for (const auto& entry : it)
        supplies.push_back(entry.path());
    std::sort(supplies.begin(), supplies.end()); // BAT0 before BAT1, whatever the directory order
    for (const auto& supply : supplies) {
        if (ReadLine(supply / "type") != "Battery") continue;
        const std::string capacity = ReadLine(supply / "capacity");
        char* end = nullptr;
        const long percent = std::strtol(capacity.c_str(), &end, 10);
        // The whole text must be a number: "87" gives 0.87, while "87%" is skipped. The empty
        // check is separate because strtol on empty text also stops at the terminator.
        if (capacity.empty() || *end != '\0') continue;
        return std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
    }
    return std::nullopt;
}

// SDL's word that there is no battery is final. A percentage still at -1 means SDL could not tell,
// and only then are the system files read.
std::optional<float> Device::Battery() {
    if (S().overrides.batteryLevel) return *S().overrides.batteryLevel;
    int seconds = 0, percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(&seconds, &percent);
    if (state == SDL_POWERSTATE_NO_BATTERY) return std::nullopt;
    if (percent >= 0) return std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
    return BatteryFromSysfs("/sys/class/power_supply");
}

float Device::BatteryLevel() {
    // No battery and an unreadable one both read as full; use Battery() to tell them from a real
    // full charge.
    return Battery().value_or(1.0f);
}

std::string Device::Model() {
    if (S().overrides.model) return *S().overrides.model;
    const std::string vendor = ReadLine("/sys/class/dmi/id/sys_vendor");
    const std::string product = ReadLine("/sys/class/dmi/id/product_name");
    // The product name decides: without a vendor it stands alone, but a vendor without a product
    // is not used and the system name is tried instead.
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    utsname host{};
    if (uname(&host) == 0) return std::string(host.sysname) + " " + host.machine;
    return "Unknown";
}

void Device::SetOverrides(Overrides overrides) {
    // Replaces the whole set rather than merging, so a field left empty goes back to detection.
    S().overrides = std::move(overrides);
}

void Device::ClearOverrides() {
    S().overrides = {};
}

} // namespace cw
