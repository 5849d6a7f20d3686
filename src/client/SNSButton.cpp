/*
 * Lets the player connect one social network and remembers the success in the preferences. Awake
 * hooks up the click and shows the stored state; a click asks the native module to connect, and a
 * positive reply stores the flag and switches the look. That flag is the only record consulted
 * here, so the network is not asked again once it is set.
 */
#include "client/SNSButton.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "foundations/SafePrefs.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SNSButton);

namespace {
constexpr std::string_view kTag = "SNSButton";
}

std::string_view SNSTypeName(SNSType type) {
    // Any value other than Google reads as Facebook.
    return type == SNSType::Google ? "Google" : "Facebook";
}

void SNSButton::Bind(FieldBinder& b, SNSButton& s) {
    // "type" names the component in a template, so the network goes by "snsType" there.
    BindEnum(b, "snsType", s.type, {{"Facebook", SNSType::Facebook}, {"Google", SNSType::Google}});
}

std::string SNSButton::FlagKey() const {
    // For Google this gives "SNS_Google". The name is part of the stored key, so changing it would
    // make existing connections read as not connected.
    return "SNS_" + std::string(SNSTypeName(type));
}

bool SNSButton::Connected() const {
    return SafePrefs::GetBool(kTag, FlagKey(), false);
}

void SNSButton::Awake() {
    if (Button* button = GetComponent<Button>()) {
        Handle<SNSButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    ShowConnected(Connected());
}

void SNSButton::OnClick() {
    // Checked against the stored flag, so a click on a connected button sends no second request.
    if (Connected()) return;
    Client* client = Client::Ins();
    if (!client || !client->Native) {
        CommonTip::Show(LocalizedUtil::t("Connect Failed!"));
        return;
    }
    Handle<SNSButton> self(this);
    client->Native->ConnectSNS(SNSTypeName(type), [self](const std::optional<JObject>& reply) {
        if (!self) return;
        // No reply, or one without "Status", counts as a failure just as an explicit false does.
        if (reply && (*reply)["Status"].OptBool(false)) {
            // Stored before the look changes, so the next Awake shows the same state.
            SafePrefs::SetBool(kTag, self->FlagKey(), true);
            self->ShowConnected(true);
        } else {
            CommonTip::Show(LocalizedUtil::t("Connect Failed!"));
        }
    });
}

void SNSButton::ShowConnected(bool connected) {
    if (Image* icon = GetComponent<Image>()) icon->greyed = connected;
    if (Button* button = GetComponent<Button>()) {
        // Switching the button off while connected keeps it from taking clicks; a failed attempt
        // leaves it usable for another try.
        button->interactable = !connected;
        // The greyed icon is the connected look, not the disabled one.
        button->greyWhenDisabled = false;
    }
}

} // namespace cw
