/*
 * Sends login, registration and real-name forms to an account service and keeps the outcome in
 * static fields and the encrypted store. Requests go through Send; RequestCallback or
 * BindCardCallback then reads the reply, updates the static fields, stores the session on success
 * and gives the caller the result. RestoreSession refills the same fields from the store without a
 * request. AppID is not part of the kept session, so it has to be set before a form or a login
 * result is built.
 */
#include "client/KelvoLogin.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/HttpManager.hpp"
#include "client/NativeModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/net/WebRequest.hpp"

// PCRE2 requires this before its header is included; with 8 the plain pcre2_ names mean the 8-bit
// functions, which take the bytes of a UTF-8 string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <exception>
#include <memory>

namespace cw {
namespace {

// An unreadable value is logged and read as empty, so callers treat it like one that was never
// stored and the exception does not reach them.
std::string Stored(std::string_view key) {
    try {
        return PlayerPrefsAES::GetString(key);
    } catch (const std::exception& e) {
        Log::Error("[Kelvo] stored account unreadable: {}", e.what());
        return {};
    }
}

void Tip(const std::string& text) {
    CommonTip::Show(text);
}

} // namespace

// Clears memory only: the stored session stays, and RestoreSession can bring the login back.
void KelvoLogin::Clear() {
    AppID.clear();
    OpenID.clear();
    Token.clear();
    isBindCard = false;
}

std::string KelvoLogin::Username() {
    return Stored(KELVO_USERNAME);
}

void KelvoLogin::SetUsername(std::string_view name) {
    PlayerPrefsAES::SetString(KELVO_USERNAME, name);
}

bool KelvoLogin::UserAgree() {
    // Anything but the exact text "True" means not agreed, including a missing or unreadable
    // entry.
    return Stored(KELVO_USERAGREE) == "True";
}

void KelvoLogin::SetUserAgree(bool agree) {
    PlayerPrefsAES::SetString(KELVO_USERAGREE, agree ? "True" : "False");
}

JObject KelvoLogin::LoginResult() {
    JObject o;
    o["type"] = std::string(KELVO_NAME);
    o["appid"] = AppID;
    o["openid"] = OpenID;
    o["token"] = Token;
    return o;
}

// Takes everything but the name from the static fields, so these must be set before the call. The
// session is written as one JSON text, which replaces the former session as a whole.
void KelvoLogin::KeepSession(std::string_view username) {
    JObject session;
    session["username"] = std::string(username);
    session["open_id"] = OpenID;
    session["token"] = Token;
    session["id_card"] = isBindCard;
    PlayerPrefsAES::SetString(KELVO_SESSION, session.ToString());
    // An older build kept the password itself; it goes at the first login.
    if (!Stored(KELVO_PASSWORD).empty()) PlayerPrefsAES::SetString(KELVO_PASSWORD, "");
}

std::optional<JObject> KelvoLogin::RestoreSession() {
    const JObject session = JObject::OptParse(Stored(KELVO_SESSION));
    const std::string token = session["token"].OptString();
    // The token decides whether there is a session. The test comes before the first assignment, so
    // a failed restore leaves the current fields as they are.
    if (token.empty()) return std::nullopt;
    OpenID = session["open_id"].OptString();
    Token = token;
    isBindCard = session["id_card"].OptBool(false);
    return LoginResult();
}

std::string KelvoLogin::BaseURL() {
    const Client* client = Client::Ins();
    std::string url = client && client->Config ? client->Config->PellowURL : std::string();
    // The page and request paths begin with their own slash, so all trailing ones are dropped
    // here. An address made of slashes alone ends up empty, which Send treats as not configured.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string KelvoLogin::FindPassword() {
    return BaseURL() + "/ucenter/user/reset_password.html";
}

std::string KelvoLogin::UserAgreement() {
    return BaseURL() + "/ucenter/user/license.html";
}

std::string KelvoLogin::Privacy() {
    return BaseURL() + "/ucenter/user/privacy.html";
}

std::string KelvoLogin::UserCenterURL(std::string_view device) {
    JObject data;
    data["appid"] = AppID;
    data["device"] = std::string(device);
    data["openid"] = OpenID;
    data["token"] = Token;
    data["username"] = Username();
    data["redirect"] = false;
    // The token and names may hold "&", "#" or "+": the whole object is one encoded query value.
    return BaseURL() + "/user/my.html?data=" + WWWForm::Escape(data.ToString());
}

// There are three ways out: a transport error gives the network tip, a refusal by the service
// gives its message, and a success stores the login and returns it. Both failures return before
// the static fields are touched.
std::optional<JObject> KelvoLogin::RequestCallback(const std::string& error, const std::string& body) {
    if (!error.empty()) {
        Log::Warning("[Kelvo] request failed: {}", error);
        Tip(LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK_1"));
        return std::nullopt;
    }
    const JObject reply = JObject::OptParse(body);
    // A missing code reads as -1 and thus as a refusal; just 0 is success.
    if (reply["code"].OptInt(-1) != 0) {
        const JToken msg = reply["msg"];
        Tip(msg.IsValid() ? msg.OptString() : LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK"));
        return std::nullopt;
    }
    const JObject data = reply["data"].OptObject(JObject());
    // A reply without a username keeps the remembered one, so the login field is not blanked.
    const std::string username = data["username"].OptString(Username());
    SetUsername(username);
    OpenID = data["open_id"].OptString();
    Token = data["token"].OptString();
    isBindCard = data["id_card"].OptBool(false);
    // Has to follow the assignments above, because KeepSession reads OpenID, Token and isBindCard
    // from the static fields.
    KeepSession(username);
    return LoginResult();
}

bool KelvoLogin::BindCardCallback(const std::string& error, const std::string& body) {
    // Cleared first, so a failed transfer returns with the flag false; the stored session is
    // rewritten on success alone.
    isBindCard = false;
    if (!error.empty()) {
        Tip(error);
        return false;
    }
    const JObject reply = JObject::OptParse(body);
    isBindCard = reply["code"].OptInt(-1) == 0;
    if (!isBindCard) {
        const JToken msg = reply["msg"];
        Tip(msg.IsValid() ? msg.OptString() : LocalizedUtil::T("Kelvo_BindCard_Failed"));
    } else {
        // Stores the new "id_card" value; without this a restored session would still carry the
        // one from the login.
        KeepSession(Username());
    }
    return isBindCard;
}

namespace {

std::string Device() {
    const Client* c = Client::Ins();
    return c && c->Native ? c->Native->GetDeviceID() : std::string();
}

// A form to the account service, within the service's 20 seconds; without an address it fails at
// once, as every offline request does, and nothing goes on the network.
void Send(const std::string& path, const WWWForm& form,
          std::function<void(const std::string& error, const std::string& body)> done) {
    const std::string base = KelvoLogin::BaseURL();
    if (base.empty()) {
        // Runs `done` inside this call, before Send returns, so a caller must finish its
        // preparations, such as showing a wait indicator, before it sends.
        done("account service not configured", "");
        return;
    }
    HttpManager::ins()->SimplePost(
        base + path, form,
        [done = std::move(done)](const std::optional<std::string>& error, WebRequest& www) {
            // A present error drops the body; an absent one becomes the empty text that the reply
            // readers take as a completed transfer.
            done(error.value_or(""), error ? std::string() : www.Bytes());
        });
}

WWWForm AccountForm(const std::string& username, const std::string& password) {
    WWWForm form;
    form.AddField("username", username);
    form.AddField("pwd", password);
    form.AddField("appid", KelvoLogin::AppID);
    form.AddField("device", Device());
    form.AddField("version", KelvoLogin::KELVO_VERSION);
    return form;
}

} // namespace

void KelvoLogin::QuickLogin(const LoginCallback& cb) {
    const std::string device = Device();
    if (Config())
        Log::Info("[Kelvo] QuickLogin: AppID={0} Device={1} Version={2}", AppID, device, KELVO_VERSION);
    WWWForm form;
    form.AddField("appid", AppID);
    form.AddField("device", device);
    form.AddField("version", KELVO_VERSION);
    // RequestCallback runs before `cb`, so the static fields and the kept session are up to date
    // when the caller hears of the login.
    Send("/ucenter/user/login_with_visitor", form,
         [cb](const std::string& error, const std::string& body) { cb(RequestCallback(error, body)); });
}

void KelvoLogin::Login(const std::string& username, const std::string& password, const LoginCallback& cb) {
    if (Config()) Log::Info("[Kelvo] Login: User={0} AppID={1} Version={2}", username, AppID, KELVO_VERSION);
    Send("/ucenter/user/login_with_username", AccountForm(username, password),
         [cb](const std::string& error, const std::string& body) { cb(RequestCallback(error, body)); });
}

void KelvoLogin::Register(const std::string& username, const std::string& password, const LoginCallback& cb) {
    if (Config())
        Log::Info("[Kelvo] Register: User={0} AppID={1} Version={2}", username, AppID, KELVO_VERSION);
    Send("/ucenter/user/register_with_username", AccountForm(username, password),
         [cb](const std::string& error, const std::string& body) { cb(RequestCallback(error, body)); });
}

void KelvoLogin::BindCard(const std::string& cardName, const std::string& cardID,
                          const std::function<void(bool)>& cb) {
    if (Config()) Log::Info("[Kelvo] BindCard: OpenID={0}", OpenID);
    WWWForm form;
    form.AddField("cardname", cardName);
    form.AddField("cardid", cardID);
    // The form carries no other field taken from the login, so a login or RestoreSession must have
    // set the token first.
    form.AddField("token", Token);
    Send("/ucenter/user/bind_card", form, [cb](const std::string& error, const std::string& body) {
        // A transport error is told in the player's language, never as curl's words.
        cb(BindCardCallback(
            error.empty() ? error : LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK_1"), body));
    });
}

bool KelvoLogin::Config() {
    const Client* c = Client::Ins();
    return c && c->Config && c->Config->Log;
}

// pcre2_match looks for a match anywhere in the text, so the whole-text result rests on "^" and
// "$" in the pattern. Each alternative needs its own pair, as both in regCard have.
bool KelvoLogin::Matches(std::string_view pattern, std::string_view text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                      PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr),
        &pcre2_code_free);
    if (!code) {
        Log::Error("[Kelvo] pattern does not compile at {}", offset);
        return false;
    }
    // The block is sized from the pattern's groups, so a match yields a positive count; no match
    // and errors are negative and both read as false.
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
    // Text that is not UTF-8 never matches.
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(),
                       nullptr) >= 0;
}

} // namespace cw
