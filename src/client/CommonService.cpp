/*
 * Puts the game's rules between its screens and the AdsModule. Load publishes the service and
 * reads the "InterAd" intervals, which are read again when the configuration changes. ShowInter
 * asks CheckInter first, while ShowVideo depends on a video being ready. Both emit adPlaying
 * around playback, before the caller's own callback.
 */
#include "client/CommonService.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Timer.hpp"

#include "engine/core/Log.hpp"

#include <memory>

namespace cw {
namespace {

ClientConfig* Config() {
    Client* client = Client::Ins();
    return client ? client->Config.get() : nullptr;
}

AdsModule* Ads() {
    Client* client = Client::Ins();
    return client ? client->Ads : nullptr;
}

} // namespace

CommonService::~CommonService() {
    Services::ForgetCommon(this);
}

void CommonService::Load() {
    Services::SetCommon(this);
    ReadInterAd();
    if (ClientConfig* config = Config()) {
        // The configuration outlives the services; only the current service reads it again.
        config->OnChange.AddListener([self = this] {
            if (Services::Common() == self) self->ReadInterAd();
        });
    }
}

void CommonService::ReadInterAd() {
    const ClientConfig* config = Config();
    const JToken value = config ? (*config)["InterAd"] : JToken();
    // Without an "InterAd" object there is no limit, and CheckInter lets every request pass.
    // Counts already collected survive a re-read.
    _hasInterAd = value.Kind() == JKind::Object;
    _interTargetCount = _hasInterAd ? value.AsObject() : JObject();
}

void CommonService::ShowVideo(std::function<void()> finishCb, std::function<void()> startCb) {
    AdsModule* ads = Ads();
    // Leaving here emits no adPlaying and runs neither callback; the player sees just the tip.
    if (!ads || !ads->IsVideoReady("")) {
        CommonTip::Show(LocalizedUtil::T("WatchAd_NoVideo"));
        return;
    }
    ads->ShowVideo(
        "",
        [startCb](const std::optional<JObject>&) {
            adPlaying.Emit(true);
            if (startCb) startCb();
        },
        [finishCb](const std::optional<JObject>& result) {
            adPlaying.Emit(false);
            // A missing result or a missing "Status" counts as not watched, so no reward is given.
            if (result && (*result)["Status"].OptBool(false)) {
                if (finishCb) Timer::EndOfFrame(finishCb);
            } else {
                CommonTip::Show(LocalizedUtil::T("Watch_Ad_Not_Complete"));
            }
        });
}

void CommonService::ShowInter(std::string_view placement, std::function<void()> finishCb,
                              std::function<void()> startCb) {
    // The request is counted before the ads module is looked up, so it uses up its turn even when
    // there is no module.
    if (!CheckInter(placement)) return;
    AdsModule* ads = Ads();
    if (!ads) return;
    Log::Info("[{}] => ShowInter", placement);
    ads->ShowInter(
        placement,
        [startCb](const std::optional<JObject>&) {
            adPlaying.Emit(true);
            if (startCb) startCb();
        },
        [finishCb](const std::optional<JObject>&) {
            // The result is not examined: unlike a video, an interstitial earns nothing, so
            // finishCb runs however it ended.
            adPlaying.Emit(false);
            if (finishCb) finishCb();
        });
}

bool CommonService::CheckInter(std::string_view placement) {
    if (!_hasInterAd || placement.empty()) return true;
    auto entry = _interCount.find(placement);
    if (entry == _interCount.end()) entry = _interCount.emplace(std::string(placement), 0).first;
    const int count = entry->second + 1;
    // With an interval of 3, the first two requests store 1 and 2 and are refused; the third
    // reaches 3, resets the count to 0 and passes. An interval of 1 or less lets each request
    // through.
    const int interval = _interTargetCount[placement].OptInt(kDefaultInterval);
    if (count < interval) {
        entry->second = count;
        return false;
    }
    entry->second = 0;
    return true;
}

} // namespace cw
