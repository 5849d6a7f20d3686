/*
 * Runs the three choices of the pause popup: go on, replay, or return to the map. Going on sets
 * the board back to waiting for a swap, which undoes the OPENING_POPUP state that UISettings set
 * when it opened the pause. Replay and map both leave through the same scene transition, and
 * differ only in the level number that Replay first stores in Configure.
 */
#include "play/UISettingsPopup.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "meta/AudioManager.hpp"
#include "progress/Configure.hpp"
#include "startup/SceneTransition.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(UISettingsPopup);

void UISettingsPopup::Bind(FieldBinder& b, UISettingsPopup& p) {
    b.Ref("toMap", p.toMap);
    b.Ref("goOnButton", p.goOnButton);
    b.Ref("replayButton", p.replayButton);
    b.Ref("mapButton", p.mapButton);
}

void UISettingsPopup::Awake() {
    // Listeners hold a handle, so a click after the popup is destroyed calls nothing.
    Handle<UISettingsPopup> self(this);
    auto wire = [self](Button* button, void (UISettingsPopup::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(goOnButton.Get(), &UISettingsPopup::CloseButtonClick);
    wire(replayButton.Get(), &UISettingsPopup::Replay);
    wire(mapButton.Get(), &UISettingsPopup::GoToMap);
}

void UISettingsPopup::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}

void UISettingsPopup::CloseButtonClick() {
    ButtonClickAudio();
    // The board is found by its object name, so renaming "Board" in the scene would leave the game
    // stuck in its paused state.
    if (GameObject* object = gameObject()->GetWorld().Find("Board"))
        if (Board* board = object->GetComponent<Board>()) board->state = GAME_STATE::WAITING_USER_SWAP;
}

void UISettingsPopup::Replay() {
    ButtonClickAudio();
    // The map opens this level's popup on arrival, so a replay pays its action point again.
    if (Configure* configure = Configure::instance())
        if (const LevelLoader* loader = LevelLoader::instance()) configure->autoPopup = loader->level;
    // The level has to be stored before this call, since the map reads it on arrival.
    if (SceneTransition* transition = toMap.Get()) transition->PerformTransition();
}

void UISettingsPopup::GoToMap() {
    ButtonClickAudio();
    if (SceneTransition* transition = toMap.Get()) transition->PerformTransition();
}

} // namespace cw
