#pragma once

#include "client/NativeHost.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cw {

class JArray;

// The host application on a desktop: answers every bridge call as a phone's host would, with a
// visitor account, a device id made once and kept, notifications written to the log, and web pages
// opened in the system browser. No ad is ever ready and no purchase can be made.
class DesktopHost : public NativeHost {
public:
    // Opens an address in the system's browser; true when it could.
    using UrlOpener = std::function<bool(const std::string&)>;

    // The device id is kept in `deviceIdFile` (by default "device_id" in the user data folder).
    explicit DesktopHost(UrlOpener openUrl = {}, std::filesystem::path deviceIdFile = {});

    std::string GetFunc(int id) override;
    std::string Call(const std::string& method, const std::string& args) override;
    void SetCallback(const std::string& method, NativeReceiver* receiver) override;

    // Only http and https addresses with a host part and no blanks or control characters.
    static bool IsWebAddress(std::string_view address);
    std::string DeviceID();

private:
    using Method = std::function<std::string(const JArray&)>;
    void Answer(int callbackId, const std::string& content);
    std::string LoginData();

    UrlOpener openUrl_;
    std::filesystem::path deviceIdFile_;
    std::string deviceId_;
    NativeReceiver* receiver_ = nullptr;
    std::map<std::string, Method, std::less<>> methods_;
};

} // namespace cw
