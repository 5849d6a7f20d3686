/*
 * Plays the phone's native side on a desktop: accounts, store, advertisements, notifications and
 * links. GetFunc turns a call id into a method name, and Call looks that name up in a table of
 * lambdas and hands it the arguments as a JSON array. A direct result is the returned text; an
 * outcome with a callback id goes through Answer to the receiver, so SetCallback has to come
 * before the calls whose answers matter. Ads and orders answer later, from overlays whose
 * callbacks hold this host by pointer, so it must outlive them.
 */
#include "host/desktop/DesktopHost.hpp"

#include "host/desktop/AdOverlay.hpp"
#include "host/desktop/StoreOverlay.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/net/WebRequest.hpp"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>

namespace cw {
namespace {

// The host's names of the bridge's call ids.
const std::map<int, std::string>& FuncNames() {
    // The names are the keys of methods_, so both tables must spell them alike. "ins" and
    // "setCallback" have no entry there: passing them to Call logs a warning and gives "".
    static const std::map<int, std::string> names = {
        {0, "ins"},
        {1, "setCallback"},
        {2, "reportEvent"},
        {3, "getChannelName"},
        {4, "getPkgType"},
        {5, "getDeviceID"},
        {6, "getDeviceInfo"},
        {10, "init"},
        {11, "login"},
        {12, "logout"},
        {13, "order"},
        {14, "restore"},
        {15, "openUserCenter"},
        {16, "quit"},
        {17, "openWebView"},
        {18, "review"},
        {20, "initAds"},
        {21, "isVideoAdsReady"},
        {22, "showVideoAds"},
        {23, "showInterAds"},
        {24, "showBannerAds"},
        {25, "hideBannerAds"},
        {26, "showNativeAds"},
        {27, "hideNativeAds"},
        {28, "showFloatAds"},
        {29, "hideFloatAds"},
        {35, "connectSNS"},
        {36, "localNotification"},
        {37, "cleanNotification"},
        {38, "updatePrice"},
        {40, "checkSubscription"},
        {41, "showBoxAds"},
        {42, "hideBoxAds"},
        {48, "updateAdsConfig"},
    };
    return names;
}

bool SdlOpenUrl(const std::string& address) {
    // SDL_OpenURL gives 0 on success and -1 on failure. Success means the request was handed over,
    // not that a page loaded.
    return SDL_OpenURL(address.c_str()) == 0;
}

// A text answer, as JSON.
std::string JsonText(std::string_view text) {
    return JToken(text).ToString();
}

// The shared answer for what the desktop refuses or cannot show: an object whose Status is false,
// unlike the empty content that "restore" sends.
std::string Failed() {
    JObject result;
    result["Status"] = false;
    return result.ToString();
}

// 32 hexadecimal digits of 4 bits each, 128 bits in all, which makes a clash between two
// installations very unlikely.
std::string NewDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[digit(entropy)];
    return id;
}

} // namespace

// An empty opener falls back to SDL, while a given one replaces the browser. An empty deviceIdFile
// is kept as it is; DeviceID picks the default place when an id is first needed.
DesktopHost::DesktopHost(UrlOpener openUrl, std::filesystem::path deviceIdFile)
    : openUrl_(openUrl ? std::move(openUrl) : UrlOpener(SdlOpenUrl)), deviceIdFile_(std::move(deviceIdFile)) {
    // For calls that have nothing to do here. Having an entry keeps them from being logged as
    // unknown methods, though both return "".
    auto none = [](const JArray&) { return std::string(); };
    methods_ = {
        {"init",
         [this](const JArray& a) {
             JObject reply;
             JObject config;
             config["TypeName"] = "desktop";
             config["CanAutoLogin"] = true;
             config["SupportQuit"] = true;
             config["SupportShare"] = false;
             // Read at each init and merged after the defaults are in place, so a SetConfig made
             // before init takes part in the reply.
             config.Merge(JObject::OptParse(extraConfig_));
             reply["Config"] = config;
             reply["LoginData"] = JObject::OptParse(LoginData());
             // The callback id's place differs by method: 0 here, 1 for login, order, restore,
             // checkSubscription and connectSNS, 2 for the end of an ad. One that reads as -1 is
             // dropped by Answer. The receiver runs before this call returns.
             Answer(a[0].OptInt(-1), reply.ToString());
             return std::string();
         }},
        {"getChannelName", [](const JArray&) { return JsonText("desktop"); }},
        {"getPkgType", [](const JArray&) { return JsonText("desktop"); }},
        {"getDeviceID", [this](const JArray&) { return JsonText(DeviceID()); }},
        {"getDeviceInfo",
         [](const JArray&) {
             JObject info;
             info["platform"] = SDL_GetPlatform();
             info["model"] = "Desktop";
             info["cpuCount"] = SDL_GetCPUCount();
             info["memoryMB"] = SDL_GetSystemRAM();
             return info.ToString();
         }},
        {"login",
         [this](const JArray& a) {
             Answer(a[1].OptInt(-1), LoginData());
             return std::string();
         }},
        {"logout",
         [this](const JArray&) {
             Log::Info("[DesktopHost] visitor logged out");
             // Logging out has no callback id; the game hears of it as an event, provided a
             // receiver is set.
             if (receiver_) receiver_->onEvent("User.Logout", "{}");
             return std::string();
         }},
        {"openUserCenter",
         [](const JArray&) {
             Log::Info("[DesktopHost] no user centre on the desktop");
             return std::string();
         }},
        {"order",
         [this](const JArray& a) { return Order(JObject::OptParse(a[0].OptString()), a[1].OptInt(-1)); }},
        {"restore",
         [this](const JArray& a) {
             Log::Warning("[DesktopHost] purchases are not available");
             // Empty content rather than a Status of false, the same answer an order gets when no
             // overlay can be shown.
             Answer(a[1].OptInt(-1), "");
             return std::string();
         }},
        {"checkSubscription",
         [this](const JArray& a) {
             JObject result;
             result["Status"] = false;
             result["IsAvailable"] = false;
             Answer(a[1].OptInt(-1), result.ToString());
             return std::string();
         }},
        {"updatePrice", none},
        {"quit",
         [](const JArray&) {
             // As closing the window does: components hear of the quit once, then the loop ends.
             if (App* app = App::Current(); app && !app->QuitRequested()) {
                 app->NotifyQuit();
                 app->Quit();
             }
             return std::string();
         }},
        {"review",
         [](const JArray&) {
             Log::Info("[DesktopHost] no store to rate the game in on the desktop");
             return std::string();
         }},
        {"openWebView",
         [this](const JArray& a) {
             // The address may carry a session token: it is never written to the log.
             const std::string address = a[0].OptString();
             // Checked before the opener sees it: the system would also act on other schemes, such
             // as file paths or links that start programs.
             if (!IsWebAddress(address)) {
                 Log::Warning("[DesktopHost] openWebView refused: only http and https addresses open");
                 return std::string();
             }
             if (!openUrl_(address)) Log::Warning("[DesktopHost] openWebView: the browser did not open");
             return std::string();
         }},
        {"initAds", none},
        {"updateAdsConfig",
         [this](const JArray& a) {
             // As an ad SDK told of the purchase: forced ads stop.
             removeAds_ = JObject::OptParse(a[0].OptString())["IsRemoveAds"].OptBool(false);
             return std::string();
         }},
        // Advertisements are the in-game overlay, whenever a game is running to show it in.
        {"isVideoAdsReady", [](const JArray&) { return std::string(App::Current() ? "true" : "false"); }},
        {"showVideoAds", [this](const JArray& a) { return ShowAd(true, a[1].OptInt(-1), a[2].OptInt(-1)); }},
        {"showInterAds",
         [this](const JArray& a) {
             // Only interstitials heed the flag; showVideoAds does not test it, so rewarded ads
             // still play after the purchase.
             if (!removeAds_) return ShowAd(false, a[1].OptInt(-1), a[2].OptInt(-1));
             Log::Info("[DesktopHost] no interstitial: ads are removed");
             // The refusal goes to the finish callback, and the start callback at index 1 stays
             // silent, as in ShowAd when no overlay can be shown.
             Answer(a[2].OptInt(-1), Failed());
             return std::string();
         }},
        {"showBannerAds",
         [this](const JArray& a) {
             Answer(a[2].OptInt(-1), Failed());
             return std::string();
         }},
        {"hideBannerAds", none},
        {"showNativeAds", none},
        {"hideNativeAds", none},
        {"showFloatAds", none},
        {"hideFloatAds", none},
        {"showBoxAds", none},
        {"hideBoxAds", none},
        {"reportEvent",
         [](const JArray& a) {
             Log::Info("[DesktopHost] event {} {}", a[1].OptString(), a[2].OptString());
             return std::string();
         }},
        {"localNotification",
         [](const JArray& a) {
             Log::Info("[DesktopHost] notification at {}{}: {} - {}", a[2].OptLong(0),
                       a[3].OptBool(false) ? " daily" : "", a[0].OptString(), a[1].OptString());
             return std::string();
         }},
        {"cleanNotification",
         [](const JArray&) {
             Log::Info("[DesktopHost] notifications cleared");
             return std::string();
         }},
        {"connectSNS",
         [this](const JArray& a) {
             Answer(a[1].OptInt(-1), Failed());
             return std::string();
         }},
    };
}

std::string DesktopHost::GetFunc(int id) {
    // An id without a name, such as 7 in the gap between 6 and 10, gives "".
    auto name = FuncNames().find(id);
    return name == FuncNames().end() ? std::string() : name->second;
}

// Runs the method on the calling thread, so answers that need no overlay reach the receiver before
// Call returns. A new method needs an entry in methods_ and, to be found by id, one in FuncNames.
std::string DesktopHost::Call(const std::string& method, const std::string& args) {
    auto entry = methods_.find(method);
    if (entry == methods_.end()) {
        Log::Warning("[DesktopHost] no method {}", method);
        return {};
    }
    return entry->second(JArray::OptParse(args));
}

void DesktopHost::SetCallback(const std::string&, NativeReceiver* receiver) {
    // One receiver serves all methods, so the name is ignored and the last call wins; nullptr
    // silences every later answer, including those of overlays still open.
    receiver_ = receiver;
}

std::string DesktopHost::ShowAd(bool rewarded, int startCallback, int finishCallback) {
    // The lambda runs when the overlay closes, long after this call. An ad already showing is
    // closed inside Show, so its finish answer arrives before the start answer of this one.
    const bool shown = AdOverlay::Show(rewarded, [this, finishCallback](bool watched) {
        JObject result;
        result["Status"] = watched;
        Answer(finishCallback, result.ToString());
    });
    if (!shown) {
        // Exactly one path answers finishCallback: this one when there is no overlay, otherwise
        // the lambda above.
        Answer(finishCallback, Failed());
        return {};
    }
    JObject started;
    started["Status"] = true;
    Answer(startCallback, started.ToString());
    return {};
}

std::string DesktopHost::Order(const JObject& order, int callback) {
    // A usPrice of 4.5 reads "$ 4.50"; without one the overlay shows "$ 0.00".
    const std::string price = fmt::format("$ {:.2f}", order["usPrice"].OptDouble(0));
    // The order and the callback id are copied, since the player decides after Order has returned.
    // Paid gives Status true; the other outcomes give false, with Cancelled or Error telling them
    // apart.
    auto answer = [this, order, callback](StoreOverlay::Outcome outcome) {
        JObject result;
        result["Status"] = outcome == StoreOverlay::Outcome::Paid;
        result["orderId"] = order["orderId"].OptString();
        if (outcome == StoreOverlay::Outcome::Cancelled) result["Cancelled"] = true;
        if (outcome == StoreOverlay::Outcome::Failed) result["Error"] = "payment declined";
        Answer(callback, result.ToString());
    };
    // An offline order is the host's alone; a platform order is paid at its payment provider, which
    // tells the platform.
    StoreOverlay::Checkout checkout;
    // An order id marks a platform order. Without one checkout stays empty, and the overlay
    // settles the order with no provider involved.
    if (order["orderId"].IsValid()) {
        const std::string payUrl = order["ext"]["payUrl"].OptString();
        const std::string token = order["ext"]["payToken"].OptString();
        // The payment token is only posted to this machine. Otherwise the overlay still opens, but
        // with an empty checkout, so no request is made.
        if (!IsLocalAddress(payUrl) || token.empty()) {
            Log::Warning(
                "[DesktopHost] the order names no local payment provider: the platform will not hear "
                "of its payment");
        } else {
            const std::string orderId = order["orderId"].OptString();
            // Holds copies of the strings, as it runs after this function has returned. The
            // started request is handed back, which lets the overlay follow its outcome.
            checkout = [payUrl, orderId, token] {
                WWWForm form;
                form.AddField("orderId", orderId);
                form.AddField("token", token);
                auto request = WebRequest::Post(payUrl, form);
                // Plain http is enough, since IsLocalAddress lets no https address through.
                request->SetProtocols("http");
                request->SetTimeout(kProviderTimeout);
                request->Send();
                return request;
            };
        }
    }
    // No game to pay in: no answer content, as a host without a store gives.
    if (!StoreOverlay::Show(order["name"].OptString(), price, answer, std::move(checkout)))
        Answer(callback, "");
    return {};
}

// Accepts only the loopback host names in lower-case http form, and compares what follows them as
// well: a prefix test alone would also pass a longer host name that merely begins with
// "localhost".
bool DesktopHost::IsLocalAddress(std::string_view address) {
    if (!IsWebAddress(address)) return false;
    for (std::string_view local : {"http://127.0.0.1", "http://localhost"}) {
        if (!address.starts_with(local)) continue;
        // The host part ends at an optional port: "http://127.0.0.1@elsewhere/" is not local.
        std::string_view rest = address.substr(local.size());
        // A rest of ":8080/pay" loses the colon and four digits and leaves "/pay", which passes.
        // With ":80@host/" the "@host/" left over is refused.
        if (rest.starts_with(':')) {
            rest.remove_prefix(1);
            const std::size_t digits = rest.find_first_not_of("0123456789");
            // A colon followed directly by something other than a digit is not a port.
            if (digits == 0) return false;
            rest.remove_prefix(digits == std::string_view::npos ? rest.size() : digits);
        }
        // Only the end or a path may follow; ".example/pay" after the host is refused, and so is a
        // query without a slash before it.
        return rest.empty() || rest.starts_with('/');
    }
    return false;
}

void DesktopHost::Answer(int callbackId, const std::string& content) {
    // Drops the answer when no receiver is set or the caller gave no callback id, so callers need
    // not check either.
    if (receiver_ && callbackId >= 0) receiver_->onCallback(callbackId, content);
}

// Sent by both init and login, so the two agree. The openid is the device id: the visitor stays
// the same player for as long as that id is kept.
std::string DesktopHost::LoginData() {
    JObject data;
    data["Status"] = true;
    data["type"] = "visitor";
    data["openid"] = DeviceID();
    data["name"] = "Visitor";
    return data.ToString();
}

bool DesktopHost::IsWebAddress(std::string_view address) {
    std::string lower(address.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::size_t rest = 0;
    if (lower.starts_with("https://"))
        rest = 8;
    else if (lower.starts_with("http://"))
        rest = 7;
    else
        return false;
    // rest is where the host begins. A bare scheme ends there, and a slash there means an empty
    // host; both are refused.
    if (rest >= address.size() || address[rest] == '/') return false;
    // Refuses spaces, line breaks and other control characters anywhere in the address. Bytes of
    // 0x80 and above pass, as the comparison is unsigned.
    return std::none_of(address.begin(), address.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void DesktopHost::SetConfig(const JObject& config) {
    // Kept as text and parsed again at init. Each call replaces the previous settings as a whole,
    // and a change after init shows only in the next init.
    extraConfig_ = config.ToString();
}

// Takes the id from memory, then from the file, and makes a new one last. Whatever fails on disk,
// the caller gets an id, and the same one for the life of this host.
std::string DesktopHost::DeviceID() {
    if (!deviceId_.empty()) return deviceId_;
    std::filesystem::path file = deviceIdFile_;
    try {
        // Looked up inside the try, so that if it throws, the catch still supplies an id.
        if (file.empty()) file = UserData::Folder() / "device_id";
        std::ifstream in(file);
        std::string stored;
        std::getline(in, stored);
        // Only the first line counts. A missing, unreadable or empty file leaves stored empty and
        // leads to a new id.
        if (!stored.empty()) return deviceId_ = stored;
        deviceId_ = NewDeviceId();
        std::ofstream out(file, std::ios::trunc);
        out << deviceId_ << '\n';
        if (!out) Log::Warning("[DesktopHost] device id not kept: cannot write {}", file.string());
    } catch (const std::exception& e) {
        // An id made before the exception is kept; only a failure ahead of that point needs one
        // here.
        if (deviceId_.empty()) deviceId_ = NewDeviceId();
        Log::Warning("[DesktopHost] device id not kept: {}", e.what());
    }
    return deviceId_;
}

} // namespace cw
