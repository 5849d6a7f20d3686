#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;
class Button;
class SceneTransition;

// The pause popup: go on, replay through the level popup, or back to the map. Leaving abandons the
// attempt: nothing is saved and no lose popup shows.
class UISettingsPopup : public Component {
public:
    Handle<SceneTransition> toMap;
    Handle<Button> goOnButton, replayButton, mapButton;

    static void Bind(FieldBinder& b, UISettingsPopup& p);
    void Awake() override;
    void CloseButtonClick();
    void Replay();
    void GoToMap();
    void ButtonClickAudio();
};

} // namespace cw
