#pragma once

#include "engine/core/Event.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

enum class LanguageEnum : int32_t {
    unkonwn = 0,
    zh = 1000,  // simplified Chinese
    zht = 1001, // traditional Chinese
    en = 2000,
    fr = 3000,
    vi = 4000,
};

// The value's name ("zht"); empty for a number that names no language.
std::string_view LanguageName(LanguageEnum lang);
// A language by its name, blanks around it ignored; nothing for any other text.
std::optional<LanguageEnum> ParseLanguage(std::string_view name, bool ignoreCase);

// The current language and its resource folder. Set once at start; screens read texts when created,
// so a change takes effect after a restart.
class Localization {
public:
    // Packaged text that chooses the language whatever the device says.
    static constexpr std::string_view kLanguageFile = "StreamingAssets/language.txt";

    // Resource folder of each language: its name and "/", empty for unkonwn.
    static const std::map<LanguageEnum, std::string>& LanguagePath();
    static std::string_view PathOf(LanguageEnum lang);

    // (old, new), raised whenever the language is set.
    static Event<LanguageEnum, LanguageEnum>& OnLanguageChanged();

    static LanguageEnum Language();
    static void SetLanguage(LanguageEnum lang);
    static std::string_view CurrentPath() { return PathOf(Language()); }
    // The packaged language file's choice, else the device's language.
    static LanguageEnum SystemLang();

    static void Init(LanguageEnum lang) { SetLanguage(lang); }
    static std::string ConvertAssetPath(std::string_view path);
};

} // namespace cw
