#pragma once

#include "engine/json/JObject.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The maker's account service as the game sees it: who is logged in, the kept session, the pages
// of the service and how its replies are read. The password is never kept on the device: a login
// keeps the user name (for the login field) and the session token, both in the encrypted store.
class KelvoLogin {
public:
    static constexpr std::string_view KELVO_NAME = "pellow";
    static constexpr std::string_view KELVO_VERSION = "1000000";
    static constexpr std::string_view KELVO_USERNAME = "Kelvo_Username";
    static constexpr std::string_view KELVO_PASSWORD = "Kelvo_Password"; // only ever cleared
    static constexpr std::string_view KELVO_USERAGREE = "Kelvo_UserAgree";
    static constexpr std::string_view KELVO_SESSION = "Kelvo_Session";
    // The age notice's text key; in Chinese "本游戏适合年满6周岁以上的用户使用，请合理控制游戏时间".
    static constexpr std::string_view LoginTip = "Kelvo_LoginTip";
    // Chinese names: ideographs, the middle dot and spaces (the letter s stood for a lost "\s").
    static constexpr std::string_view regName = "^[\\u4E00-\\u9FA5\\uf900-\\ufa2d·\\s]{2,20}$";
    // 18 digits (the last may be X), or the old 15 (area, yymmdd, three more: "\\d{3}", where the
    // pattern once ended in "\\d{2}" and took 14 digits instead).
    static constexpr std::string_view regCard =
        "^[1-9]\\d{5}(18|19|([23]\\d))\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}[0-9Xx]$|"
        "^[1-9]\\d{5}\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}$";
    static constexpr std::string_view regUserName = "^[a-zA-Z0-9_]{6,16}$";
    // "=-_" is a range inside the brackets, as the service has always read it.
    static constexpr std::string_view regPassword = "^[A-Za-z0-9+=-_.,<>?]{6,16}$";

    static inline std::string AppID;
    static inline std::string OpenID;
    static inline std::string Token;
    static inline bool isBindCard = false;

    static void SetAppID(std::string appID) { AppID = std::move(appID); }
    // Forgets who was logged in (the client going away).
    static void Clear();

    static std::string Username();
    static void SetUsername(std::string_view name);
    static bool UserAgree();
    static void SetUserAgree(bool agree);

    // {"type": "pellow", "appid", "openid", "token"}.
    static JObject LoginResult();
    // The kept session of the last login, restored without asking anyone; absent when there is none.
    static std::optional<JObject> RestoreSession();

    // The service's pages under its address.
    static std::string FindPassword();
    static std::string UserAgreement();
    static std::string Privacy();
    // The user centre: the page with the account's data as a URL-encoded JSON object.
    static std::string UserCenterURL(std::string_view device);
    // The account service's address; empty when none is configured (offline).
    static std::string BaseURL();

    // A login or registration reply: the kept session and the login result, or absent with the tip
    // shown. `error` is the transport's error text (empty when the transfer went through).
    static std::optional<JObject> RequestCallback(const std::string& error, const std::string& body);
    // A real-name reply: whether the account is now registered under its real name.
    static bool BindCardCallback(const std::string& error, const std::string& body);

    using LoginCallback = std::function<void(const std::optional<JObject>&)>;
    // The service's form requests (the wait indicator is the dialog's). With no service address
    // configured (the default build) they fail at once with the network tip.
    static void QuickLogin(const LoginCallback& cb);
    static void Login(const std::string& username, const std::string& password, const LoginCallback& cb);
    static void Register(const std::string& username, const std::string& password, const LoginCallback& cb);
    static void BindCard(const std::string& cardName, const std::string& cardID,
                         const std::function<void(bool)>& cb);

    // Whole-text match of a pattern of this class (UTF-8).
    static bool Matches(std::string_view pattern, std::string_view text);

private:
    // Whether requests are logged ("[Kelvo] ..."; never a password, token or identity number).
    static bool Config();
    static void KeepSession(std::string_view username);
};

} // namespace cw
