/*
 * Checks the account login in two stages: the form checks as plain functions that give a tip key
 * or nothing, then the dialog and the reply handling inside a started game. A game test calls
 * Start with the TV setting, usually opens the dialog with KelvoUI::Show, runs frames so that it
 * can settle, and reads it back through Dialog. Replies are handed to the callbacks as JSON text
 * instead of coming from the network. The user name, session and agreement are reached through
 * static members of KelvoLogin, so what one call stores the next one sees.
 */
#include "../progress/GameFixture.hpp"

#include "support/QrDecoder.hpp"

#include "client/ClientConfig.hpp"
#include "client/KelvoLogin.hpp"
#include "client/KelvoUI.hpp"
#include "client/LoginModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "startup/ModMenu.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RawImage.hpp"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// One filled-in form and the tip key it must give; what labels the row in a failure message.
struct RegisterCase {
    const char* what;
    const char* user;
    const char* password;
    const char* repeat;
    const char* tip; // "" : the form goes to the service
};

// Each check in its order: the first that fails gives its tip.
TEST(KelvoChecks, RegistrationFormsGiveTheTipOfTheirFirstFailedCheck) {
    // The three missing-field checks come first, then the name's pattern, the password's pattern
    // and last the comparison. Both patterns take 6 to 16 characters, so five and seventeen fail
    // while six and sixteen pass. Most bad rows break one rule only: "baker-01" has a good length
    // of eight and fails for its hyphen alone. The row "bad name" breaks two rules, a space in the
    // name and a differing repetition, and so fixes the order between them.
    const std::vector<RegisterCase> cases = {
        {"nothing typed", "", "", "", "UI_KELVOUI_DOLOGIN"},
        {"no password", "baker_01", "", "", "UI_KELVOUI_DOLOGIN_1"},
        {"no repetition", "baker_01", "cookie7", "", "UI_KELVOUI_DOREGISTER"},
        {"name with a hyphen", "baker-01", "cookie7", "cookie7", "UI_KELVOUI_DOREGISTER_1"},
        {"name of five", "baker", "cookie7", "cookie7", "UI_KELVOUI_DOREGISTER_1"},
        {"name of seventeen", "abcdefghijklmnopq", "cookie7", "cookie7", "UI_KELVOUI_DOREGISTER_1"},
        {"password with a space", "baker_01", "cookie 7", "cookie 7", "UI_KELVOUI_DOREGISTER_2"},
        {"password of seventeen", "baker_01", "abcdefghijklmnopq", "abcdefghijklmnopq",
         "UI_KELVOUI_DOREGISTER_2"},
        {"password of five", "baker_01", "abcde", "abcde", "UI_KELVOUI_DOREGISTER_2"},
        {"repetition differs", "baker_01", "cookie7", "cookie8", "UI_KELVOUI_DOREGISTER_3"},
        {"a bad name is told before a bad repetition", "bad name", "cookie7", "x", "UI_KELVOUI_DOREGISTER_1"},
        {"six of letters, digits, underscores", "Baker_", "cookie7", "cookie7", ""},
        {"symbols of the bracket", "baker_01", "a+b=c.d,<>?", "a+b=c.d,<>?", ""},
        {"characters only inside the =-_ range", "baker_01", "@[]^AZ_", "@[]^AZ_", ""},
        {"sixteen", "abcdefghijklmnop", "abcdefghijklmnop", "abcdefghijklmnop", ""},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A form that passes gives no tip at all; value_or turns that into the empty text the
        // table uses.
        EXPECT_EQ(KelvoUI::CheckRegister(c.user, c.password, c.repeat).value_or(""), c.tip);
    }
}

// Login asks only that both fields are filled. "baker" with "x" passes here, although registration
// would refuse both for their length, so an account made under other rules can still sign in.
TEST(KelvoChecks, LoginNeedsANameThenAPassword) {
    EXPECT_EQ(KelvoUI::CheckLogin("", "x").value_or(""), "UI_KELVOUI_DOLOGIN");
    EXPECT_EQ(KelvoUI::CheckLogin("", "").value_or(""), "UI_KELVOUI_DOLOGIN");
    EXPECT_EQ(KelvoUI::CheckLogin("baker", "").value_or(""), "UI_KELVOUI_DOLOGIN_1");
    EXPECT_EQ(KelvoUI::CheckLogin("baker", "x"), std::nullopt);
}

// The name is judged first and needs at least two characters; a middle dot or a space inside it is
// accepted. The number has either eighteen places, the last a digit or x in either case, or
// fifteen digits. Seventeen digits, a leading zero, month 13 (1990 13 07) and a trailing line
// break are each refused.
TEST(KelvoChecks, RealNameFormChecksNameThenNumber) {
    const struct {
        const char* name;
        const char* id;
        const char* tip;
    } cases[] = {
        {"", "110101199003071234", "Kelvo_BindCard_NoName"},
        {"张", "110101199003071234", "Kelvo_BindCard_BadName"},
        {"Zhang San", "110101199003071234", "Kelvo_BindCard_BadName"},
        {"张s", "110101199003071234", "Kelvo_BindCard_BadName"}, // the letter s is no part of a name
        {"张三", "", "Kelvo_BindCard_NoID"},
        {"张三", "11010119900307123", "Kelvo_BindCard_BadID"},
        {"张三", "010101199003071234", "Kelvo_BindCard_BadID"},
        {"张三", "110101199013071234", "Kelvo_BindCard_BadID"},
        {"张三", "110101199003071234\n", "Kelvo_BindCard_BadID"},
        {"张三", "110101199003071234", ""},
        {"张三", "11010119900307123x", ""},
        {"买买提·艾力", "11010119900307123X", ""},
        {"阿依 古丽", "110101900307123", ""},
        {"张三", "11010190030712", "Kelvo_BindCard_BadID"}, // fourteen digits are no old number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.id);
        EXPECT_EQ(KelvoUI::CheckBindCard(c.name, c.id).value_or(""), c.tip);
    }
}

// The account service's dialog and replies on the shipped assets.
class Kelvo : public GameFixture {
protected:
    // The run values are static and outlive the fixture, so they are emptied here; otherwise a
    // TVMode set by one test would reach the next.
    ~Kelvo() override { ClientConfig::SetRunValues(JObject()); }

    // TVMode is set before StartGame so that the game already starts with it.
    void Start(bool tv) {
        JObject run;
        run["TVMode"] = tv;
        ClientConfig::SetRunValues(run);
        StartGame(30);
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<RectTransform>();
        menu->AddComponent<Canvas>()->sortingOrder = 50;
        menu->AddComponent<ModMenu>();
        Frames(1);
    }
    // Looks through the scene's root objects and gives the first dialog found, or null when none
    // is open. It searches afresh on every call, so a test can ask again after a dialog was closed
    // and another one shown.
    KelvoUI* Dialog() {
        for (const auto& root : world().Roots())
            if (auto* k = root->GetComponentInChildren<KelvoUI>()) return k;
        return nullptr;
    }
    std::string Unescape(const std::string& s) {
        int n = 0;
        // curl allocates the decoded text and it must go back through curl_free, hence the custom
        // deleter. The length comes from n rather than from a terminating zero, so a decoded zero
        // byte would not cut the text short.
        std::unique_ptr<char, decltype(&curl_free)> out(
            curl_easy_unescape(nullptr, s.data(), static_cast<int>(s.size()), &n), &curl_free);
        return std::string(out.get(), static_cast<size_t>(n));
    }
};

TEST_F(Kelvo, OnATvTheFirstLoginAsksForTheAgreementFirst) {
    Start(true);
    std::vector<bool> answered;
    // Login is requested, yet the agreement panel opens: on a TV the dialog puts it in front until
    // the player has agreed.
    ASSERT_TRUE(KelvoUI::Show(
        "app-9", [&](const std::optional<JObject>& r) { answered.push_back(r.has_value()); },
        KelvoUIType::Login));
    Frames(2);
    KelvoUI* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->uiType, KelvoUIType::UserAgreement);
    EXPECT_TRUE(dialog->tipText->gameObject()->ActiveSelf()) << "the age notice shows on a TV";
    EXPECT_EQ(dialog->tipText->text, LocalizedUtil::T(std::string(KelvoLogin::LoginTip)));
    EXPECT_NE(dialog->tipText->text, KelvoLogin::LoginTip) << "in the player's language";
    // The remote's OK lands on agreeing, never on the button that quits the game.
    Button* agree = dialog->gameObject()->Find("Panels/UserAgreement/AgreeBtn")->GetComponent<Button>();
    // The focused component is compared by pointer, so it must be this very button and not just
    // one of the same type.
    EXPECT_EQ(presentation->Focus().FocusedComponent(), agree);
    agree->Press();
    EXPECT_EQ(dialog->uiType, KelvoUIType::Login);
    // The panel switches inside Press, but the focus is checked two frames later, when the new
    // panel has had time to take it.
    Frames(2);
    EXPECT_EQ(presentation->Focus().FocusedComponent(),
              dialog->gameObject()->Find("Panels/Login/UserName")->GetComponent<InputField>());
    EXPECT_TRUE(dialog->panels[1]->ActiveSelf());
    EXPECT_FALSE(dialog->panels[0]->ActiveSelf());
    EXPECT_TRUE(KelvoLogin::UserAgree());

    dialog->Close();
    Frames(2);
    // One entry proves a single call, and false proves that the callback got no login object.
    EXPECT_EQ(answered, std::vector<bool>{false}) << "closed without a login: told once, with nothing";
    // The agreement given above is remembered, so the second dialog goes straight to the login
    // panel. A null callback is accepted.
    ASSERT_TRUE(KelvoUI::Show("app-9", nullptr, KelvoUIType::Login));
    Frames(2);
    EXPECT_EQ(Dialog()->uiType, KelvoUIType::Login);
}

TEST_F(Kelvo, WithTheAccountServiceAndNoSessionTheStartAsksForALogin) {
    Start(false);
    Client* client = Client::Ins();
    client->Config->UsePellow = true;
    // With login data left over from the start there would be a session, and this case is about
    // having none.
    client->Login->LoginData.reset();
    bool ready = false;
    client->Login->Init([&ready] { ready = true; });
    Frames(2);
    EXPECT_TRUE(ready) << "the start does not wait for the player";
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->uiType, KelvoUIType::Login);
    // Fills in what a successful login would leave in the dialog. Close then hands loginData to
    // the login module, which is how the session arrives long after Init reported ready.
    Dialog()->loginData = JObject::OptParse(R"({"type":"pellow","openid":"u-1"})");
    Dialog()->Close();
    Frames(2);
    ASSERT_TRUE(client->Login->LoginData);
    EXPECT_EQ((*client->Login->LoginData)["openid"].OptString(), "u-1");
}

// No agreement is set beforehand, so this also shows that off a TV the login does not wait for
// one.
TEST_F(Kelvo, OffATvLoginOpensAtOnceWithoutTheAgeNotice) {
    Start(false);
    ASSERT_TRUE(KelvoUI::Show("app-9", nullptr, KelvoUIType::Login));
    Frames(2);
    EXPECT_EQ(Dialog()->uiType, KelvoUIType::Login);
    EXPECT_FALSE(Dialog()->tipText->gameObject()->ActiveSelf());
}

// A login reply keeps the user name and the session, never the password; the log holds neither.
TEST_F(Kelvo, ARepliedLoginKeepsTheSessionAndNoPassword) {
    Start(false);
    // Puts a password into the store first, so that the later check proves a removal and not just
    // that nothing was written.
    PlayerPrefsAES::SetString(KelvoLogin::KELVO_PASSWORD, "legacy-secret");
    const std::string body =
        R"({"code":0,"msg":"ok","data":{"username":"baker_01","password":"cookie7pw","open_id":"u-42","token":"t0k&n=+/","id_card":true}})";
    // The first argument is the transport error, empty when the request got through. The reply's
    // open_id comes back under the key openid, and type is added by the callback.
    const std::optional<JObject> result = KelvoLogin::RequestCallback("", body);
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["type"].OptString(), "pellow");
    EXPECT_EQ((*result)["openid"].OptString(), "u-42");
    EXPECT_EQ(KelvoLogin::Username(), "baker_01");
    EXPECT_EQ(PlayerPrefsAES::GetString(KelvoLogin::KELVO_PASSWORD), "") << "an old kept password is cleared";
    // Drops the session held in memory, so that RestoreSession has to rebuild it from the store.
    // The token's &, =, + and / must come back unchanged.
    KelvoLogin::Clear();
    const auto restored = KelvoLogin::RestoreSession();
    ASSERT_TRUE(restored);
    EXPECT_EQ((*restored)["token"].OptString(), "t0k&n=+/");
    EXPECT_TRUE(KelvoLogin::isBindCard);
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("cookie7pw"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("t0k&n"), std::string::npos) << e.message;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file()) {
            // Binary mode compares the bytes as they lie on disk, without line-end conversion.
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes.find("cookie7pw"), std::string::npos) << entry.path();
            EXPECT_EQ(bytes.find("legacy-secret"), std::string::npos) << entry.path();
        }
}

// A missing code counts as a failure, just like a code other than zero. The reply's own msg is
// shown when there is one, otherwise a general text; a transport error has its own text.
TEST_F(Kelvo, RepliesWithoutACodeOrWithAnErrorFail) {
    Start(false);
    Text* tip = AddTip();
    const struct {
        const char* body;
        const char* error;
        std::string tip;
    } cases[] = {
        {R"({"msg":"x","data":{}})", "", "x"},
        {R"({"code":5,"msg":"用户名已存在"})", "", "用户名已存在"},
        {R"({"code":5})", "", LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK")},
        {"not json", "", LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK")},
        {"", "Couldn't connect", LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK_1")},
    };
    // The tip text is read after each reply, so a callback that failed silently would still show
    // the previous row's text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_FALSE(KelvoLogin::RequestCallback(c.error, c.body));
        EXPECT_EQ(tip->text, c.tip);
    }
    EXPECT_FALSE(KelvoLogin::BindCardCallback("", R"({"code":3})"));
    EXPECT_EQ(tip->text, LocalizedUtil::T("Kelvo_BindCard_Failed"));
    EXPECT_TRUE(KelvoLogin::BindCardCallback("", R"({"code":0})"));
    EXPECT_TRUE(KelvoLogin::isBindCard);
}

TEST_F(Kelvo, TheUserCentreAddressCarriesItsDataEncoded) {
    Start(false);
    // The values are chosen to break an unencoded address: & would begin another parameter and #
    // would end the query.
    KelvoLogin::SetAppID("app&9");
    KelvoLogin::OpenID = "u#1";
    KelvoLogin::Token = "a+b/c=d&e";
    KelvoLogin::SetUsername("baker_01");
    const std::string address = KelvoLogin::UserCenterURL("dev 1");
    const std::string prefix = "/user/my.html?data=";
    const size_t at = address.find(prefix);
    ASSERT_NE(at, std::string::npos);
    const std::string value = address.substr(at + prefix.size());
    // The whole JSON object travels as one parameter value, so none of its braces, quotes or
    // separators may remain in plain form.
    EXPECT_EQ(value.find_first_of("&#+= {}\""), std::string::npos) << value;
    const JObject data = JObject::OptParse(Unescape(value));
    EXPECT_EQ(data["token"].OptString(), "a+b/c=d&e");
    EXPECT_EQ(data["appid"].OptString(), "app&9");
    EXPECT_EQ(data["device"].OptString(), "dev 1");
    // The default of true makes a missing redirect fail too; the key must be present and false.
    EXPECT_EQ(data["redirect"].OptBool(true), false);
}

TEST_F(Kelvo, OnATvThePasswordHelpIsAQrCodeOfTheResetPage) {
    Start(true);
    // Without the agreement a TV would open the agreement panel instead of the login.
    KelvoLogin::SetUserAgree(true);
    ASSERT_TRUE(KelvoUI::Show("app-9", nullptr, KelvoUIType::Login));
    Frames(2);
    KelvoUI* dialog = Dialog();
    dialog->DoFindPassword();
    EXPECT_EQ(dialog->uiType, KelvoUIType::FindPassword);
    ASSERT_TRUE(dialog->qrImage->texture);
    const Picture& p = *dialog->qrImage->texture;
    std::vector<unsigned char> grey(static_cast<size_t>(p.width) * p.height);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = p.rgba[i * 4];
    // The list must hold exactly one entry, so a second code in the picture would fail as well.
    EXPECT_EQ(DecodeQr(grey, p.width, p.height), std::vector<std::string>{KelvoLogin::FindPassword()});
}

TEST_F(Kelvo, TheLoginFieldRemembersTheNameAndNeverAPassword) {
    Start(false);
    KelvoLogin::SetUsername("baker_01");
    ASSERT_TRUE(KelvoUI::Show("app-9", nullptr, KelvoUIType::Login));
    Frames(2);
    // The name set before Show must already be in the field when the dialog opens, while the
    // password field starts empty.
    EXPECT_EQ(Dialog()->loginUserName->GetText(), "baker_01");
    EXPECT_EQ(Dialog()->loginPassword->GetText(), "");
    EXPECT_TRUE(Dialog()->loginPassword->password);
}

} // namespace
