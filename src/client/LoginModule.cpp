#include "client/LoginModule.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/NativeModule.hpp"
#include "startup/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"

#include <exception>
#include <string>

namespace cw {
namespace {

std::string Stored(std::string_view key) {
    try {
        return PlayerPrefsAES::GetString(key);
    } catch (const std::exception& e) {
        Log::Error("[Kelvo] stored account unreadable: {}", e.what());
        return {};
    }
}

} // namespace

void LoginModule::Init(std::function<void()> cb) {
    Client* client = Client::Ins();
    logoutListener_ = client->Native->Delegate().AddListener(
        Defines::LogoutEvent, [this](const std::optional<JObject>&) { DoLogout(); });
    ClientConfig& config = *client->Config;
    if (!config.UsePellow && !Stored(KELVO_USERNAME).empty()) config.UsePellow = true;
    if (!config.UsePellow) {
        cb();
        return;
    }
    AutoLogin([this, cb](const std::optional<JObject>& result) {
        LoginData = result;
        cb();
    });
}

void LoginModule::AutoLogin(const std::function<void(const std::optional<JObject>&)>& cb) {
    if (Stored(KELVO_USERNAME).empty() || Stored(KELVO_PASSWORD).empty()) {
        cb(std::nullopt);
        return;
    }
    // No account-service address is configured, so the login fails at once as an offline request does.
    Log::Warning("[Kelvo] AutoLogin: account service unavailable");
    cb(std::nullopt);
}

void LoginModule::Destroy() {
    Client* client = Client::Ins();
    if (client && client->Native && logoutListener_)
        client->Native->Delegate().RemoveListener(Defines::LogoutEvent, logoutListener_);
    logoutListener_ = 0;
}

} // namespace cw
