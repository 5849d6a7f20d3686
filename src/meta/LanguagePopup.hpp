#pragma once

#include "ui/Localization.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string_view>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class LangItem;

// The language choice: a new language is stored and the game starts again in it (on the desktop by
// itself; the phone's game quits and the next start uses it).
class LanguagePopup : public Component {
public:
    std::vector<Handle<LangItem>> items;
    Handle<Button> okButton;
    Handle<Button> closeButton;
    LanguageEnum _currentLang = LanguageEnum::en;

    void Awake() override;
    void Start() override;
    void LangClick(std::string_view name);
    void OnOkClick();
    // After the player confirmed: stores "lang" and restarts or quits.
    void Apply();

    static void Bind(FieldBinder& b, LanguagePopup& p);

private:
    void ShowTicks();
};

} // namespace cw
