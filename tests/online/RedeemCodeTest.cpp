/*
 * Presses the redeem popup's button against a local platform server and checks the credited items
 * and the tip shown. Codes are added through the server's admin endpoint, typed into the popup,
 * sent, and answered while frames run. The popup's Busy state marks a request in progress, and the
 * tests use it both to wait and to prove that nothing was sent. Rewards are read back from
 * GameData.
 */
#include "OnlineFixture.hpp"

#include "meta/CDKPopup.hpp"
#include "meta/GetItemPopup.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

namespace cw::test {
namespace {

using Json = platform::PlatformServer::Json;

// The redeem popup of the game against the reference server's codes.
class RedeemCodeTest : public OnlineTest {
protected:
    // The canvas and GameData come first, since the popup is created under the one and its rewards
    // are read from the other. A last frame runs before a test touches the popup.
    RedeemCodeTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        StrataCenter* center = Center(platform->Address());
        center->Init(config);
        app->Step(0.02);
        popup = Templates::Instantiate("Prefabs/Map/CDKPopup", canvas)->GetComponent<CDKPopup>();
        app->Step(0.02);
    }
    void AddCode(const std::string& code, const Json& rewards) {
        httplib::Client http("127.0.0.1", PlatformPort());
        auto res = http.Post("/admin/redeem", {{"X-Admin-Key", platform->AdminKey()}},
                             Json{{"code", code}, {"rewards", rewards}}.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200);
    }
    // Types `code` and presses the button; true once the answer has come back.
    bool Redeem(const std::string& code) {
        popup->input->SetText(code);
        popup->confirmBtn->GetComponent<Button>()->Press();
        // Busy ends after a refusal as well, so true does not mean that the code was accepted.
        return Pump([this] { return !popup->Busy(); });
    }
    // Empty when no tip has been shown.
    std::string Tip() const { return CommonTip::Ins() ? CommonTip::Ins()->Content->text : ""; }
    int Coins() const { return data->PlayerCoin(); }

    GameData* data = nullptr;
    CDKPopup* popup = nullptr;
};

TEST_F(RedeemCodeTest, ACodeGivesItsRewardsOnceAndTheSecondUseShowsTheServiceAnswer) {
    AddCode("SWEET2026", Json::parse(R"([{"itemId":8,"amount":100}])"));
    // Spaces around the code and lower case must not matter: this input has to match SWEET2026.
    ASSERT_TRUE(Redeem("  sweet2026 "));
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(Redeem("SWEET2026"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Tip(), "兑换码已使用");
}

TEST_F(RedeemCodeTest, OnlyKnownKindsWithSaneAmountsAreCredited) {
    // Just the entry with itemId 1 is acceptable. A negative amount, an unknown kind, a huge
    // amount and a missing id are each skipped without spoiling the rest, so the row breaker count
    // still reaches 2.
    AddCode("MIXED", Json::parse(R"([{"itemId":8,"amount":-50},{"itemId":99,"amount":3},{"itemId":1,"amount":2},
                                    {"itemId":9,"amount":2000000000},{"amount":4}])"));
    ASSERT_TRUE(Redeem("MIXED"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(data->GetRowBreaker(), 2);
    EXPECT_EQ(data->GetItemAmount(RewardType::Coupon), 0);
    EXPECT_EQ(data->GetItemAmount(RewardType::SingleBreaker), 0);
}

TEST_F(RedeemCodeTest, AnEmptyOrOverLongCodeIsRefusedWithoutAsking) {
    struct Case {
        std::string code, tip;
    };
    // As a pasted text past the field's own limit would arrive.
    popup->input->characterLimit = 0;
    for (const Case& c : {Case{"   ", "CdkPopup_Enter_Something"}, Case{std::string(40, 'A'), "CdkPopup_Code_Too_Long"}}) {
        popup->input->SetTextWithoutNotify(c.code);
        popup->OnConfirmClick();
        // Checked straight after the click with no frame between, so a request that had been
        // started would still show as busy.
        EXPECT_FALSE(popup->Busy()) << c.code;
        EXPECT_EQ(Tip(), c.tip);
    }
}

TEST_F(RedeemCodeTest, ASecondTapWhileTheRequestRunsDoesNothing) {
    AddCode("ONCE", Json::parse(R"([{"itemId":8,"amount":10}])"));
    popup->input->SetText("ONCE");
    popup->OnConfirmClick();
    popup->OnConfirmClick();
    ASSERT_TRUE(Pump([this] { return !popup->Busy(); }));
    // Gives the answer to a second request, had one been sent, time to arrive.
    Pump([] { return false; }, 0.5);
    EXPECT_EQ(Coins(), 10);
    // The coins alone prove little, because a used code pays nothing again. A second request would
    // have shown itself by this "already used" tip.
    EXPECT_NE(Tip(), "兑换码已使用");
}

} // namespace
} // namespace cw::test
