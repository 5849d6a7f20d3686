/*
 * Sends analytics events through the host and supplies the platform reporting with this game's
 * values. Init hands the module itself to PlatformReport as its StrataConfig, and the getters
 * answer from the client's Config and Native module. They use Client::Ins() directly, so the
 * client and both of those must exist before any call.
 */
#include "client/AnalytcsModule.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/NativeModule.hpp"
#include "client/PlatformReport.hpp"
#include "client/StrataCenter.hpp"

namespace cw {

void AnalytcsModule::Init(std::function<void()> cb) {
    // The answer itself is ignored: reporting starts whether or not tracking is allowed, but cb,
    // and with it the next module, waits for the answer.
    Client::Ins()->Native->RequestTrackingPermission([this, cb](const std::optional<JObject>&) {
        // A reporter has to be in place before PlatformReport::Init, and one installed earlier is
        // kept.
        if (!PlatformReport::Current()) StrataCenter::Create();
        PlatformReport::Init(*this);
        SetAccount(UDID(), "none");
        cb();
    });
}

void AnalytcsModule::Destroy() {
    // There may be no center, since Init creates none when another reporter is present.
    if (StrataCenter* center = StrataCenter::Ins()) center->ForgetConfig(this);
}

void AnalytcsModule::SetAccount(const std::string& id, const std::string& name) {
    PlatformReport::SetAccount(id, name);
}

void AnalytcsModule::Event(const std::string& id, const std::optional<std::string>&, const JObject& param,
                           const std::string& platform) {
    JObject sent;
    for (const auto& [name, value] : param) {
        const JKind kind = value.Kind();
        if (kind == JKind::String || kind == JKind::Number)
            sent[name] = value;
        else
            sent[name] = value.OptString(value.ToString());
    }
    Client::Ins()->Native->ReportEvent(platform, id, sent);
}

std::string AnalytcsModule::AppID() const {
    return Client::Ins()->Config->StrataAppID;
}

std::string AnalytcsModule::UDID() const {
    return Client::Ins()->Native->GetDeviceID();
}

std::string AnalytcsModule::PkgType() const {
    return Client::Ins()->Native->GetPkgType();
}

std::string AnalytcsModule::PkgVersion() const {
    // The updater is switched off in this build, so no patch is ever installed: patch version 0.
    return std::to_string(Client::Ins()->Config->VersionCode) + ".0";
}

std::string AnalytcsModule::PlatformURL() const {
    return Client::Ins()->Config->StrataURL;
}

JObject AnalytcsModule::DeviceInfo() const {
    return Client::Ins()->Native->GetDeviceInfo();
}

} // namespace cw
