#pragma once

#include "engine/json/JObject.hpp"

#include <string>

namespace cw {

// What the platform reporting needs to know about the game and the device.
class StrataConfig {
public:
    virtual ~StrataConfig() = default;
    virtual std::string AppID() const = 0;
    virtual std::string UDID() const = 0;
    virtual std::string PkgType() const = 0;
    virtual std::string PkgVersion() const = 0;
    virtual JObject DeviceInfo() const = 0;
    // The platform's root address; empty keeps the game offline.
    virtual std::string PlatformURL() const { return {}; }
};

} // namespace cw
