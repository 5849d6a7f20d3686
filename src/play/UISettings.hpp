#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Board;
class FieldBinder;
class PopupOpener;

// The play scene's settings button: opens the pause popup while the board waits for a swap, on a
// click or on the back key when no popup is open.
class UISettings : public Component {
public:
    Handle<Board> board;
    Handle<PopupOpener> settingsPopup;

    static void Bind(FieldBinder& b, UISettings& s);
    void Awake() override;
    void SettingsClick();
};

} // namespace cw
