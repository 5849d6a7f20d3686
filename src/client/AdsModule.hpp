#pragma once

#include "client/BaseModule.hpp"
#include "client/NativeDelegate.hpp"
#include "client/PellowAds.hpp"

#include "engine/core/Rect.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class Camera;

// Advertising, shown by the host application: each operation passes straight to its host call.
class AdsModule : public BaseModule {
public:
    // Ready at once; the host's ads are started right after.
    void Init(std::function<void()> cb) override;
    // In TV mode: the house-ad source, and its first ad fetched.
    void Ready() override;
    void Destroy() override {}

    bool IsVideoReady(std::string_view placement);
    // `start` and `finish` get the host's JSON result; a video's finish result carries "Status".
    void ShowVideo(std::string_view placement, NativeCallback start, NativeCallback finish);
    void ShowInter(std::string_view placement, NativeCallback start, NativeCallback finish);
    void ShowBanner(std::string_view placement, NativeCallback start, NativeCallback finish, bool isTop);
    void HideBanner();
    // The rectangle is in world space; an absent one is logged and nothing is shown.
    void ShowNative(const std::optional<Rect>& rect, const Camera* camera, std::string_view placement);
    void HideNative();
    void ShowFloat(const std::optional<Rect>& rect, const Camera* camera, std::string_view placement);
    void HideFloat();
    void ShowBox(const std::optional<Rect>& rect, const Camera* camera, std::string_view placement);
    void HideBox();
    // Sends {"IsRemoveAds": IsRemoveAds}.
    void UpdateAdsConfig();
    // The remove-ads purchase: from then on no interstitial, banner, native, floating or box ad is
    // asked for (rewarded videos stay, the player chooses them); the host is told and the banner goes.
    void SetRemoveAds(bool removed);

    // "left|top|width|height" as fractions of the screen, the top measured down from the top edge.
    // Without a camera the world coordinates are taken as screen points.
    static std::string PositionText(const Rect& world, const Camera* camera);

    bool IsRemoveAds = false;
    std::unique_ptr<cw::PellowAds> PellowAds; // TV mode only

    // The current house ad; nullptr when there is none.
    const cw::PellowAdInfo* PellowAdInfo() const;
    // A house ad may be shown now: there is a source, and the configured hiding window is not on.
    bool IsPellowAdReady() const;
    // TV mode only: the house-ad dialog with the current ad when it is not rewarded yet, else with a
    // newly fetched one; a failed fetch is a tip and onReward(false). onReward hears a claimed reward.
    void ShowPellowAd(std::function<void(bool)> onReward);
};

} // namespace cw
