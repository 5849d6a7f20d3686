/*
 * Turns a typed redeem code into rewards. A press of confirm trims and checks the text, sends it
 * with identifiers from the game's configuration and, when the answer comes, passes the reward
 * entries that hold up to GetItemPopup. busy_ is set from just before the request until its
 * answer, so this popup has one code under way at a time. A refused text, a failed request and an
 * answer without usable rewards each end in a tip.
 */
#include "meta/CDKPopup.hpp"

#include "meta/AudioManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "progress/RewardList.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "client/StrataCenter.hpp"
#include "client/StrataConfig.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace cw {

CW_REGISTER_COMPONENT(CDKPopup);

void CDKPopup::Bind(FieldBinder& b, CDKPopup& p) {
    b.Ref("input", p.input);
    b.Ref("confirmBtn", p.confirmBtn);
    b.Ref("closeBtn", p.closeBtn);
}

void CDKPopup::Awake() {
    // The listeners hold a Handle and test it before use, because a press must not reach a popup
    // that is gone.
    Handle<CDKPopup> self(this);
    if (Button* b = confirmBtn ? confirmBtn->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (self) self->OnConfirmClick();
        });
    if (Button* b = closeBtn ? closeBtn->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (!self) return;
            if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
            if (Popup* popup = self->gameObject()->GetComponent<Popup>()) popup->Close();
        });
    // A limit already set is kept; only 0 is replaced by kMaxCodeLength.
    if (input && input->characterLimit == 0) input->characterLimit = static_cast<int>(kMaxCodeLength);
}

std::string CDKPopup::Trimmed(std::string_view code) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = code.find_first_not_of(kSpace);
    // Empty or all-blank text ends here; the arithmetic below needs a real position.
    if (first == std::string_view::npos) return {};
    // For "AB1" with one blank on each side, first is 1 and the last kept position is 3, so 3 - 1
    // + 1 = 3 characters remain.
    return std::string(code.substr(first, code.find_last_not_of(kSpace) - first + 1));
}

JArray CDKPopup::CheckedRewards(const JToken& reply) {
    JArray rewards;
    for (const JToken& entry : reply.OptArray(JArray())) {
        // The defaults make an incomplete entry fail the test below: a missing amount counts as 0,
        // which is not positive.
        const int id = entry["itemId"].OptInt(-1);
        const int amount = entry["amount"].OptInt(0);
        if (RewardTypeName(static_cast<RewardType>(id)).empty() || amount <= 0 || amount > kMaxAmount) {
            Log::Warning("[CDKPopup] a redeem reward that cannot be credited is left out: {}", entry.ToString());
            continue;
        }
        // Built anew from the two checked numbers, so other fields of the reply go no further.
        JObject checked;
        checked["itemId"] = id;
        checked["amount"] = amount;
        rewards.Add(checked);
    }
    return rewards;
}

void CDKPopup::OnConfirmClick() {
    // A press during a running request is dropped without even a click sound.
    if (busy_) return;
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    const std::string code = Trimmed(input ? input->GetText() : std::string());
    if (code.empty()) {
        CommonTip::Show(LocalizedUtil::t("CdkPopup_Enter_Something"));
        return;
    }
    // Tested again after trimming, since the field may carry a different limit of its own.
    if (code.size() > kMaxCodeLength) {
        CommonTip::Show(LocalizedUtil::t("CdkPopup_Code_Too_Long"));
        return;
    }
    const StrataCenter* center = StrataCenter::Ins();
    const StrataConfig* config = center ? center->GameConfig() : nullptr;
    JObject params;
    // Without a configuration the identifiers go out as empty strings and the request is still
    // made.
    params["appId"] = config ? config->AppID() : std::string();
    params["uid"] = config ? config->UDID() : std::string();
    params["pkgType"] = config ? config->PkgType() : std::string();
    params["code"] = code;
    // Set before the call, so that an answer arriving during it would clear the flag last and not
    // leave it stuck.
    busy_ = true;
    StrataCenter::RequestAPI("Client.UseRedeemCode", params,
                             [self = Handle<CDKPopup>(this)](const std::optional<std::string>& netErr,
                                                             const std::optional<std::string>& err, const JToken& ret) {
                                 // Cleared before the errors are looked at, so a refused code can
                                 // be tried again. What follows does not use the popup: the tip or
                                 // the rewards appear even if it was closed meanwhile.
                                 if (self) self->busy_ = false;
                                 if (netErr) {
                                     CommonTip::Show(*netErr);
                                     return;
                                 }
                                 if (err) {
                                     CommonTip::Show(*err);
                                     return;
                                 }
                                 const JArray rewards = CheckedRewards(ret);
                                 if (rewards.Count() == 0) {
                                     CommonTip::Show(LocalizedUtil::t("CdkPopup_Nothing_To_Give"));
                                     return;
                                 }
                                 GetItemPopup::Show(rewards, true);
                             });
}

} // namespace cw
