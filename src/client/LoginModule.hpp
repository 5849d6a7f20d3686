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
    static constexpr std::string_view KELVO_USERNAME = "Kelvo_Username";
    static constexpr std::string_view KELVO_PASSWORD = "Kelvo_Password";

    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override;

    // The host's "User.Logout" event: nothing to do, the host has already logged out.
    void DoLogout() {}

    // The current login result: from the host's "init" answer or from the account service.
    std::optional<JObject> LoginData;

private:
    void AutoLogin(const std::function<void(const std::optional<JObject>&)>& cb);

    int logoutListener_ = 0;
};

} // namespace cw
