/*
 * Sets objects active or inactive by whether the current language is in a list. Bind builds the
 * list from names or numbers, logging and skipping entries it cannot place. Awake tests it once,
 * so a later change of language is not followed.
 */
#include "ui/ShowByLang.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(ShowByLang);

void ShowByLang::Bind(FieldBinder& b, ShowByLang& s) {
    // Languages by name ("zh") or number (1000).
    if (b.Has("langs") && b.Raw()["langs"].is_array()) {
        s.langs.clear();
        for (const auto& entry : b.Raw()["langs"]) {
            std::optional<LanguageEnum> lang;
            if (entry.is_string()) lang = ParseLanguage(entry.get<std::string>(), false);
            if (entry.is_number_integer()) {
                const auto value = static_cast<LanguageEnum>(entry.get<int>());
                // The cast takes any integer, so a value without a name is rejected here.
                if (!LanguageName(value).empty()) lang = value;
            }
            if (lang)
                s.langs.push_back(*lang);
            else
                Log::Error("[ShowByLang] \"{}\" is no language", entry.dump());
        }
    }
    b.Field("show", s.show);
    b.Ref("Targets", s.Targets);
}

void ShowByLang::Awake() {
    const bool listed = std::find(langs.begin(), langs.end(), Localization::Language()) != langs.end();
    // An empty list matches no language: it hides with show true and shows with show false.
    const bool visible = show ? listed : !listed;
    if (Targets.empty()) {
        gameObject()->SetActive(visible);
        return;
    }
    for (const auto& target : Targets)
        if (target) target->SetActive(visible);
}

} // namespace cw
