/*
 * Turns named game calls into calls on the host application and brings the answers back. A call
 * goes through Resolve, which maps the name to a number and asks the host for its method, then
 * through Invoke, which sends a JSON array and parses the returned text. Callbacks travel as ids
 * from the delegate, whose queue is emptied once a frame by the hook that Awake installs. Init
 * must come after the host is set, and Detach undoes both the hook and the host's pointer to the
 * delegate.
 */
#include "client/NativeModule.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/LoginModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>

namespace cw {
namespace {

std::shared_ptr<NativeHost>& HostSlot() {
    static std::shared_ptr<NativeHost> host;
    return host;
}

constexpr std::string_view kZeroDeviceID = "00000000-0000-0000-0000-000000000000";

// Device ids must differ between devices, so they come from the system's entropy rather than the
// game's seeded random source.
std::string NewDeviceID() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Gives 32 hexadecimal digits without dashes; the distribution includes both ends, so 0 to 15
    // covers the 16 characters.
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[digit(entropy)];
    return id;
}

std::string WithoutBlanks(std::string text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

} // namespace

const std::map<std::string, int, std::less<>>& NativeModule::Funcs() {
    // The numbers are an agreement with the host, which is asked for its method by number, so an
    // entry can't be renumbered on this side alone.
    static const std::map<std::string, int, std::less<>> funcs = {
        {"ins", 0},
        {"setCallback", 1},
        {"reportEvent", 2},
        {"getChannelName", 3},
        {"getPkgType", 4},
        {"getDeviceID", 5},
        {"getDeviceInfo", 6},
        {"init", 10},
        {"login", 11},
        {"logout", 12},
        {"order", 13},
        {"restore", 14},
        {"openUserCenter", 15},
        {"quit", 16},
        {"openWebView", 17},
        {"review", 18},
        {"initAds", 20},
        {"isVideoAdsReady", 21},
        {"showVideoAds", 22},
        {"showInterAds", 23},
        {"showBannerAds", 24},
        {"hideBannerAds", 25},
        {"showNativeAds", 26},
        {"hideNativeAds", 27},
        {"showFloatAds", 28},
        {"hideFloatAds", 29},
        {"connectSNS", 35},
        {"localNotification", 36},
        {"cleanNotification", 37},
        {"updatePrice", 38},
        {"checkSubscription", 40},
        {"showBoxAds", 41},
        {"hideBoxAds", 42},
        {"updateAdsConfig", 48},
    };
    return funcs;
}

void NativeModule::SetHost(std::shared_ptr<NativeHost> host) {
    HostSlot() = std::move(host);
}

NativeHost* NativeModule::Host() {
    return HostSlot().get();
}

std::optional<std::string> NativeModule::Resolve(std::string_view name) {
    auto entry = Funcs().find(name);
    if (entry == Funcs().end()) {
        Log::Error("NativeFunc " + std::string(name) + " not found in dict");
        return std::nullopt;
    }
    // The host is asked anew on each call and nothing is cached, so a host replaced through
    // SetHost takes effect with the next call.
    std::string method = Host() ? Host()->GetFunc(entry->second) : std::string();
    if (method.empty()) {
        Log::Error("NativeFunc " + std::string(name) + " not found");
        return std::nullopt;
    }
    return method;
}

JToken NativeModule::Invoke(const std::string& method, const JArray& args) {
    // Uses Host() unchecked: callers must have a method from Resolve first, which yields none
    // without a host.
    return JToken::OptParse(Host()->Call(method, args.ToString()));
}

JToken NativeModule::Call(std::string_view name, const JArray& args) {
    auto method = Resolve(name);
    if (!method) return {};
    return Invoke(*method, args);
}

void NativeModule::Init(std::function<void()> cb) {
    // The listener and the receiver are in place before "init" is sent, so an event the host
    // raises while handling that call already finds its target.
    configListener_ =
        delegate_.AddListener(Defines::ConfigUpdateEvent, [](const std::optional<JObject>& payload) {
            if (Client* client = Client::Ins()) client->Config->UpdateThirdConfig(payload);
        });
    SetCallback();
    // Shared because both the answer's callback and the path without a host need the one function.
    auto done = std::make_shared<std::function<void()>>(std::move(cb));
    auto method = Resolve("init");
    if (!method) {
        // Without a host nothing would ever answer: start without its configuration instead of halting.
        Log::Warning("[Native] no host answers \"init\": starting without host configuration");
        OnInitAnswer(std::nullopt);
        (*done)();
        return;
    }
    JArray args;
    // The answer runs from Deliver, so the start ends only if Awake has hooked the frame loop; the
    // return value of the call itself is ignored.
    args.Add(delegate_.AddCallback([this, done](const std::optional<JObject>& reply) {
        OnInitAnswer(reply);
        (*done)();
    }));
    Invoke(*method, args);
}

void NativeModule::OnInitAnswer(const std::optional<JObject>& reply) {
    Client* client = Client::Ins();
    if (client) {
        // An absent reply, or one whose "Config" isn't an object, still reaches the configuration
        // as an empty optional; LoginData below is likewise overwritten, even with nothing.
        client->Config->UpdateNativeConfig(reply ? (*reply)["Config"].GetObject() : std::nullopt);
        if (client->Login)
            client->Login->LoginData = reply ? (*reply)["LoginData"].GetObject() : std::nullopt;
    }
    // On this channel a login is requested right after the init answer. The -1 tells the host that
    // no callback waits for the result.
    if (GetChannelName() == "VIVO") Send("login", "{}", -1);
}

void NativeModule::SetCallback() {
    auto method = Resolve("setCallback");
    if (!method) return;
    Host()->SetCallback(*method, &delegate_);
    // Remembered so that Detach can withdraw the receiver through the same method; it stays empty
    // if the host has none.
    callbackMethod_ = *method;
}

std::string NativeModule::GetChannelName() {
    return Send("getChannelName").OptString();
}

std::string NativeModule::GetPkgType() {
    return Send("getPkgType").OptString();
}

std::string NativeModule::GetDeviceID() {
    if (!deviceID_.empty()) return deviceID_;
    std::string id;
    // An unreadable store counts as an empty one, so the search goes on with the host's id.
    try {
        id = PlayerPrefsAES::GetString(Defines::SettingUDID);
    } catch (const std::exception& e) {
        Log::Error("[Native] stored device id unreadable: {}", e.what());
    }
    if (id.empty()) {
        // Blanks go first so that an id of nothing but spaces counts as empty; " ab 12 " becomes
        // "ab12".
        id = WithoutBlanks(Send("getDeviceID").OptString());
        if (id.empty() || id == kZeroDeviceID) {
            id = NewDeviceID();
            try {
                // Only a generated id is stored; one from the host is asked for again in the next
                // run. If storing fails, the new id still holds for this run through deviceID_.
                PlayerPrefsAES::SetString(Defines::SettingUDID, id);
            } catch (const std::exception& e) {
                Log::Error("[Native] device id not stored: {}", e.what());
            }
        }
    }
    deviceID_ = id;
    return deviceID_;
}

JObject NativeModule::GetDeviceInfo() {
    // A missing call or an answer that isn't an object gives an empty object, so callers needn't
    // test for absence.
    return Send("getDeviceInfo").OptObject(JObject());
}

void NativeModule::Login(const std::optional<JObject>& ext, NativeCallback cb) {
    // The object is sent as text inside the argument array, not as a nested object: with callback
    // id 5, an empty one goes out as ["{}",5].
    Send("login", ext ? ext->ToString() : std::string("{}"), std::move(cb));
}

void NativeModule::Logout() {
    Send("logout");
}

void NativeModule::OpenUserCenter() {
    Send("openUserCenter");
}

void NativeModule::Order(const JObject& order, NativeCallback cb) {
    Send("order", order.ToString(), std::move(cb));
}

void NativeModule::Restore(const JObject& order, NativeCallback cb) {
    Send("restore", order.ToString(), std::move(cb));
}

void NativeModule::CheckSubscription(const JObject& order, NativeCallback cb) {
    Send("checkSubscription", order.ToString(), std::move(cb));
}

void NativeModule::UpdatePrice(const JObject& products) {
    Send("updatePrice", products.ToString());
}

void NativeModule::Quit() {
    Send("quit");
}

void NativeModule::Review() {
    Send("review");
}

void NativeModule::OpenWebView(std::string_view address) {
    Send("openWebView", address);
}

void NativeModule::InitAds() {
    Send("initAds");
}

void NativeModule::UpdateAdsConfig(const JObject& config) {
    Send("updateAdsConfig", config.ToString());
}

bool NativeModule::IsVideoAdsReady(std::string_view placement) {
    // Without a host, or with an answer that isn't a boolean, no video counts as ready.
    return Send("isVideoAdsReady", placement).OptBool(false);
}

void NativeModule::ShowVideoAds(std::string_view placement, NativeCallback start, NativeCallback finish) {
    // Send converts its arguments from left to right, so `start` takes its id before `finish`, say
    // 5 and 6. An empty callback goes as -1, which keeps its place in the array.
    Send("showVideoAds", placement, std::move(start), std::move(finish));
}

void NativeModule::ShowInterAds(std::string_view placement, NativeCallback start, NativeCallback finish) {
    Send("showInterAds", placement, std::move(start), std::move(finish));
}

void NativeModule::ShowBannerAds(std::string_view placement, NativeCallback start, NativeCallback finish,
                                 bool top) {
    // The host reads arguments by position, so `top` has to stay behind the two callback ids.
    Send("showBannerAds", placement, std::move(start), std::move(finish), top);
}

void NativeModule::ShowNativeAds(std::string_view placement, std::string_view position) {
    Send("showNativeAds", placement, position);
}

void NativeModule::ShowFloatAds(std::string_view placement, std::string_view position) {
    Send("showFloatAds", placement, position);
}

void NativeModule::ShowBoxAds(std::string_view placement, std::string_view position) {
    Send("showBoxAds", placement, position);
}

void NativeModule::HideBannerAds() {
    Send("hideBannerAds");
}

void NativeModule::HideNativeAds() {
    Send("hideNativeAds");
}

void NativeModule::HideFloatAds() {
    Send("hideFloatAds");
}

void NativeModule::HideBoxAds() {
    Send("hideBoxAds");
}

void NativeModule::ReportEvent(std::string_view platform, std::string_view eventId, const JObject& params) {
    Send("reportEvent", platform, eventId, params.ToString());
}

void NativeModule::LocalNotification(std::string_view title, std::string_view message, std::int64_t time,
                                     bool daily) {
    Send("localNotification", title, message, time, daily);
}

void NativeModule::CleanNotification() {
    Send("cleanNotification");
}

void NativeModule::ConnectSNS(std::string_view network, NativeCallback cb) {
    Send("connectSNS", network, std::move(cb));
}

void NativeModule::RequestTrackingPermission(const NativeCallback& cb) {
    JObject answer;
    answer["Status"] = 1;
    // Runs before this method returns, unlike host answers, which wait for a later frame.
    if (cb) cb(answer);
}

void NativeModule::Awake() {
    hookedApp_ = App::Current();
    // Set before the hooks are added, because PollInput follows this pointer unchecked.
    hooks_.owner = this;
    if (hookedApp_) hookedApp_->AddHooks(&hooks_);
}

void NativeModule::AnswerHooks::PollInput() {
    // Passing the current frame's number leaves anything stamped with this same frame for the next
    // one.
    owner->delegate_.Deliver(owner->hookedApp_->Clock().frameCount);
}

void NativeModule::Detach() {
    // Both Destroy and OnDestroy come here, so each step must stand being repeated: the second
    // time the app pointer is null, the method name empty and the delegate already cleared.
    if (hookedApp_) hookedApp_->RemoveHooks(&hooks_);
    hookedApp_ = nullptr;
    // The delegate is a member of this module, so the host has to drop its pointer before the
    // module goes away.
    if (!callbackMethod_.empty() && Host()) Host()->SetCallback(callbackMethod_, nullptr);
    callbackMethod_.clear();
    // Also removes the configuration listener, and those other modules added; their later
    // RemoveListener calls then find no chain and do nothing.
    delegate_.Clear();
}

void NativeModule::Destroy() {
    Detach();
}

void NativeModule::OnDestroy() {
    Detach();
}

} // namespace cw
