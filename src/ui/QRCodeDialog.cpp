/*
 * Shows an address as a QR code in a dialog. Show puts the dialog on the stack with two arguments,
 * and OnUIShowArgs takes them in the same order to fill the title and the picture.
 */
#include "ui/QRCodeDialog.hpp"

#include "ui/LocalizedUtil.hpp"
#include "ui/QRCode.hpp"
#include "ui/UIMod.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(QRCodeDialog);

void QRCodeDialog::Bind(FieldBinder& b, QRCodeDialog& d) {
    b.Ref("qrImage", d.qrImage);
    b.Ref("title", d.title);
}

bool QRCodeDialog::Show(const std::string& address, const std::string& titleKey) {
    UIMod* stack = UIMod::Dialogs();
    if (!stack) {
        Log::Error("[QRCodeDialog] no dialog stack");
        return false;
    }
    // An empty result is reported as false.
    return !stack->Overlay({ITEM_NAME}, {address, titleKey})->empty();
}

void QRCodeDialog::OnUIShowArgs(const std::string& address, const std::string& titleKey) {
    url = address;
    if (Text* t = title.Get()) t->text = LocalizedUtil::T(titleKey);
    // Encode gives null for an address that does not fit, and the image then has no texture.
    if (RawImage* image = qrImage.Get()) image->texture = QRCode::Encode(address);
}

} // namespace cw
