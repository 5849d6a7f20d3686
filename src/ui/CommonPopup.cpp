#include "ui/CommonPopup.hpp"

#include "progress/GameData.hpp"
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
    _text = std::move(message);
    _onDone = std::move(onDone);
    GameData* data = GameData::Ins();
    PopupOpener* opener = data ? data->commonPopup.Get() : nullptr;
    if (!opener) {
        Log::Error("[CommonPopup] no message popup opener to show \"{}\"", _text);
        return;
    }
    opener->OpenPopup(true, true);
}

void CommonPopup::Awake() {
    if (!okButton) return;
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
