#include "play/UISettings.hpp"

#include "board/Board.hpp"
#include "meta/AudioManager.hpp"
#include "ui/BackKey.hpp"
#include "ui/Popup.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(UISettings);

void UISettings::Bind(FieldBinder& b, UISettings& s) {
    b.Ref("board", s.board);
    b.Ref("settingsPopup", s.settingsPopup);
}

void UISettings::Awake() {
    Handle<UISettings> self(this);
    if (Button* button = GetComponent<Button>()) {
        button->onClick.AddListener([self] {
            if (self) self->SettingsClick();
        });
    }
    // The back key with nothing open pauses, as the button does; an open popup answers it first.
    auto* key = gameObject()->AddComponent<BackKey>();
    key->layer = BackKey::Layer::Screen;
    key->onBack = [self] {
        if (self) self->SettingsClick();
    };
    if (InputSystem* input = InputSystem::Current()) {
        controllerListener_ = input->onControllerRemoved.AddListener([self] {
            if (self) self->pauseWanted_ = true;
        });
    }
}

void UISettings::OnDestroy() {
    if (InputSystem* input = InputSystem::Current(); input && controllerListener_)
        input->onControllerRemoved.RemoveListener(controllerListener_);
}

void UISettings::Update() {
    if (!pauseWanted_) return;
    const Board* playing = board.Get() ? board.Get() : Board::Ins();
    // A level that is over has its own popup; one that waits for a swap pauses now.
    if (!playing || playing->IsLevelCompleted() || playing->moveLeft <= 0 || SettingsClick())
        pauseWanted_ = false;
}

bool UISettings::SettingsClick() {
    Board* playing = board.Get();
    if (!playing) playing = Board::Ins();
    // A cascade keeps the board waiting for a swap, so the popup may open while pieces still fall;
    // a rainbow conversion may not be interrupted.
    if (!playing || playing->state != GAME_STATE::WAITING_USER_SWAP || playing->isPlayTween) return false;
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    if (PopupOpener* opener = settingsPopup.Get()) opener->OpenPopup(true, true);
    playing->state = GAME_STATE::OPENING_POPUP;
    return true;
}

} // namespace cw
