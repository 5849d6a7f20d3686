/*
 * Holds the running game's language and turns it into a folder prefix for resource paths. One
 * table of names serves naming, parsing and folder lookup, so the three agree. SystemLang only
 * proposes a language, from the packaged file or the device; SetLanguage stores one and tells the
 * listeners, and ConvertAssetPath uses whatever is stored when it is called. The language is kept
 * per App, while the change event is shared by the whole process.
 */
#include "ui/Localization.hpp"

#include "engine/app/AppLocal.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/resources/Resources.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace cw {
namespace {

// A new language needs an entry here: without one its name and folder prefix come out empty and
// ParseLanguage does not recognise it.
constexpr std::array<std::pair<LanguageEnum, std::string_view>, 6> kNames{{
    {LanguageEnum::unkonwn, "unkonwn"},
    {LanguageEnum::zh, "zh"},
    {LanguageEnum::zht, "zht"},
    {LanguageEnum::en, "en"},
    {LanguageEnum::fr, "fr"},
    {LanguageEnum::vi, "vi"},
}};

// The running game's language: each App starts without one until it is chosen.
struct CurrentLanguage {
    LanguageEnum lang = LanguageEnum::unkonwn;
};

LanguageEnum& Current() {
    return AppLocal<CurrentLanguage>().lang;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " zh\r\n" the first non-blank is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2.
    // The check above guarantees that a last one exists.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters for bytes above 127: as a negative char they would be undefined
               // input to std::tolower.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Chinese without a stated script counts as simplified. A device language not listed here gives
// unkonwn, and with it an empty folder prefix.
LanguageEnum FromDevice(SystemLanguage device) {
    switch (device) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return LanguageEnum::zh;
    case SystemLanguage::ChineseTraditional:
        return LanguageEnum::zht;
    case SystemLanguage::English:
        return LanguageEnum::en;
    case SystemLanguage::French:
        return LanguageEnum::fr;
    case SystemLanguage::Vietnamese:
        return LanguageEnum::vi;
    default:
        return LanguageEnum::unkonwn;
    }
}

} // namespace

std::string_view LanguageName(LanguageEnum lang) {
    for (const auto& [value, name] : kNames)
        if (value == lang) return name;
    return {};
}

std::optional<LanguageEnum> ParseLanguage(std::string_view name, bool ignoreCase) {
    name = Trim(name);
    // "unkonwn" is in the table too, so that text parses as a language, while an empty text
    // matches no entry.
    for (const auto& [value, known] : kNames)
        if (SameName(name, known, ignoreCase)) return value;
    return std::nullopt;
}

const std::map<LanguageEnum, std::string>& Localization::LanguagePath() {
    static const std::map<LanguageEnum, std::string> paths = [] {
        std::map<LanguageEnum, std::string> m;
        for (const auto& [value, name] : kNames)
            m[value] = value == LanguageEnum::unkonwn ? std::string() : std::string(name) + "/";
        return m;
    }();
    return paths;
}

std::string_view Localization::PathOf(LanguageEnum lang) {
    const auto& paths = LanguagePath();
    auto it = paths.find(lang);
    // The view points into the static map, so it stays valid after the call.
    return it == paths.end() ? std::string_view() : std::string_view(it->second);
}

Event<LanguageEnum, LanguageEnum>& Localization::OnLanguageChanged() {
    static Event<LanguageEnum, LanguageEnum> changed;
    return changed;
}

LanguageEnum Localization::Language() {
    return Current();
}

void Localization::SetLanguage(LanguageEnum lang) {
    Log::Info("设置语言:{}", LanguageName(lang));
    // Stored before the event is raised, so a listener that asks for Language() already gets the
    // new one. Setting the same language again still raises it.
    const LanguageEnum old = std::exchange(Current(), lang);
    if (OnLanguageChanged().ListenerCount() > 0) OnLanguageChanged().Invoke(old, lang);
}

LanguageEnum Localization::SystemLang() {
    if (std::optional<std::string> text = Resources::LoadText(kLanguageFile)) {
        // The comparison is case-sensitive: "en" with a trailing newline is accepted, "EN" is
        // logged and left to the device.
        if (std::optional<LanguageEnum> packaged = ParseLanguage(*text, false)) {
            Log::Info("使用StreamingAsset中的语言:{} => {}", Trim(*text), LanguageName(*packaged));
            return *packaged;
        }
        // A build that ships a language file meant to choose; a typo in it must not leave the
        // player without texts, so the device decides instead.
        Log::Error("[Localization] \"{}\" names no language: \"{}\"", kLanguageFile, Trim(*text));
    }
    const SystemLanguage device = Device::Language();
    const LanguageEnum lang = FromDevice(device);
    Log::Info("没有找到StreamingAsset中的语言,使用系统语言:{} => {}", Device::NameOf(device),
              LanguageName(lang));
    return lang;
}

std::string Localization::ConvertAssetPath(std::string_view path) {
    return std::string(CurrentPath()) + std::string(path);
}

} // namespace cw
