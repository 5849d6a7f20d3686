/*
 * Lays a host ad over this object's UI rectangle. Awake caches the rectangle, Start begins a wait
 * of waitTime, and Show then hands the rectangle to the ads module's call for the configured type.
 * Hide takes the ad down when the component is disabled, and OnDestroy repeats it only if shown_
 * is still set.
 */
#include "meta/ShowFloatNativeAds.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"

#include "engine/render/Camera.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ShowFloatNativeAds);

void ShowFloatNativeAds::Bind(FieldBinder& b, ShowFloatNativeAds& a) {
    b.Field("waitTime", a.waitTime);
    b.Field("adType", a.type);
}

void ShowFloatNativeAds::Awake() {
    _rect = GetComponent<RectTransform>();
}

void ShowFloatNativeAds::Start() {
    // With no rectangle there is nowhere to place an ad, so the wait is not started.
    if (_rect) StartSequence(ShowLater());
}

Sequence ShowFloatNativeAds::ShowLater() {
    co_await WaitRealtime(waitTime);
    Show();
}

void ShowFloatNativeAds::Show() {
    Client* client = Client::Ins();
    Camera* camera = Camera::Main();
    if (!client || !client->Ads || !camera || !_rect) return;
    // Without a camera the module reads the rectangle as screen points, which is what a UI rectangle is.
    const Rect screen = _rect->ScreenRect();
    switch (type) {
    case NativeAdsType::FloatAds:
        client->Ads->ShowFloat(screen, nullptr, "");
        break;
    case NativeAdsType::NativeAds:
        client->Ads->ShowNative(screen, nullptr, "");
        break;
    case NativeAdsType::Other:
        // Leaves before shown_ is set, since this type puts up no ad that would need hiding.
        return;
    }
    shown_ = true;
}

void ShowFloatNativeAds::Hide() {
    Client* client = Client::Ins();
    if (!_rect || !client || !client->Ads) return;
    // shown_ is not checked here, so a disable during the wait also sends the hide call for the
    // type.
    if (type == NativeAdsType::NativeAds) client->Ads->HideNative();
    if (type == NativeAdsType::FloatAds) client->Ads->HideFloat();
    shown_ = false;
}

void ShowFloatNativeAds::OnDisable() {
    Hide();
}

void ShowFloatNativeAds::OnDestroy() {
    if (shown_) Hide();
}

} // namespace cw
