/*
 * Builds the client configuration from two sources. Load decrypts the packaged resource, lays the
 * run values over it and hands the result to Set, which also subscribes to the platform's
 * configuration. Later updates are merged into one of three JSON layers, after which Update
 * recomputes the layered fields through operator[] and OnChange tells the listeners. Fields
 * without a line in Update, such as TVMode and StrataAppID, keep what Set gave them.
 */
#include "client/ClientConfig.hpp"

#include "client/PlatformReport.hpp"
#include "foundations/DESUtil.hpp"

#include "engine/app/AppLocal.hpp"
#include "engine/resources/Resources.hpp"

#include <stdexcept>

namespace cw {
namespace {
// Set for one running App: the next App (the next test, the next simulated game) starts without them.
struct RunValues {
    JObject values;
};
} // namespace

ClientConfig::~ClientConfig() {
    // The listener holds a bare `this`, so it must be gone before the object is; 0 means none was
    // added.
    if (serverListener_) PlatformReport::RemoveConfigListener(serverListener_);
}

std::unique_ptr<ClientConfig> ClientConfig::Load() {
    auto text = Resources::LoadText("ClientConfig");
    if (!text) throw std::runtime_error("resource \"ClientConfig\" is missing");
    auto config = std::make_unique<ClientConfig>();
    JObject data = JObject::OptParse(DESUtil::DefaultDecrypt(*text));
    // Run values win over the resource: with "TVMode" false in the resource and true here, Set
    // reads true.
    data.Merge(AppLocal<RunValues>().values);
    config->Set(data);
    return config;
}

void ClientConfig::SetRunValues(JObject values) {
    // Load reads these once, so a configuration that already exists does not change.
    AppLocal<RunValues>().values = std::move(values);
}

void ClientConfig::Set(const JObject& data) {
    Version = data["Version"].OptString();
    VersionCode = data["VersionCode"].OptInt(0);
    TVMode = data["TVMode"].OptBool(false);
    Log = data["Log"].OptBool(false);
    ShowFPS = data["ShowFPS"].OptBool(false);
    StrataAppID = data["StrataAppID"].OptString();
    StrataURL = data["StrataURL"].OptString();
    PellowURL = data["PellowURL"].OptString();
    PellowAdURL = data["PellowAdURL"].OptString();
    // Set may run again on the same object; the id check keeps a second listener from being added.
    if (!serverListener_)
        serverListener_ =
            PlatformReport::AddConfigListener([this](const JObject& config) { UpdateServerConfig(config); });
}

// The current value is the default of most reads, so a key that no layer has leaves the packaged
// or previously layered value in place.
void ClientConfig::Update() {
    const ClientConfig& c = *this;
    TypeName = c["TypeName"].OptString(TypeName);
    CanAutoLogin = c["CanAutoLogin"].OptBool(CanAutoLogin);
    SupportPay = c["SupportPay"].OptBool(SupportPay);
    SupportQuit = c["SupportQuit"].OptBool(SupportQuit);
    SupportReview = c["SupportReview"].OptBool(SupportReview);
    UsePellow = c["UsePellow"].OptBool(UsePellow);
    PellowAppID = c["PellowAppID"].OptString(PellowAppID);
    IsShiboyun = c["IsShiboyun"].OptBool(IsShiboyun);
    IsConnectSNS = c["IsConnectSNS"].OptBool(IsConnectSNS);
    SupportIAP = c["SupportIAP"].OptBool(SupportIAP);
    SupportFeedback = c["SupportFeedback"].OptBool(SupportFeedback);
    SupportUserCenter = c["SupportUserCenter"].OptBool(SupportUserCenter);
    SupportCDKey = c["SupportCDKey"].OptBool(SupportCDKey);
    SupportQRCode = c["SupportQRCode"].OptBool(SupportQRCode);
    SupportShare = c["SupportShare"].OptBool(SupportShare);
    SupportLeaderboard = c["SupportLeaderboard"].OptBool(SupportLeaderboard);
    SupportSNS = c["SupportSNS"].OptBool(SupportSNS);
    SupportMoreGame = c["SupportMoreGame"].OptBool(SupportMoreGame);
    SupportScan = c["SupportScan"].OptBool(SupportScan);
    // These two addresses come from PlatformReport at each recompute, not from the layers.
    CheckUpdateURL = PlatformReport::CheckUpdateURL();
    FeedbackURL = PlatformReport::FeedBackURL();
    ShareURL = c["share_url"].OptString(ShareURL);
    StrataURL = c["StrataURL"].OptString(StrataURL);
    PellowURL = c["PellowURL"].OptString(PellowURL);
    PellowAdURL = c["PellowAdURL"].OptString(PellowAdURL);
    // A copy, so later merges into a layer do not change it behind the reader's back.
    auto adHideTime = c["AdHideTime"].GetArray();
    // There is no fallback here: when the layers give no array, an earlier value is replaced by
    // nullopt.
    AdHideTime = adHideTime ? adHideTime->Clone().GetArray() : std::nullopt;
}

void ClientConfig::UpdateLayer(const JObject& layer, const std::optional<JObject>& config) {
    if (config) {
        // Merge works through a const reference because a JObject is a handle to shared contents;
        // the member layer itself changes.
        layer.Merge(*config);
        Update();
    }
    // Runs for an absent config too, so a listener waiting for an answer also hears that none
    // came.
    OnChange.Invoke();
}

void ClientConfig::UpdateNativeConfig(const std::optional<JObject>& config) {
    UpdateLayer(NativeConfig, config);
}

void ClientConfig::UpdateServerConfig(const std::optional<JObject>& config) {
    UpdateLayer(ServerConfig, config);
}

void ClientConfig::UpdateThirdConfig(const std::optional<JObject>& config) {
    UpdateLayer(ThirdConfig, config);
}

// An entry is taken whole from the highest layer that has it; objects are not combined across
// layers. With "InterAd" {a:3} in ThirdConfig and {b:5} in ServerConfig, the reader gets {a:3}.
JToken ClientConfig::operator[](std::string_view name) const {
    if (JToken third = ThirdConfig[name]; third.IsValid()) return third;
    if (JToken server = ServerConfig[name]; server.IsValid()) return server;
    return NativeConfig[name];
}

JObject ClientConfig::ToJson() const {
    JObject json;
    json["TVMode"] = TVMode;
    json["Log"] = Log;
    json["ShowFPS"] = ShowFPS;
    json["StrataAppID"] = StrataAppID;
    return json;
}

} // namespace cw
