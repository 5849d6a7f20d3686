/*
 * Routes login, logout events and the account page to one of two backends, chosen by UsePellow in
 * the client's configuration. Init settles that flag, restores a kept session and opens the dialog
 * that fits the result, while Login and OpenUserCenter read the same flag on each call. Init needs
 * the configuration and the native bridge to exist already, since it uses both without a check.
 */
#include "client/LoginModule.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/KelvoLogin.hpp"
#include "client/KelvoUI.hpp"
#include "client/NativeModule.hpp"
#include "ui/QRCodeDialog.hpp"

#include "engine/core/Log.hpp"

#include <string>

namespace cw {

void LoginModule::Init(std::function<void()> cb) {
    Client* client = Client::Ins();
    logoutListener_ = client->Native->Delegate().AddListener(
        Defines::LogoutEvent, [this](const std::optional<JObject>&) { DoLogout(); });
    ClientConfig& config = *client->Config;
    // A remembered user name switches the flag on in the shared configuration, so later Login and
    // OpenUserCenter calls take the service's way too.
    if (!config.UsePellow && !KelvoLogin::Username().empty()) config.UsePellow = true;
    if (!config.UsePellow) {
        cb();
        return;
    }
    KelvoLogin::SetAppID(config.PellowAppID);
    AutoLogin([this, cb](const std::optional<JObject>& result) {
        LoginData = result;
        // The start goes on before a dialog opens, so it never waits for the player's answer.
        cb();
        if (!LoginData) {
            // The account service wants an account before play: without a kept session the player
            // is asked at once (on a TV the agreement comes first).
            KelvoUI::Show(
                KelvoLogin::AppID,
                [](const std::optional<JObject>& login) {
                    // The client is looked up again because the answer comes later; an absent
                    // result leaves LoginData as it was.
                    if (Client* c = Client::Ins(); c && c->Login && login) c->Login->LoginData = login;
                },
                KelvoUIType::Login);
        } else if (!KelvoLogin::isBindCard) {
            KelvoUI::Show(KelvoLogin::AppID, nullptr, KelvoUIType::BindCard);
        }
    });
}

void LoginModule::AutoLogin(const std::function<void(const std::optional<JObject>&)>& cb) {
    // The password is never kept, so a new run goes on with the kept session instead.
    cb(KelvoLogin::RestoreSession());
}

void LoginModule::Login(bool isAuto, std::function<void(const std::optional<JObject>&)> cb) {
    Client* client = Client::Ins();
    if (!client) return;
    if (client->Config->UsePellow) {
        KelvoUI::Show(client->Config->PellowAppID, std::move(cb), KelvoUIType::Login);
        return;
    }
    JObject ext;
    ext["autoVisitor"] = isAuto;
    ext["deviceid"] = client->Native->GetDeviceID();
    client->Native->Login(ext, [cb = std::move(cb)](const std::optional<JObject>& result) {
        if (cb) cb(result);
    });
}

void LoginModule::OpenUserCenter() {
    Client* client = Client::Ins();
    if (!client) return;
    if (!client->Config->UsePellow) {
        client->Native->OpenUserCenter();
        return;
    }
    const std::string address = KelvoLogin::UserCenterURL(client->Native->GetDeviceID());
    if (client->Config->TVMode)
        QRCodeDialog::Show(address, "QRCode_UserCenter");
    else
        client->Native->OpenWebView(address);
}

void LoginModule::Destroy() {
    Client* client = Client::Ins();
    // Listener numbers start at 1, so 0 means none was added, as when Init never ran.
    if (client && client->Native && logoutListener_)
        client->Native->Delegate().RemoveListener(Defines::LogoutEvent, logoutListener_);
    logoutListener_ = 0;
    KelvoLogin::Clear();
}

} // namespace cw
