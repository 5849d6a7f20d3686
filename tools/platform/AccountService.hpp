#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace cw::platform {

class PlatformStore;

// The account service: visitor and named logins, registration and real-name registration under
// "/ucenter/user/", with its pages. Passwords are kept only as salted PBKDF2 hashes and identity
// numbers only as salted hashes; neither is ever logged.
class AccountService {
public:
    using Json = nlohmann::ordered_json;

    explicit AccountService(PlatformStore& store) : store_(store) {}
    void Register(httplib::Server& http);

    static bool ValidUsername(std::string_view name);
    static bool ValidPassword(std::string_view password);
    // 2 to 20 Han characters (or the middle dot, or s), as the game's own check.
    static bool ValidRealName(std::string_view name);
    // An 18-digit national identity number with its check character, or a 15-digit one.
    static bool ValidIdNumber(std::string_view id);

private:
    Json LoginData(const std::string& openId, const std::string& username, const std::string& password);
    Json Visitor(const std::string& device);
    Json Login(const std::string& username, const std::string& password);
    Json Create(const std::string& username, const std::string& password, const std::string& device);
    Json BindCard(const std::string& name, const std::string& id, const std::string& token);

    PlatformStore& store_;
};

} // namespace cw::platform
