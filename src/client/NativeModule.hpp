#pragma once

#include "client/BaseModule.hpp"
#include "client/NativeDelegate.hpp"
#include "client/NativeHost.hpp"

#include "engine/app/App.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The bridge to the host application: every host call by name, answers one frame after the host
// gives them, host events by name, and the device identifier.
class NativeModule : public Component, public BaseModule {
public:
    // The calls the bridge knows, by name, with the ids the host names its methods by.
    static const std::map<std::string, int, std::less<>>& Funcs();

    // The host application of this run; the module takes its calls there. Without one every call
    // fails as not found.
    static void SetHost(std::shared_ptr<NativeHost> host);
    static NativeHost* Host();

    // Listens for "Config.Update", hands the host our receiver and asks it for "init"; the answer
    // ends the start.
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override;

    NativeDelegate& Delegate() { return delegate_; }

    // Any call of Funcs() by name with its arguments; the host's result (None when it gave none, or
    // when the call is unknown, which is logged).
    JToken Call(std::string_view name, const JArray& args);

    void SetCallback();
    std::string GetChannelName();
    std::string GetPkgType();
    // The stored "UDID"; else the host's id without blanks; else, when that is empty or all zeros, a
    // new random id, stored so the device keeps it. Asked once a run.
    std::string GetDeviceID();
    JObject GetDeviceInfo();
    // `ext` absent sends "{}".
    void Login(const std::optional<JObject>& ext, NativeCallback cb);
    void Logout();
    void OpenUserCenter();
    void Order(const JObject& order, NativeCallback cb);
    void Restore(const JObject& order, NativeCallback cb);
    void CheckSubscription(const JObject& order, NativeCallback cb);
    // {store id: product type}.
    void UpdatePrice(const JObject& products);
    void Quit();
    void Review();
    void OpenWebView(std::string_view address);
    void InitAds();
    void UpdateAdsConfig(const JObject& config);
    bool IsVideoAdsReady(std::string_view placement);
    void ShowVideoAds(std::string_view placement, NativeCallback start, NativeCallback finish);
    void ShowInterAds(std::string_view placement, NativeCallback start, NativeCallback finish);
    void ShowBannerAds(std::string_view placement, NativeCallback start, NativeCallback finish, bool top);
    void ShowNativeAds(std::string_view placement, std::string_view position);
    void ShowFloatAds(std::string_view placement, std::string_view position);
    void ShowBoxAds(std::string_view placement, std::string_view position);
    void HideBannerAds();
    void HideNativeAds();
    void HideFloatAds();
    void HideBoxAds();
    void ReportEvent(std::string_view platform, std::string_view eventId, const JObject& params);
    // `time` in Unix milliseconds.
    void LocalNotification(std::string_view title, std::string_view message, std::int64_t time, bool daily);
    void CleanNotification();
    void ConnectSNS(std::string_view network, NativeCallback cb);
    // Answered at once with {"Status": 1}: the host asks for no tracking permission.
    void RequestTrackingPermission(const NativeCallback& cb);
    // The back key leaves the game through the host.
    void OnBackKey() { Quit(); }

    void Awake() override;
    void OnDestroy() override;

private:
    // The host method of `name`, or nothing (logged) when the call is unknown or the host lacks it.
    std::optional<std::string> Resolve(std::string_view name);
    JToken Invoke(const std::string& method, const JArray& args);
    // Calls `name` with the arguments in order; callbacks go as their ids, taken only once the call
    // is known to exist.
    template <typename... Args> JToken Send(std::string_view name, Args&&... args) {
        auto method = Resolve(name);
        if (!method) return {};
        JArray list;
        (list.Add(Arg(std::forward<Args>(args))), ...);
        return Invoke(*method, list);
    }
    JToken Arg(NativeCallback cb) { return delegate_.AddCallback(std::move(cb)); }
    static JToken Arg(const JToken& value) { return value; }
    void OnInitAnswer(const std::optional<JObject>& reply);
    void Detach();

    // Host answers, and host events from the host's own threads, run at the start of each frame,
    // where the frame reads the platform's input, before any component's Update sees that frame.
    struct AnswerHooks : FrameHooks {
        NativeModule* owner = nullptr;
        void PollInput() override;
    };

    NativeDelegate delegate_;
    AnswerHooks hooks_;
    App* hookedApp_ = nullptr;
    std::string deviceID_;
    int configListener_ = 0;
    std::string callbackMethod_; // set while the host sends to our delegate
};

} // namespace cw
