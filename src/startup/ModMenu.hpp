#pragma once

#include "ui/Localization.hpp"
#include "ui/UIMod.hpp"

#include "engine/core/Handle.hpp"

#include <cstdint>

namespace cw {

class FieldBinder;
class Text;

// The start-up screen's menu: it chooses the language and loads the string tables, and it is the
// dialog stack that the account, QR-code and house-ad dialogs are laid over. Lives for the whole run.
class ModMenu : public UIModT<ModMenu> {
public:
    static constexpr std::string_view kLangKey = "lang";

    Handle<GameObject> loading;
    static inline int64_t passUpdateTime = 0;
    int hasPatch = 0;
    Handle<Text> versionLabel;
    Handle<GameObject> startBtn;
    Handle<GameObject> updateLabel;
    Handle<GameObject> goTitle; // shown only in simplified Chinese

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The stored choice (any letter case), else the device's narrowed to zh, zht or en.
    static LanguageEnum ChooseLanguage();
    // Sets the language, loads the string tables and installs the language's font rule.
    static void ApplyLanguage(LanguageEnum lang);
    // ApplyLanguage, then the title art shows in simplified Chinese only.
    void StartLanguage(LanguageEnum lang);

    static void Bind(FieldBinder& b, ModMenu& m);
};

} // namespace cw
