#pragma once

#include "client/StrataConfig.hpp"

#include "engine/core/Signal.hpp"
#include "engine/json/JObject.hpp"

#include <functional>
#include <string>

namespace cw {

// The game-service platform's reporting as the client uses it: sessions, the account, the
// platform's addresses.
class IPlatformReport {
public:
    virtual ~IPlatformReport() = default;
    virtual void Init(const StrataConfig& config) = 0;
    virtual void SetAccount(const std::string& uid, const std::string& name) = 0;
    virtual std::string CheckUpdateURL() const = 0;
    virtual std::string FeedBackURL() const = 0;
    // Whether the platform holds feedback replies the player has not read; false offline.
    virtual void CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb) {
        (void)uid;
        if (cb) cb(false);
    }
};

// Where the reporting component makes itself known, and the notification that carries the
// configuration the platform sent. Without an installed reporter nothing is reported and both
// addresses read "".
class PlatformReport {
public:
    using ConfigListener = std::function<void(const JObject&)>;

    // `report` reports while the returned connection is kept (the newest one kept reports); it stays
    // owned by its caller and must outlive the connection.
    [[nodiscard]] static ScopedConnection Install(IPlatformReport& report);
    static IPlatformReport* Current();

    static void Init(const StrataConfig& config);
    static void SetAccount(const std::string& uid, const std::string& name);
    static std::string CheckUpdateURL();
    static std::string FeedBackURL();
    // `cb` gets false at once without an installed reporter.
    static void CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb);

    // Listeners of OnConfigInited; the returned number removes the listener again.
    static int AddConfigListener(ConfigListener listener);
    static void RemoveConfigListener(int id);
    // OnConfigInited: hands the platform's configuration to every listener.
    static void PublishConfig(const JObject& config);
};

} // namespace cw
