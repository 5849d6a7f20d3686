#pragma once

#include "client/KelvoLogin.hpp"
#include "ui/UIBehaviour.hpp"

#include "engine/core/Handle.hpp"
#include "engine/json/JObject.hpp"

#include <array>
#include <optional>
#include <string>

namespace cw {

class Button;
class FieldBinder;
class InputField;
class RawImage;
class Text;

enum class KelvoUIType {
    UserAgreement = 0,
    Login = 1,
    Register = 2,
    FindPassword = 3,
    BindCard = 4,
    About = 5
};

// The account dialog: the agreement, login, registration, password help, real-name registration and
// about panels, one shown at a time, with the checks each form makes before it asks the service.
class KelvoUI : public UIShowArgs<KelvoUI, std::string, KelvoLogin::LoginCallback, KelvoUIType> {
public:
    static constexpr const char* ITEM_NAME = "UI/Kelvo";
    static constexpr int kPanels = 6;

    std::array<Handle<GameObject>, kPanels> panels; // by KelvoUIType, "Panels/<type name>"
    Handle<InputField> loginUserName, loginPassword;
    Handle<InputField> regUserName, regPassword, regRepeat;
    Handle<InputField> cardName, cardID;
    Handle<Text> tipText;
    Handle<Text> versionText;
    Handle<GameObject> findPasswordButton;
    Handle<GameObject> registerNotice;
    Handle<RawImage> qrImage;

    KelvoLogin::LoginCallback OnLogin;
    std::optional<JObject> loginData;
    KelvoUIType uiType = KelvoUIType::Login;

    // Overlays the dialog on the dialogs' stack; false (logged) without one.
    static bool Show(const std::string& appId, KelvoLogin::LoginCallback onLogin, KelvoUIType type);
    void OnUIShowArgs(const std::string& appId, const KelvoLogin::LoginCallback& onLogin,
                      const KelvoUIType& type);
    void OnUIClose() override;

    // Hides every panel, fills the fields and opens `type` (the agreement first on a TV).
    void SetData(KelvoUIType type);
    void Open(KelvoUIType type);

    // The tip key of the first check a form fails, in the order the player reads them; none: it may go.
    static std::optional<std::string> CheckLogin(const std::string& username, const std::string& password);
    static std::optional<std::string> CheckRegister(const std::string& username, const std::string& password,
                                                    const std::string& repeat);
    // The tip key of the first failed check of the real-name form.
    static std::optional<std::string> CheckBindCard(const std::string& name, const std::string& id);

    void DoAgree();
    void DoDisagree();
    void DoQuickLogin();
    void DoLogin();
    void DoRegister();
    void DoFindPassword();
    void DoLicense();
    void DoBindCard();
    void ReqCallback(const std::optional<JObject>& result);
    // Hands the result to OnLogin once and leaves the stack.
    void Close();

    void Awake() override;
    static void Bind(FieldBinder& b, KelvoUI& k);

private:
    void Wire(const char* path, void (KelvoUI::*action)());
    static bool TVMode();
    static std::string TypeName();
};

} // namespace cw
