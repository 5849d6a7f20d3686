#include "startup/ModMenu.hpp"

#include "progress/SafePrefs.hpp"
#include "ui/LResources.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/TextFontReassign.hpp"

#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ModMenu);

void ModMenu::Bind(FieldBinder& b, ModMenu& m) {
    BindStack(b, m);
    b.Ref("loading", m.loading);
    b.Field("hasPatch", m.hasPatch);
    b.Ref("versionLabel", m.versionLabel);
    b.Ref("startBtn", m.startBtn);
    b.Ref("updateLabel", m.updateLabel);
    b.Ref("goTitle", m.goTitle);
}

void ModMenu::Awake() {
    if (Ins() && Ins() != this) {
        gameObject()->GetWorld().DestroyImmediate(gameObject());
        return;
    }
    UIModT<ModMenu>::Awake();
    gameObject()->GetWorld().DontDestroyOnLoad(gameObject());
}

void ModMenu::Start() {
    StartLanguage(ChooseLanguage());
}

LanguageEnum ModMenu::ChooseLanguage() {
    LanguageEnum lang = LanguageEnum::unkonwn;
    if (std::optional<std::string> stored = SafePrefs::FindString("ModMenu", kLangKey))
        lang = ParseLanguage(*stored, true).value_or(LanguageEnum::unkonwn);
    if (lang != LanguageEnum::unkonwn) return lang;
    const LanguageEnum system = Localization::SystemLang();
    return system == LanguageEnum::zh || system == LanguageEnum::zht ? system : LanguageEnum::en;
}

void ModMenu::StartLanguage(LanguageEnum lang) {
    ApplyLanguage(lang);
    if (goTitle) goTitle->SetActive(lang == LanguageEnum::zh);
}

void ModMenu::ApplyLanguage(LanguageEnum lang) {
    Localization::Init(lang);
    LString::Load_PellowText();
    LString::Load_UIPrefabText();
    LString::Load_ClientScriptText();
    if (lang == LanguageEnum::zht) {
        // The display font has no traditional glyphs: its texts take the engine's own face instead.
        TextFontReassign::onFontReq = [](std::string_view fontPath) -> std::optional<FontAsset> {
            if (fontPath.find("MontserratAlternates") != std::string_view::npos) return FontAsset::BuiltIn();
            return LResources::LoadFont(fontPath);
        };
    } else {
        TextFontReassign::onFontReq = nullptr;
    }
}

void ModMenu::OnDestroy() {
    if (Ins() == this) LocalizedDict::Ins().UnLoad();
    UIModT<ModMenu>::OnDestroy();
}

} // namespace cw
