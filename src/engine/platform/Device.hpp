#pragma once

#include "engine/core/Rect.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The device's language, with the game engine's usual names.
enum class SystemLanguage {
    Unknown,
    Chinese, // Chinese without a script or region: the simplified script is meant
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Vietnamese,
    Indonesian,
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Facts about the device the game runs on. On the desktop the safe area is the whole screen. Every fact can
// be overridden (tests, tools, a TV mode).
class Device {
public:
    struct Overrides {
        std::optional<SystemLanguage> language;
        std::optional<ScreenSize> screen;
        std::optional<Rect> safeArea;
        std::optional<float> batteryLevel;
        std::optional<std::string> model;
    };

    // The user's preferred language: LC_ALL or LC_MESSAGES when set, else the first of SDL's
    // preferred locales that we know, else LANG; Unknown when none says.
    static SystemLanguage Language();
    // BCP 47 tag of Language(): "zh-Hans", "zh-Hant", "en", "fr", ...; "" when unknown.
    static std::string_view LanguageTag();
    // Pixel size of the screen: the game window's drawable pixels on the desktop, the game view of a
    // run without video, the 1080 × 1920 reference screen without any presentation.
    static ScreenSize Screen();
    // The part of the screen clear of notches and rounded corners: pixels from the top left, y down.
    static Rect SafeArea();
    // Charge from 0 to 1; 1 when there is no battery or it cannot be read.
    static float BatteryLevel();
    // Charge from 0 to 1 of the device's battery; nothing when it has none or it cannot be read.
    static std::optional<float> Battery();
    // Maker and model ("LENOVO 20XW"), or the system and machine when unknown ("Linux x86_64").
    static std::string Model();

    static void SetOverrides(Overrides overrides);
    static void ClearOverrides();

    // The mappings underneath, exposed for tests and tools.
    // A locale's language and region or script ("zh" + "TW", "zh" + "Hant-HK", "en" + "").
    static SystemLanguage LanguageFromLocale(std::string_view language, std::string_view region);
    // A POSIX locale value such as "zh_TW.UTF-8" or "pt_BR"; "C" and "POSIX" are English.
    static SystemLanguage LanguageFromPosix(std::string_view locale);
    static std::string_view TagOf(SystemLanguage language);
    static std::string_view NameOf(SystemLanguage language);
    // Capacity of the first battery under a power-supply folder (/sys/class/power_supply).
    static std::optional<float> BatteryFromSysfs(const std::filesystem::path& powerSupply);
};

} // namespace cw
