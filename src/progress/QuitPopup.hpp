#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Button;
class FieldBinder;

// "Quit?" on the map's back key: yes leaves the game through the host, no (or the back key again)
// stays.
class QuitPopup : public Component {
public:
    Handle<Button> yesButton;
    Handle<Button> noButton;

    void Awake() override;
    void OnYes();
    void OnNo();

    static void Bind(FieldBinder& b, QuitPopup& p);
};

} // namespace cw
