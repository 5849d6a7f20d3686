/*
 * Runs an account dialog made of six panels, of which Open shows one at a time. The button
 * handlers check the input, show the wait indicator and pass the request to KelvoLogin.
 * ReqCallback keeps a successful result in loginData, then closes the dialog or moves on to the
 * real-name panel. The opener's callback runs in OnUIClose alone, with whatever loginData holds by
 * then. Listeners and request callbacks hold a Handle and test it, since the dialog may be gone
 * when they run.
 */
#include "client/KelvoUI.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/NativeModule.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/QRCode.hpp"
#include "ui/QRCodeDialog.hpp"
#include "ui/UIMod.hpp"
#include "ui/WaitTip.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(KelvoUI);

namespace {
// The order must follow the values of KelvoUIType, because Open compares a panel's index with the
// type. Each name is also the child looked up under "Panels/".
constexpr const char* kPanelNames[KelvoUI::kPanels] = {"UserAgreement", "Login",    "Register",
                                                       "FindPassword",  "BindCard", "About"};

// A field that is not bound reads as empty, so the checks report it as not filled in.
std::string TextOf(const Handle<InputField>& field) {
    return field ? field->GetText() : std::string();
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}
} // namespace

void KelvoUI::Bind(FieldBinder& b, KelvoUI& k) {
    b.Ref("loginUserName", k.loginUserName);
    b.Ref("loginPassword", k.loginPassword);
    b.Ref("regUserName", k.regUserName);
    b.Ref("regPassword", k.regPassword);
    b.Ref("regRepeat", k.regRepeat);
    b.Ref("cardName", k.cardName);
    b.Ref("cardID", k.cardID);
    b.Ref("tipText", k.tipText);
    b.Ref("versionText", k.versionText);
    b.Ref("findPasswordButton", k.findPasswordButton);
    b.Ref("registerNotice", k.registerNotice);
    b.Ref("qrImage", k.qrImage);
}

// Without a client or its config this is false, and the pages go to the web view instead of a QR
// code.
bool KelvoUI::TVMode() {
    const Client* c = Client::Ins();
    return c && c->Config && c->Config->TVMode;
}

std::string KelvoUI::TypeName() {
    const Client* c = Client::Ins();
    return c && c->Config ? c->Config->TypeName : std::string();
}

bool KelvoUI::Show(const std::string& appId, KelvoLogin::LoginCallback onLogin, KelvoUIType type) {
    UIMod* stack = UIMod::Dialogs();
    // Here `onLogin` is dropped without being called, so the caller has to go by the false result.
    if (!stack) {
        Log::Error("[Kelvo] no dialog stack for the account dialog");
        return false;
    }
    // The second list holds the values in the parameter order of OnUIShowArgs: app id, callback,
    // type.
    return !stack->Overlay({ITEM_NAME}, {appId, std::move(onLogin), type})->empty();
}

// A missing object or button is skipped without a message, so a wrong path shows up as a button
// that does nothing.
void KelvoUI::Wire(const char* path, void (KelvoUI::*action)()) {
    GameObject* o = gameObject()->Find(path);
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The listener keeps a handle instead of `this` and tests it at each click, so a click after
    // the component is gone has no effect.
    Handle<KelvoUI> self(this);
    button->onClick.AddListener([self, action] {
        if (self) (self.Get()->*action)();
    });
}

void KelvoUI::Awake() {
    // A panel that is not found stays null here; SetData and Open both test for that.
    for (int i = 0; i < kPanels; ++i)
        panels[static_cast<size_t>(i)] = gameObject()->Find(std::string("Panels/") + kPanelNames[i]);
    Wire("Panels/UserAgreement/AgreeBtn", &KelvoUI::DoAgree);
    Wire("Panels/UserAgreement/DisagreeBtn", &KelvoUI::DoDisagree);
    Wire("Panels/UserAgreement/LicenseBtn", &KelvoUI::DoLicense);
    Wire("Panels/Login/LoginBtn", &KelvoUI::DoLogin);
    Wire("Panels/Login/QuickLoginBtn", &KelvoUI::DoQuickLogin);
    Wire("Panels/Login/FindPasswordBtn", &KelvoUI::DoFindPassword);
    Wire("Panels/Register/RegisterBtn", &KelvoUI::DoRegister);
    Wire("Panels/BindCard/BindBtn", &KelvoUI::DoBindCard);
    // Wire takes methods without parameters, but Open needs the panel to show, so this button and
    // the back buttons get their own listeners.
    if (GameObject* o = gameObject()->Find("Panels/Login/RegisterBtn"))
        if (Button* b = o->GetComponent<Button>()) {
            Handle<KelvoUI> self(this);
            b->onClick.AddListener([self] {
                if (self) self->Open(KelvoUIType::Register);
            });
        }
    for (const char* back :
         {"Panels/Register/BackBtn", "Panels/FindPassword/BackBtn", "Panels/About/BackBtn"})
        if (GameObject* o = gameObject()->Find(back))
            if (Button* b = o->GetComponent<Button>()) {
                Handle<KelvoUI> self(this);
                b->onClick.AddListener([self] {
                    if (self) self->Open(KelvoUIType::Login);
                });
            }
}

void KelvoUI::OnUIShowArgs(const std::string& appId, const KelvoLogin::LoginCallback& onLogin,
                           const KelvoUIType& type) {
    // An empty app id keeps the one set before.
    if (!appId.empty()) KelvoLogin::SetAppID(appId);
    OnLogin = onLogin;
    // Without the reset, a dialog shown again and then cancelled would report the login of its
    // previous showing.
    loginData.reset();
    SetData(type);
}

void KelvoUI::SetData(KelvoUIType type) {
    for (auto& panel : panels)
        if (panel) panel->SetActive(false);
    const Client* c = Client::Ins();
    const std::string typeName = TypeName();
    // Part of the name is enough: a TypeName such as "mygoogle1" counts as a store build. That
    // hides the register notice, and also the find-password button whatever SupportQRCode says.
    const bool storeBuild = Contains(typeName, "base") || Contains(typeName, "google");
    if (findPasswordButton)
        findPasswordButton->SetActive(c && c->Config && c->Config->SupportQRCode && !storeBuild);
    if (registerNotice) registerNotice->SetActive(!storeBuild);
    if (tipText) {
        tipText->gameObject()->SetActive(TVMode());
        tipText->text = LocalizedUtil::T(std::string(KelvoLogin::LoginTip));
    }
    // Only the user name is remembered; the password is typed each time.
    if (loginUserName) loginUserName->SetTextWithoutNotify(KelvoLogin::Username());
    if (loginPassword) loginPassword->SetTextWithoutNotify("");
    if (versionText)
        versionText->text = "v" + (c && c->Config ? c->Config->Version : std::string()) + "\n" +
                            std::string(KelvoLogin::KELVO_VERSION);
    // In TV mode a request for the login panel is turned to the agreement until it has been
    // accepted; other types open as asked.
    if (type == KelvoUIType::Login && TVMode() && !KelvoLogin::UserAgree()) type = KelvoUIType::UserAgreement;
    Open(type);
}

void KelvoUI::Open(KelvoUIType type) {
    uiType = type;
    // One pass hides the old panel and shows the new one: for a type of value 2, index 2
    // ("Register") is switched on and the other five off.
    for (int i = 0; i < kPanels; ++i)
        if (GameObject* p = panels[static_cast<size_t>(i)].Get()) p->SetActive(i == static_cast<int>(type));
    // The code is made each time the panel opens, so it carries the service address configured at
    // that moment.
    if (type == KelvoUIType::FindPassword)
        if (RawImage* image = qrImage.Get()) image->texture = QRCode::Encode(KelvoLogin::FindPassword());
}

// Like the other checks, returns the text key of the first problem, or nothing when the input may
// be sent. A login is tested for empty fields alone; the patterns apply to registration.
std::optional<std::string> KelvoUI::CheckLogin(const std::string& username, const std::string& password) {
    if (username.empty()) return "UI_KELVOUI_DOLOGIN";
    if (password.empty()) return "UI_KELVOUI_DOLOGIN_1";
    return std::nullopt;
}

// Empty fields are reported first, then the patterns, then the repeat. With the name "ab" and
// "secret1" typed twice, the empty tests pass, but two characters are below the six regUserName
// asks for, so the result is "UI_KELVOUI_DOREGISTER_1".
std::optional<std::string> KelvoUI::CheckRegister(const std::string& username, const std::string& password,
                                                  const std::string& repeat) {
    if (username.empty()) return "UI_KELVOUI_DOLOGIN";
    if (password.empty()) return "UI_KELVOUI_DOLOGIN_1";
    if (repeat.empty()) return "UI_KELVOUI_DOREGISTER";
    if (!KelvoLogin::Matches(KelvoLogin::regUserName, username)) return "UI_KELVOUI_DOREGISTER_1";
    if (!KelvoLogin::Matches(KelvoLogin::regPassword, password)) return "UI_KELVOUI_DOREGISTER_2";
    if (repeat != password) return "UI_KELVOUI_DOREGISTER_3";
    return std::nullopt;
}

// The name is judged completely before the number is looked at. A valid name with a 16-digit
// number gives "Kelvo_BindCard_BadID", since regCard takes 15 or 18 characters.
std::optional<std::string> KelvoUI::CheckBindCard(const std::string& name, const std::string& id) {
    if (name.empty()) return "Kelvo_BindCard_NoName";
    if (!KelvoLogin::Matches(KelvoLogin::regName, name)) return "Kelvo_BindCard_BadName";
    if (id.empty()) return "Kelvo_BindCard_NoID";
    if (!KelvoLogin::Matches(KelvoLogin::regCard, id)) return "Kelvo_BindCard_BadID";
    return std::nullopt;
}

void KelvoUI::DoAgree() {
    // Stored before the panel changes, so the next showing in TV mode goes straight to the login.
    KelvoLogin::SetUserAgree(true);
    Open(KelvoUIType::Login);
}

// Nothing is stored on a refusal, so the agreement is asked for again at the next start.
void KelvoUI::DoDisagree() {
    if (Client* c = Client::Ins(); c && c->Native) c->Native->Quit();
}

void KelvoUI::DoQuickLogin() {
    // Must come before the request: with no service address the reply arrives inside QuickLogin,
    // and its Hide would otherwise run before this Show and leave the indicator up.
    WaitTip::Show();
    Handle<KelvoUI> self(this);
    KelvoLogin::QuickLogin([self](const std::optional<JObject>& r) {
        if (self) self->ReqCallback(r);
    });
}

void KelvoUI::DoLogin() {
    const std::string user = TextOf(loginUserName), password = TextOf(loginPassword);
    if (auto tip = CheckLogin(user, password)) {
        CommonTip::Show(LocalizedUtil::T(*tip));
        return;
    }
    WaitTip::Show();
    Handle<KelvoUI> self(this);
    KelvoLogin::Login(user, password, [self](const std::optional<JObject>& r) {
        if (self) self->ReqCallback(r);
    });
}

void KelvoUI::DoRegister() {
    const std::string user = TextOf(regUserName), password = TextOf(regPassword), repeat = TextOf(regRepeat);
    if (auto tip = CheckRegister(user, password, repeat)) {
        CommonTip::Show(LocalizedUtil::T(*tip));
        return;
    }
    WaitTip::Show();
    Handle<KelvoUI> self(this);
    // The repeated password serves the check above and is not sent.
    KelvoLogin::Register(user, password, [self](const std::optional<JObject>& r) {
        if (self) self->ReqCallback(r);
    });
}

void KelvoUI::DoFindPassword() {
    // TV mode shows the page's address as a QR code on a panel of this dialog; otherwise the
    // native web view opens it, and without a client nothing happens.
    if (TVMode()) {
        Open(KelvoUIType::FindPassword);
    } else if (Client* c = Client::Ins(); c && c->Native) {
        c->Native->OpenWebView(KelvoLogin::FindPassword());
    }
}

void KelvoUI::DoLicense() {
    // The QR code comes up in a dialog of its own, so uiType does not change and the agreement
    // panel stays the current one.
    if (TVMode())
        QRCodeDialog::Show(KelvoLogin::UserAgreement(), "QRCode_License");
    else if (Client* c = Client::Ins(); c && c->Native)
        c->Native->OpenWebView(KelvoLogin::UserAgreement());
}

void KelvoUI::DoBindCard() {
    const std::string name = TextOf(cardName), id = TextOf(cardID);
    if (auto tip = CheckBindCard(name, id)) {
        CommonTip::Show(LocalizedUtil::T(*tip));
        return;
    }
    WaitTip::Show();
    Handle<KelvoUI> self(this);
    KelvoLogin::BindCard(name, id, [self](bool ok) {
        // Hidden before the handle is tested, so the indicator goes away even when this dialog has
        // been closed meanwhile.
        WaitTip::Hide();
        // On failure BindCardCallback has already shown the tip, and the dialog stays open for
        // another try.
        if (!self || !ok) return;
        CommonTip::Show(LocalizedUtil::T("Kelvo_BindCard_Success"));
        // Built anew from the static fields, so a dialog opened directly at the real-name panel
        // also has a result to report.
        self->loginData = KelvoLogin::LoginResult();
        self->Close();
    });
}

void KelvoUI::ReqCallback(const std::optional<JObject>& result) {
    WaitTip::Hide();
    // The tip has been shown by RequestCallback; the current panel stays open with its input.
    if (!result) return;
    // Kept before the real-name step, so a player who closes the dialog there is still reported as
    // logged in.
    loginData = result;
    if (KelvoLogin::isBindCard)
        Close();
    else
        Open(KelvoUIType::BindCard);
}

// Does not call OnLogin itself; that is left to OnUIClose, so the buttons and other ways of
// closing end alike.
void KelvoUI::Close() {
    if (UIMod* stack = UIMod::Dialogs()) stack->Back(true);
}

void KelvoUI::OnUIClose() {
    // Closed by any means: the caller hears once, with nothing when no login finished.
    if (!OnLogin) return;
    // The callback is taken out and the member cleared before the call, because `cb` may show the
    // dialog again and set a new OnLogin, which clearing afterwards would wipe. The explicit
    // nullptr is needed since a moved-from std::function has an unspecified state.
    const KelvoLogin::LoginCallback cb = std::move(OnLogin);
    OnLogin = nullptr;
    cb(loginData);
}

} // namespace cw
