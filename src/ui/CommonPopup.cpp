/*
 * Shows a message box whose text and action travel through a static slot. Show fills opening_ and
 * has the opener open the popup; the new component's Awake moves the message into its own fields,
 * Start writes the text, and the OK click runs the action and closes the popup. The handover needs
 * Awake to run inside OpenPopup, because Show empties the slot right after it.
 */
#include "ui/CommonPopup.hpp"

#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(CommonPopup);

void CommonPopup::Bind(FieldBinder& b, CommonPopup& p) {
    b.Ref("text", p.text);
    b.Ref("okButton", p.okButton);
}

void CommonPopup::Show(std::string message, std::function<void()> onDone) {
    PopupOpener* popupOpener = opener.Ask().value_or(nullptr);
    if (!popupOpener) {
        Log::Error("[CommonPopup] no message popup opener to show \"{}\"", message);
        return;
    }
    opening_ = Message{std::move(message), std::move(onDone)};
    popupOpener->OpenPopup(true, true);
    opening_.reset();
}

void CommonPopup::Awake() {
    if (opening_) {
        _text = std::move(opening_->text);
        _onDone = std::move(opening_->onDone);
        opening_.reset();
    }
    if (!okButton) return;
    // The listener keeps a handle and tests it, so a click that comes after this component is gone
    // does nothing.
    Handle<CommonPopup> self(this);
    okButton->onClick.AddListener([self] {
        if (self) self->OnOkClick();
    });
}

void CommonPopup::Start() {
    if (text) text->text = _text;
}

void CommonPopup::OnOkClick() {
    // Taken first: the action may show another message.
    std::function<void()> done = std::exchange(_onDone, nullptr);
    if (done) done();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

} // namespace cw
