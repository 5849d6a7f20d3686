/*
 * Lets the player pick a language and makes it take effect through a new start of the game. A
 * click on an item only moves _currentLang and the ticks; nothing is stored until OK is pressed
 * and the question after it is confirmed. Closing the popup before that drops the choice, since
 * Start takes the language in use again.
 */
#include "meta/LanguagePopup.hpp"

#include "client/Client.hpp"
#include "foundations/SafePrefs.hpp"
#include "meta/LangItem.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/CommonPopup.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(LanguagePopup);

namespace {
constexpr std::string_view kTag = "LanguagePopup";
constexpr std::string_view kLangKey = "lang";
} // namespace

void LanguagePopup::Bind(FieldBinder& b, LanguagePopup& p) {
    b.Ref("items", p.items);
    b.Ref("okButton", p.okButton);
    b.Ref("closeButton", p.closeButton);
}

void LanguagePopup::Awake() {
    Handle<LanguagePopup> self(this);
    if (okButton)
        okButton->onClick.AddListener([self] {
            if (self) self->OnOkClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
}

void LanguagePopup::Start() {
    _currentLang = Localization::Language();
    ShowTicks();
}

void LanguagePopup::ShowTicks() {
    // A name that does not parse gives an empty optional, which equals no language, so such an
    // item gets no tick.
    for (const Handle<LangItem>& item : items)
        if (item) item->SetTick(ParseLanguage(item->lang, true) == _currentLang);
}

void LanguagePopup::LangClick(std::string_view name) {
    const std::optional<LanguageEnum> lang = ParseLanguage(name, true);
    // An unknown name leaves the earlier choice and its tick in place.
    if (!lang) {
        Log::Error("[LanguagePopup] no language \"{}\"", name);
        return;
    }
    _currentLang = *lang;
    ShowTicks();
}

void LanguagePopup::OnOkClick() {
    FeatureHooks::ButtonClick();
    // Choosing the language already in use needs no restart, so the player gets a tip and this
    // popup stays open.
    if (_currentLang == Localization::Language()) {
        CommonTip::Show(LocalizedUtil::t(LString::Language_Other_Choose));
        return;
    }
    // The answer comes later, when this popup may be gone; the handle then turns the confirmation
    // into nothing.
    CommonPopup::Show(LocalizedUtil::t(LString::Language_RestartGame), [self = Handle<LanguagePopup>(this)] {
        if (self) self->Apply();
    });
}

void LanguagePopup::Apply() {
    // The choice has to be stored before the quit or restart below, because the next start reads
    // it.
    SafePrefs::SetString(kTag, kLangKey, LanguageName(_currentLang));
    Log::Info("[LanguagePopup] language {}: the game starts again", LanguageName(_currentLang));
#ifdef __ANDROID__
    if (App* app = App::Current()) app->Quit();
#else
    // The desktop has nobody to start the game again: it starts over by itself, reading the choice.
    if (Client* client = Client::Ins())
        client->RestartGame();
    else if (App* app = App::Current())
        app->Quit();
#endif
}

} // namespace cw
