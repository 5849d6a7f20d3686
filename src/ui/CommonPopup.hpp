#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <optional>
#include <string>

namespace cw {

class Button;
class PopupOpener;
class FieldBinder;
class Text;

// The message box: one text and an OK button, opened through the opener the player data provides.
class CommonPopup : public Component {
public:
    Handle<Text> text;
    Handle<Button> okButton;

    // The opener of the message popup; the player record answers while it lives.
    static inline Provider<PopupOpener*()> opener;

    // Opens the popup with its own background; the popup keeps the message and the action, and the
    // action goes with it.
    static void Show(std::string message, std::function<void()> onDone);

    void Awake() override;
    void Start() override;
    // Runs the kept action, then closes the popup.
    void OnOkClick();

    static void Bind(FieldBinder& b, CommonPopup& p);

private:
    struct Message {
        std::string text;
        std::function<void()> onDone;
    };
    // Only while Show opens the popup, which takes it.
    static inline std::optional<Message> opening_;

    std::string _text;
    std::function<void()> _onDone;
};

} // namespace cw
