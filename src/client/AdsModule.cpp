/*
 * Forwards ad requests to the host through the client's Native module, and handles the house ads
 * of TV mode itself. Host calls are skipped while there is no client or no Native module. Requests
 * for forced ads first pass Removed, which reads the flag that SetRemoveAds changes; rewarded
 * videos and house ads do not ask it. Ready has to run in TV mode before a house ad can show,
 * because it creates PellowAds.
 */
#include "client/AdsModule.hpp"

#include "client/AdShowTime.hpp"
#include "client/ClientConfig.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "client/PellowAdDialog.hpp"
#include "ui/CommonTip.hpp"
#include "ui/WaitTip.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

#include <fmt/format.h>

namespace cw {
namespace {

NativeModule* Native() {
    Client* client = Client::Ins();
    return client ? client->Native : nullptr;
}

// Both branches give fractions of the screen with y growing upwards; PositionText relies on that
// when it flips the top.
Vector3 ToViewport(Vector3 world, const Camera* camera) {
    if (camera) return camera->WorldToViewportPoint(world);
    const Vector2 screen = Screen::Size();
    return {world.x / screen.x, world.y / screen.y, 0};
}

// A paid-for removal keeps forced ads away whatever asks for them.
bool Removed(const AdsModule& ads, std::string_view what) {
    if (!ads.IsRemoveAds) return false;
    Log::Info("[AdModule] {} not shown: ads removed", what);
    return true;
}

} // namespace

void AdsModule::Init(std::function<void()> cb) {
    // Calling back first keeps the start-up from waiting for the host's ads. The loop in AsyncExt
    // starts the next module only after this method returns, so InitAds still comes before that
    // module's Init.
    cb();
    if (NativeModule* native = Native()) native->InitAds();
}

void AdsModule::Ready() {
    const Client* c = Client::Ins();
    if (!c || !c->Config || !c->Config->TVMode) return;
    PellowAds = std::make_unique<cw::PellowAds>();
    PellowAds->GetAd(nullptr);
}

// The pointer leads into the optional held by PellowAds, so use it at once rather than keep it
// across another fetch.
const cw::PellowAdInfo* AdsModule::PellowAdInfo() const {
    return PellowAds && PellowAds->current ? &*PellowAds->current : nullptr;
}

bool AdsModule::IsPellowAdReady() const {
    if (!PellowAds) return false;
    const Client* c = Client::Ins();
    // No configured window means no hiding, and so does one that Parse rejects. Whether an ad has
    // been fetched is not asked here, since ShowPellowAd fetches one when needed.
    if (!c || !c->Config || !c->Config->AdHideTime) return true;
    const std::optional<AdShowTime> window = AdShowTime::Parse(*c->Config->AdHideTime);
    return !window || window->IsShow();
}

void AdsModule::ShowPellowAd(std::function<void(bool)> onReward) {
    const Client* c = Client::Ins();
    if (!PellowAds || !c || !c->Config || !c->Config->TVMode) return;
    // An ad whose reward is already claimed is not offered again; it takes the fetching path
    // below.
    if (PellowAds->current && !PellowAds->current->IsRewarded) {
        PellowAdDialog::Show(std::move(onReward));
        return;
    }
    WaitTip::Show();
    PellowAds->GetAd(
        [onReward = std::move(onReward)](bool ok, const cw::PellowAdInfo*, const std::string& error) {
            WaitTip::Hide();
            // The dialog gets a copy of onReward, so the original is still there to report false
            // when the dialog does not open. The tip appears only for a failed fetch.
            if (ok && PellowAdDialog::Show(onReward)) return;
            if (!ok) CommonTip::Show(error);
            if (onReward) onReward(false);
        });
}

bool AdsModule::IsVideoReady(std::string_view placement) {
    NativeModule* native = Native();
    return native && native->IsVideoAdsReady(placement);
}

void AdsModule::ShowVideo(std::string_view placement, NativeCallback start, NativeCallback finish) {
    if (NativeModule* native = Native()) native->ShowVideoAds(placement, std::move(start), std::move(finish));
}

void AdsModule::ShowInter(std::string_view placement, NativeCallback start, NativeCallback finish) {
    // When this returns early, neither start nor finish is called.
    if (Removed(*this, "interstitial")) return;
    if (NativeModule* native = Native()) native->ShowInterAds(placement, std::move(start), std::move(finish));
}

void AdsModule::ShowBanner(std::string_view placement, NativeCallback start, NativeCallback finish,
                           bool isTop) {
    if (Removed(*this, "banner")) return;
    if (NativeModule* native = Native())
        native->ShowBannerAds(placement, std::move(start), std::move(finish), isTop);
}

void AdsModule::HideBanner() {
    if (NativeModule* native = Native()) native->HideBannerAds();
}

void AdsModule::ShowNative(const std::optional<Rect>& rect, const Camera* camera,
                           std::string_view placement) {
    if (!rect) {
        Log::Info("[AdModule]:ShowNative Rect is NULL");
        return;
    }
    if (Removed(*this, "native ad")) return;
    if (NativeModule* native = Native()) native->ShowNativeAds(placement, PositionText(*rect, camera));
}

void AdsModule::HideNative() {
    if (NativeModule* native = Native()) native->HideNativeAds();
}

void AdsModule::ShowFloat(const std::optional<Rect>& rect, const Camera* camera, std::string_view placement) {
    if (!rect) {
        Log::Info("[AdModule]:ShowFloat Rect is NULL");
        return;
    }
    if (Removed(*this, "floating ad")) return;
    if (NativeModule* native = Native()) native->ShowFloatAds(placement, PositionText(*rect, camera));
}

void AdsModule::HideFloat() {
    if (NativeModule* native = Native()) native->HideFloatAds();
}

void AdsModule::ShowBox(const std::optional<Rect>& rect, const Camera* camera, std::string_view placement) {
    if (!rect) {
        Log::Info("[AdModule]:ShowBox Rect is NULL");
        return;
    }
    if (Removed(*this, "box ad")) return;
    if (NativeModule* native = Native()) native->ShowBoxAds(placement, PositionText(*rect, camera));
}

void AdsModule::HideBox() {
    if (NativeModule* native = Native()) native->HideBoxAds();
}

void AdsModule::UpdateAdsConfig() {
    JObject config;
    config["IsRemoveAds"] = IsRemoveAds;
    if (NativeModule* native = Native()) native->UpdateAdsConfig(config);
}

void AdsModule::SetRemoveAds(bool removed) {
    const bool changed = removed != IsRemoveAds;
    // The flag must be set before UpdateAdsConfig, which sends the member's value. The host is
    // told even when nothing changed, but ads already on screen are taken down only when the
    // removal is new.
    IsRemoveAds = removed;
    UpdateAdsConfig();
    if (changed && removed) {
        HideBanner();
        HideNative();
        HideFloat();
        HideBox();
    }
}

// Two opposite corners are enough to give position and size. Without a camera on a 1000 by 2000
// screen, x 100 to 300 and y 400 to 800 give corners (0.1, 0.4) and (0.3, 0.2), so the text is
// "0.1|0.6|0.2|0.2".
std::string AdsModule::PositionText(const Rect& world, const Camera* camera) {
    const Vector3 topLeft = ToViewport({world.xMin(), world.yMax(), 0}, camera);
    const Vector3 bottomRight = ToViewport({world.xMax(), world.yMin(), 0}, camera);
    return fmt::format("{:.6g}|{:.6g}|{:.6g}|{:.6g}", topLeft.x, 1 - topLeft.y, bottomRight.x - topLeft.x,
                       topLeft.y - bottomRight.y);
}

} // namespace cw
