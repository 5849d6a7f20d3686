#pragma once

#include "client/BaseModule.hpp"
#include "client/StrataConfig.hpp"

#include <optional>
#include <string>

namespace cw {

// Analytics through the host, and the start of the platform's session reporting.
class AnalytcsModule : public BaseModule, public StrataConfig {
public:
    // Asks for tracking permission, starts the platform reporting (StrataCenter unless another
    // reporter is installed) with this game's values and reports the device as the account.
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    // The reporting keeps running without this module's values until the next client starts it.
    void Destroy() override;

    void SetAccount(const std::string& id, const std::string& name);
    // Reports an event to the host's "reportEvent". Text and numbers go as they are, any other value
    // as its text; `label` is not sent.
    void Event(const std::string& id, const std::optional<std::string>& label, const JObject& param,
               const std::string& platform);

    std::string AppID() const override;
    std::string UDID() const override;
    std::string PkgType() const override;
    // VersionCode "." patch version.
    std::string PkgVersion() const override;
    JObject DeviceInfo() const override;
    // The configured "StrataURL".
    std::string PlatformURL() const override;
};

} // namespace cw
