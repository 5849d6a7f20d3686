#pragma once

#include "client/IBuildConfig.hpp"

#include "engine/core/Event.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The client's configuration: the packaged values read at creation, and three JSON layers (host
// events over the platform's over the host's init answer) from which the other fields are recomputed.
class ClientConfig : public IBuildConfig {
public:
    ClientConfig() = default;
    ~ClientConfig() override;
    ClientConfig(const ClientConfig&) = delete;
    ClientConfig& operator=(const ClientConfig&) = delete;

    // Reads the DES-encrypted "ClientConfig" resource. Throws when the resource is missing or cannot
    // be decrypted; text that is not a JSON object gives every field its initial value.
    static std::unique_ptr<ClientConfig> Load();
    // Packaged values this run's command line sets over the resource's (the desktop's --tv), for
    // every client the running App creates.
    static void SetRunValues(JObject values);
    // Takes the packaged values from `data` and starts listening for the platform's configuration.
    void Set(const JObject& data);
    // Recomputes the layered fields; each keeps its value when no layer has its key.
    void Update();
    // Merge a present object into the layer and recompute; OnChange runs either way.
    void UpdateNativeConfig(const std::optional<JObject>& config);
    void UpdateServerConfig(const std::optional<JObject>& config);
    void UpdateThirdConfig(const std::optional<JObject>& config);
    // The first valid entry of ThirdConfig, ServerConfig, else NativeConfig's (None when absent).
    JToken operator[](std::string_view name) const;
    // "TVMode", "Log", "ShowFPS" and "StrataAppID".
    JObject ToJson() const override;

    std::string Version;
    int VersionCode = 0;
    bool TVMode = false;
    bool Log = false;
    bool ShowFPS = false;
    std::string StrataAppID;
    bool SupportIAP = false;
    bool SupportFeedback = true;
    bool SupportUserCenter = true;
    bool SupportCDKey = false;
    bool SupportQRCode = false;
    bool SupportShare = true;
    bool SupportLeaderboard = false;
    bool SupportSNS = false;
    bool SupportMoreGame = false;
    bool SupportScan = false;
    std::string CheckUpdateURL;
    std::string FeedbackURL;
    std::string ShareURL;
    std::string TypeName = "test";
    bool CanAutoLogin = false;
    bool SupportPay = false;
    bool SupportQuit = false;
    bool SupportReview = false;
    bool UsePellow = false;
    std::string PellowAppID;
    bool IsShiboyun = false;
    bool IsConnectSNS = false;
    std::optional<JArray> AdHideTime;
    // Root addresses of the game-service platform, the account service and the house-ad service
    // (packaged or from a layer); empty keeps that service offline.
    std::string StrataURL;
    std::string PellowURL;
    std::string PellowAdURL;
    // After every layer update; screens listen while they are shown.
    Event<> OnChange;

    JObject ThirdConfig;
    JObject ServerConfig;
    JObject NativeConfig;

private:
    void UpdateLayer(const JObject& layer, const std::optional<JObject>& config);

    int serverListener_ = 0;
};

} // namespace cw
