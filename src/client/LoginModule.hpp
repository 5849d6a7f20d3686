#pragma once

#include "client/BaseModule.hpp"

#include "engine/json/JObject.hpp"

#include <optional>
#include <string_view>

namespace cw {

// Account login: through the host, or through the maker's account service when UsePellow is set.
class LoginModule : public BaseModule {
public:
    // Store key of the account service's saved user name.

    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override;

    // The host's "User.Logout" event: nothing to do, the host has already logged out.
    void DoLogout() {}

    // With the account service, its dialog on the login panel; otherwise the host's login (a visitor
    // account when `isAuto`).
    void Login(bool isAuto, std::function<void(const std::optional<JObject>&)> cb);
    // The account's page: the host's, or the service's (a QR code on a TV, the browser elsewhere).
    void OpenUserCenter();

    // The current login result: from the host's "init" answer or from the account service.
    std::optional<JObject> LoginData;

private:
    // The kept session of the account service; absent when there is none.
    static void AutoLogin(const std::function<void(const std::optional<JObject>&)>& cb);

    int logoutListener_ = 0;
};

} // namespace cw
