#pragma once

#include "ui/UIBehaviour.hpp"

#include "engine/core/Handle.hpp"

#include <string>

namespace cw {

class FieldBinder;
class RawImage;
class Text;

// On a TV a web page cannot open: the dialog shows the page's address as a QR code for the player's
// phone, under a title, with a button (and the back key) to close it.
class QRCodeDialog : public UIShowArgs<QRCodeDialog, std::string, std::string> {
public:
    static constexpr const char* ITEM_NAME = "UI/QRCodeDialog";

    Handle<RawImage> qrImage;
    Handle<Text> title;
    std::string url; // what the picture holds

    // Overlays the dialog on the dialogs' stack; false (logged) when there is no stack or no code.
    static bool Show(const std::string& address, const std::string& titleKey);
    void OnUIShowArgs(const std::string& address, const std::string& titleKey);

    static void Bind(FieldBinder& b, QRCodeDialog& d);
};

} // namespace cw
