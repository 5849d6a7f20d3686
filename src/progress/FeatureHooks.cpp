/*
 * Forwards calls from the map and scene changes to the services that do the work. Sounds,
 * interstitials and feedback first check that their service exists and quietly do nothing without
 * it, so callers need no checks of their own.
 */
#include "progress/FeatureHooks.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/CommonService.hpp"
#include "client/NativeModule.hpp"
#include "client/StatEvent.hpp"
#include "meta/AudioManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardedVideo.hpp"
#include "meta/VIPManager.hpp"
#include "ui/Services.hpp"

#include "engine/json/JObject.hpp"
#include "engine/scene/GameObject.hpp"
#include "progress/RewardType.hpp"

namespace cw {

bool FeatureHooks::IsVip() {
    return VIPManager::IsVip();
}

void FeatureHooks::RewardedVideo(int coins, std::function<void()> onSuccess) {
    // The cw:: prefix is needed: inside this method the plain name means the method itself, not
    // the class.
    cw::RewardedVideo::Show([coins, onSuccess = std::move(onSuccess)] {
        JArray rewards;
        JObject entry;
        entry["itemId"] = static_cast<int>(RewardType::PlayCoin);
        entry["amount"] = coins;
        rewards.Add(entry);
        // The coins go to the reward popup before onSuccess runs. A call with 50 coins hands over
        // a list of one entry with amount 50.
        GetItemPopup::Show(rewards, false);
        if (onSuccess) onSuccess();
    });
}

void FeatureHooks::ButtonClick() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}

void FeatureHooks::Track(const std::string& name) {
    StatEvent(name).Trigger();
}

void FeatureHooks::ShowInterstitial(const std::string& placement) {
    if (CommonService* common = Services::Common()) common->ShowInter(placement);
}

bool FeatureHooks::CanOpenFeedback() {
    const Client* client = Client::Ins();
    return client && client->Native && client->Config->SupportFeedback &&
           !client->Config->FeedbackURL.empty();
}

void FeatureHooks::OpenFeedback() {
    // The check must come first, since it is what proves that the client and its native module
    // exist.
    if (CanOpenFeedback()) Client::Ins()->Native->OpenWebView(Client::Ins()->Config->FeedbackURL);
}

} // namespace cw
