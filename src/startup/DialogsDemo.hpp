#pragma once

#include "ui/Localization.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <string>

namespace cw {

class Button;
class FieldBinder;
class Image;

// The dialogs scene: buttons that open the message popup, show a tip and hold the busy overlay,
// and three that switch the texts between simplified Chinese, traditional Chinese and English
// on the spot (the game itself changes language only with a restart). With `tour` it shows the
// three dialogs one after another by itself when it starts.
class DialogsDemo : public Component {
public:
    Handle<GameObject> root; // what the language buttons re-read texts under
    Handle<Button> popupButton;
    Handle<Button> tipButton;
    Handle<Button> busyButton;
    Handle<Button> zhButton;
    Handle<Button> zhtButton;
    Handle<Button> enButton;
    std::string chosenSprite; // the language button of the current language
    std::string otherSprite;
    float busySeconds = 3;
    bool tour = false;

    void ShowPopup();
    void ShowTip();
    void ShowBusy();
    void SwitchLanguage(LanguageEnum lang);

    void Awake() override;
    void Start() override;
    static void Bind(FieldBinder& b, DialogsDemo& d);

private:
    void Refresh();
    Sequence Tour();

    ScopedConnection fontRule_;
};

} // namespace cw
