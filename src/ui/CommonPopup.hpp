#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>

namespace cw {

class Button;
class FieldBinder;
class Text;

// The message box: one text and an OK button, opened through the player data's commonPopup opener.
class CommonPopup : public Component {
public:
    Handle<Text> text;
    Handle<Button> okButton;

    // Keeps the message and the action for the popup and opens it with its own background.
    static void Show(std::string message, std::function<void()> onDone);

    void Awake() override;
    void Start() override;
    // Runs the kept action, then closes the popup.
    void OnOkClick();

    static void Bind(FieldBinder& b, CommonPopup& p);

private:
    static inline std::string _text;
    static inline std::function<void()> _onDone;
};

} // namespace cw
