#pragma once

#include "client/NativeHost.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cw {

class JArray;
class JObject;

// The host application on a desktop: answers every bridge call as a phone's host would, with a
// visitor account, a device id made once and kept, notifications written to the log, web pages
// opened in the system browser, and advertisements shown as an overlay in the game (AdOverlay).
// Purchases are paid in a store dialog of its own (StoreOverlay).
class DesktopHost : public NativeHost {
public:
    // Opens an address in the system's browser; true when it could.
    using UrlOpener = std::function<bool(const std::string&)>;

    // The device id is kept in `deviceIdFile` (by default "device_id" in the user data folder).
    explicit DesktopHost(UrlOpener openUrl = {}, std::filesystem::path deviceIdFile = {});
    // Its methods refer to the host itself.
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    std::string GetFunc(int id) override;
    std::string Call(const std::string& method, const std::string& args) override;
    void SetCallback(const std::string& method, NativeReceiver* receiver) override;

    // Seconds the payment provider may take to answer a payment.
    static constexpr double kProviderTimeout = 15;

    // Only http and https addresses with a host part and no blanks or control characters.
    static bool IsWebAddress(std::string_view address);
    // A web address on this machine's loopback (the only payment provider a desktop pays through).
    static bool IsLocalAddress(std::string_view address);
    // Entries the answer to "init" adds to its "Config" (the service addresses of this run).
    void SetConfig(const JObject& config);
    std::string DeviceID();

private:
    using Method = std::function<std::string(const JArray&)>;
    void Answer(int callbackId, const std::string& content);
    // Shows a rewarded or interstitial overlay; its start is answered at once, its end when it closes.
    std::string ShowAd(bool rewarded, int startCallback, int finishCallback);
    std::string LoginData();
    // Shows the order in the store dialog; answered when the player pays, cancels or declines.
    std::string Order(const JObject& order, int callback);

    UrlOpener openUrl_;
    std::filesystem::path deviceIdFile_;
    std::string deviceId_;
    NativeReceiver* receiver_ = nullptr;
    std::map<std::string, Method, std::less<>> methods_;
    std::string extraConfig_ = "{}";
    bool removeAds_ = false;
};

} // namespace cw
