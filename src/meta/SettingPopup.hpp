#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Button;
class Client;
class FieldBinder;
class PopupOpener;
class SceneTransition;

// The settings of the map: the music and sound switches (at once and kept), the language, the
// redeem code and the feedback page as the configuration allows, and the way back to the map.
class SettingPopup : public Component {
public:
    // Raised when the popup closes; a level under it takes touches again (the play scene listens).
    static inline Event<> Closed;

    Handle<Button> musicOn, musicOff;
    Handle<Button> soundOn, soundOff;
    Handle<PopupOpener> cdkPopup, languagePopup, aboutPopup;
    // A video watched for nothing but to support the game (AdComing).
    Handle<PopupOpener> adComingPopup;
    Handle<Button> supportBtn;
    Handle<GameObject> cdkBtn, feedbackBtn;
    Handle<Button> languageBtn, aboutBtn;
    Handle<SceneTransition> toMap;
    Handle<Button> mapBtn;
    Handle<Button> closeButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MusicBtnClick(bool isOn);
    void SoundBtnClick(bool isOn);
    void FeedbackClick();
    void Close();
    void BackToMap();

    static void Bind(FieldBinder& b, SettingPopup& p);

private:
    void ShowSwitches();
    void ApplyConfiguration();
    Handle<Client> configClient_;
    int configListener_ = 0;
};

} // namespace cw
