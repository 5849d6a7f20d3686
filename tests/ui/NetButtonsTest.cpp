/*
 * Exercises two kinds of button built from inline JSON templates. The first test writes a
 * configuration, starts the client, creates its buttons, and then pushes server settings through
 * Config to watch them show and hide. The second presses a social button, answers the recorded
 * host call through the receiver using the callback id that call carried, and checks the tip, the
 * stored flag and the greyed image.
 */
#include "client/ClientFixture.hpp"

#include "client/ClientConfig.hpp"
#include "client/NetControlBtn.hpp"
#include "client/SNSButton.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "ui/CommonTip.hpp"

#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace cw;
using namespace cw::test;

namespace {

class NetButtonsTest : public ClientFixture {
protected:
    // Malformed JSON makes parse throw, so a typo in a template fails the test at once.
    static GameObject* FromTemplate(const std::string& json) {
        return Templates::Instantiate(nlohmann::ordered_json::parse(json), nullptr, "test");
    }
};

} // namespace

TEST_F(NetButtonsTest, NetworkButtonsFollowTheConfiguration) {
    // SupportSNS is left out on purpose: a switch that is absent counts as off, so that button
    // starts hidden.
    WriteConfig(R"({"Version":"2.1.0","VersionCode":21,"SupportFeedback":true,"SupportCDKey":false})");
    ASSERT_TRUE(StartClient());
    GameObject* feedback =
        FromTemplate(R"({"name":"Feedback","components":[{"type":"NetControlBtn","btnType":"Feedback"}]})");
    GameObject* cdKey =
        FromTemplate(R"({"name":"CDKey","components":[{"type":"NetControlBtn","btnType":"CDKey"}]})");
    // The kind may be given by number as well as by name; 2 is the one that SupportSNS controls
    // below.
    GameObject* sns = FromTemplate(R"({"name":"SNS","components":[{"type":"NetControlBtn","btnType":2}]})");
    Frames(1);
    EXPECT_TRUE(feedback->ActiveSelf());
    EXPECT_FALSE(cdKey->ActiveSelf());
    EXPECT_FALSE(sns->ActiveSelf());

    JObject server;
    // Both values are the reverse of the file's, so the checks pass only if the server's settings
    // win. No frame runs before them: the buttons react inside UpdateServerConfig.
    server["SupportCDKey"] = true;
    server["SupportFeedback"] = false;
    Client::Ins()->Config->UpdateServerConfig(server);
    EXPECT_FALSE(feedback->ActiveSelf());
    EXPECT_TRUE(cdKey->ActiveSelf());
    EXPECT_FALSE(sns->ActiveSelf());

    // A destroyed button stops listening.
    Handle<GameObject> gone(cdKey);
    world().Destroy(cdKey);
    Frames(1);
    EXPECT_FALSE(gone);
    // The object still says SupportCDKey is true, so this update would concern the destroyed
    // button too; the remaining one must still hear it.
    server["SupportSNS"] = true;
    Client::Ins()->Config->UpdateServerConfig(server);
    EXPECT_TRUE(sns->ActiveSelf());
}

TEST_F(NetButtonsTest, ASocialButtonConnectsOnceAndRemembersIt) {
    ASSERT_TRUE(StartClient());
    // The shipped toast, for the refusal's tip.
    std::ifstream tip(std::filesystem::path(CRUMBWISE_ASSET_DIR) / "Prefabs/CommonTip.json");
    folder.Write("Prefabs/CommonTip.json", std::string(std::istreambuf_iterator<char>(tip), {}));
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* button =
        FromTemplate(R"({"name":"Google","components":[{"type":"RectTransform"},{"type":"Image"},
        {"type":"Button"},{"type":"SNSButton","snsType":"Google"}]})");
    auto* sns = button->GetComponent<SNSButton>();
    EXPECT_EQ(sns->type, SNSType::Google);
    EXPECT_FALSE(button->GetComponent<Image>()->greyed);

    // Refused: a tip, nothing stored.
    button->GetComponent<Button>()->Press();
    ASSERT_NE(host->Last("connectSNS"), nullptr);
    EXPECT_EQ(host->Last("connectSNS")->args[0].OptString(), "Google");
    // The answer is matched to its request by the id the button passed as the second argument.
    host->receiver->onCallback(host->Last("connectSNS")->args[1].OptInt(0), R"({"Status":false})");
    Frames(2);
    ASSERT_NE(CommonTip::Ins(), nullptr);
    EXPECT_EQ(CommonTip::Ins()->Content->text, "Connect Failed!");
    EXPECT_FALSE(PlayerPrefsAES::GetBool("SNS_Google"));

    // Accepted: stored and greyed; further clicks ask nothing.
    button->GetComponent<Button>()->Press();
    host->receiver->onCallback(host->Last("connectSNS")->args[1].OptInt(0), R"({"Status":true})");
    Frames(2);
    EXPECT_TRUE(PlayerPrefsAES::GetBool("SNS_Google"));
    EXPECT_TRUE(button->GetComponent<Image>()->greyed);
    const size_t calls = host->calls.size();
    // Called directly, past the Button, so it is SNSButton itself that must refuse a second
    // request.
    sns->OnClick();
    EXPECT_EQ(host->calls.size(), calls);
    // A new button of the same network starts connected.
    GameObject* again = FromTemplate(
        R"({"name":"Google","components":[{"type":"Image"},{"type":"Button"},{"type":"SNSButton","snsType":1}]})");
    // No frame has run since the template was built, so the stored flag is read and applied during
    // instantiation.
    auto* second = again->GetComponent<SNSButton>();
    EXPECT_TRUE(again->GetComponent<Image>()->greyed);
    EXPECT_FALSE(again->GetComponent<Button>()->interactable);
    EXPECT_TRUE(second->Connected());
}
