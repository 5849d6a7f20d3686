#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Board;
class FieldBinder;
class PopupOpener;

// The play scene's settings button: opens the pause popup while the board waits for a swap, on a
// click or on the back key when no popup is open. A game controller that goes away mid-level
// pauses it the same way, as soon as the board waits.
class UISettings : public Component {
public:
    Handle<Board> board;
    Handle<PopupOpener> settingsPopup;

    static void Bind(FieldBinder& b, UISettings& s);
    void Awake() override;
    void Update() override;
    // Only a pause asked for waits for its moment.
    bool Idle(const TimeState&) const override { return !pauseWanted_; }
    void OnDestroy() override;
    // True when the pause popup opened.
    bool SettingsClick();

private:
    int controllerListener_ = 0;
    bool pauseWanted_ = false;
};

} // namespace cw
