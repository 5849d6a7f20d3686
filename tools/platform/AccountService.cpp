/*
 * Answers account requests with a JSON object of code, msg and data, where code 0 is success and
 * each failure has a code of its own. Register ties the form routes to their handlers; a visitor
 * login, a named login and a registration end in LoginData, which issues a token tied to the
 * user's open_id. BindCard later takes that token to find the user whose identity it records.
 * Users and tokens live in the shared store, and the lookups that may lead to a new user run under
 * its mutex.
 */
#include "AccountService.hpp"

#include "PlatformStore.hpp"
#include "ServerCrypto.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <httplib.h>
#include <pcre2.h>

#include <chrono>
#include <regex>

namespace cw::platform {
namespace {

using Json = AccountService::Json;

// The ordered JSON type keeps the members in the order written here. Without a data argument the
// member is still sent, as null.
Json Reply(int code, std::string_view msg, Json data = nullptr) {
    return Json{{"code", code}, {"msg", msg}, {"data", std::move(data)}};
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// PCRE2 is used because std::regex works on single bytes here, while PCRE2_UTF makes classes and
// counts work on whole characters: three Han characters are nine bytes but count as 3. A pattern
// that does not compile, a text that is not valid UTF-8 and a plain mismatch all give false.
bool Utf8Match(const char* pattern, std::string_view text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                                     &error, &offset, nullptr);
    if (!code) return false;
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    const int rc =
        pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
    pcre2_match_data_free(match);
    pcre2_code_free(code);
    // Negative results cover both "no match" and errors.
    return rc >= 0;
}

} // namespace

bool AccountService::ValidUsername(std::string_view name) {
    static const std::regex pattern("^[a-zA-Z0-9_]{6,16}$");
    return std::regex_match(name.begin(), name.end(), pattern);
}

bool AccountService::ValidPassword(std::string_view password) {
    // "=-_" is a range, as in the game's own check.
    static const std::regex pattern("^[A-Za-z0-9+=-_.,<>?]{6,16}$");
    // The range runs from 0x3D to 0x5F, so it also admits '@', '[', ']' and '^', while the hyphen
    // itself is not accepted.
    return std::regex_match(password.begin(), password.end(), pattern);
}

bool AccountService::ValidRealName(std::string_view name) {
    // As the game checks it: spaces (not the letter s) between the parts of a name.
    return Utf8Match("^[\\x{4E00}-\\x{9FA5}\\x{F900}-\\x{FA2D}\\x{00B7}\\s]{2,20}$", name);
}

bool AccountService::ValidIdNumber(std::string_view id) {
    static const std::regex pattern(
        "^[1-9]\\d{5}(18|19|([23]\\d))\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}[0-9Xx]$|"
        "^[1-9]\\d{5}\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}$"); // old numbers: 15 digits
    // From here on the text has 15 or 18 characters, and in the long form the first 17 are digits,
    // which the subtraction of '0' below relies on. The short form has no check character, so its
    // pattern is the whole test.
    if (!std::regex_match(id.begin(), id.end(), pattern)) return false;
    if (id.size() != 18) return true;
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (id[static_cast<std::size_t>(i)] - '0') * kWeights[i];
    // The weighted sum modulo 11 picks the expected character: a sum of 167 leaves 2, which
    // selects 'X'. A lower-case x is accepted through toupper.
    const char check = "10X98765432"[sum % 11];
    return std::toupper(static_cast<unsigned char>(id[17])) == check;
}

// Expects the user's row to exist already, since it reads id_card back from it. Each call adds a
// token row and leaves earlier ones in place. The password is handed back as given because a
// visitor has no other way to learn the one just made.
Json AccountService::LoginData(const std::string& openId, const std::string& username,
                               const std::string& password) {
    const std::string token = ServerCrypto::RandomHex(24);
    store_.Exec("INSERT INTO tokens (token, open_id, created) VALUES (?, ?, ?)", {token, openId, Now()});
    const auto rows = store_.Query("SELECT id_card FROM users WHERE open_id = ?", {openId});
    const bool idCard = !rows.empty() && PlatformStore::Int(rows[0][0]) != 0;
    return Reply(0, "ok",
                 {{"username", username},
                  {"password", password},
                  {"open_id", openId},
                  {"token", token},
                  {"id_card", idCard}});
}

// The caller checks the name and holds the store's mutex, so that no second registration can take
// the name between the check and this insert.
Json AccountService::Create(const std::string& username, const std::string& password,
                            const std::string& device) {
    const std::string openId = ServerCrypto::RandomHex(16);
    const std::string salt = ServerCrypto::RandomHex(16);
    store_.Exec(
        "INSERT INTO users (open_id, username, salt, hash, device, visitor, id_card) VALUES (?,?,?,?,?,0,0)",
        {openId, username, salt, ServerCrypto::PasswordHash(password, salt), device});
    return LoginData(openId, username, password);
}

Json AccountService::Visitor(const std::string& device) {
    if (device.empty()) return Reply(1, "device missing");
    // Held from the lookup to the insert; otherwise two quick logins from one device could both
    // find no visitor and create two.
    std::lock_guard lock(store_.Mutex());
    const auto rows =
        store_.Query("SELECT open_id, username FROM users WHERE device = ? AND visitor = 1", {device});
    // A visitor gets a fresh password each quick login; only its hash is kept.
    const std::string password = ServerCrypto::RandomHex(6);
    const std::string salt = ServerCrypto::RandomHex(16);
    if (!rows.empty()) {
        const std::string openId = PlatformStore::Text(rows[0][0]);
        // The open_id and username stay the same, so the device returns to its account, but the
        // password from the previous quick login stops working.
        store_.Exec("UPDATE users SET salt = ?, hash = ? WHERE open_id = ?",
                    {salt, ServerCrypto::PasswordHash(password, salt), openId});
        return LoginData(openId, PlatformStore::Text(rows[0][1]), password);
    }
    const std::string openId = ServerCrypto::RandomHex(16);
    const std::string username = "guest_" + ServerCrypto::RandomHex(5);
    store_.Exec(
        "INSERT INTO users (open_id, username, salt, hash, device, visitor, id_card) VALUES (?,?,?,?,?,1,0)",
        {openId, username, salt, ServerCrypto::PasswordHash(password, salt), device});
    return LoginData(openId, username, password);
}

Json AccountService::Login(const std::string& username, const std::string& password) {
    const auto rows = store_.Query("SELECT open_id, salt, hash FROM users WHERE username = ?", {username});
    // An unknown name and a wrong password get the same reply. The empty test must come first, as
    // rows[0] does not exist for an unknown name.
    if (rows.empty() ||
        !ServerCrypto::Equal(ServerCrypto::PasswordHash(password, PlatformStore::Text(rows[0][1])),
                             PlatformStore::Text(rows[0][2])))
        return Reply(2, "用户名或密码错误");
    return LoginData(PlatformStore::Text(rows[0][0]), username, password);
}

// The token is checked before the name and number, so a stale login gets code 3 whatever else was
// sent. Binding again overwrites the earlier hash.
Json AccountService::BindCard(const std::string& name, const std::string& id, const std::string& token) {
    const auto rows = store_.Query("SELECT open_id FROM tokens WHERE token = ?", {token});
    if (token.empty() || rows.empty()) return Reply(3, "登录已失效，请重新登录");
    if (!ValidRealName(name)) return Reply(4, "您输入的姓名不正确");
    if (!ValidIdNumber(id)) return Reply(5, "您输入的身份证号不正确");
    // The salt is stored in front of the hash with a colon between them, so the same name and
    // number can be hashed again and compared.
    const std::string salt = ServerCrypto::RandomHex(16);
    store_.Exec(
        "UPDATE users SET id_card = 1, card_hash = ? WHERE open_id = ?",
        {salt + ":" + ServerCrypto::Sha256Hex(salt + name + "|" + id), PlatformStore::Text(rows[0][0])});
    return Reply(0, "ok");
}

void AccountService::Register(httplib::Server& http) {
    // Wraps a handler as a POST route and turns its exceptions into a code 500 reply inside the
    // JSON; the HTTP status is not touched. The handler is copied because the route outlives this
    // call, and those below capture this, so the service must live as long as the server handles
    // requests.
    auto form = [&http](const std::string& path, std::function<Json(const httplib::Request&)> handler) {
        http.Post(path, [handler](const httplib::Request& req, httplib::Response& res) {
            Json reply;
            try {
                reply = handler(req);
            } catch (const std::exception& e) {
                reply = Reply(500, e.what());
            }
            // With the replace handler, invalid UTF-8 in a reply becomes a replacement character;
            // the default would throw, and this line is outside the try block.
            res.set_content(reply.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
        });
    };
    form("/ucenter/user/login_with_visitor", [this](const httplib::Request& req) {
        if (req.get_param_value("appid").empty()) return Reply(1, "appid missing");
        return Visitor(req.get_param_value("device"));
    });
    form("/ucenter/user/login_with_username", [this](const httplib::Request& req) {
        return Login(req.get_param_value("username"), req.get_param_value("pwd"));
    });
    form("/ucenter/user/register_with_username", [this](const httplib::Request& req) {
        const std::string username = req.get_param_value("username");
        const std::string password = req.get_param_value("pwd");
        if (!ValidUsername(username)) return Reply(6, "用户名须为6到16位字母、数字或下划线");
        if (!ValidPassword(password)) return Reply(7, "密码须为6到16位字母、数字或符号");
        // Covers the name lookup and the insert in Create as one step.
        std::lock_guard lock(store_.Mutex());
        if (!store_.Query("SELECT 1 FROM users WHERE username = ?", {username}).empty())
            return Reply(8, "用户名已存在");
        return Create(username, password, req.get_param_value("device"));
    });
    form("/ucenter/user/bind_card", [this](const httplib::Request& req) {
        return BindCard(req.get_param_value("cardname"), req.get_param_value("cardid"),
                        req.get_param_value("token"));
    });
    auto page = [&http](const std::string& path, const std::string& title) {
        // The title is copied into the route and goes into the HTML unescaped, so it has to be
        // plain text.
        http.Get(path, [title](const httplib::Request&, httplib::Response& res) {
            res.set_content("<!doctype html><meta charset=utf-8><title>" + title + "</title><h1>" + title +
                                "</h1>",
                            "text/html; charset=utf-8");
        });
    };
    page("/ucenter/user/reset_password.html", "Reset password");
    page("/ucenter/user/license.html", "Licence");
    page("/ucenter/user/privacy.html", "Privacy");
    page("/user/my.html", "User centre");
}

} // namespace cw::platform
