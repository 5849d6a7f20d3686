#pragma once

#include "engine/core/Signal.hpp"
#include "engine/json/JObject.hpp"

#include <string>

namespace cw {

class IUpdateListener;

// What start-up asks of the update manager. The manager installs itself with Updater::Install for
// as long as it keeps the connection; without one start-up skips the updater (the same as updating
// switched off).
class IUpdater {
public:
    virtual ~IUpdater() = default;
    virtual void Init(int versionCode, bool enable) = 0;
    virtual void CheckUpdate(const std::string& url, const JObject& customData,
                             IUpdateListener* listener) = 0;
    virtual void GoToMainUpdate() = 0;
    virtual void GotoPatchUpdate() = 0;
};

class Updater {
public:
    // The updater installed last whose connection is still kept; nullptr when there is none.
    static IUpdater* Current() { return current_.Ask().value_or(nullptr); }
    // `updater` answers while the returned connection is kept; it must outlive the connection.
    [[nodiscard]] static ScopedConnection Install(IUpdater& updater) {
        return current_.Connect([&updater]() -> IUpdater* { return &updater; });
    }

private:
    static inline Provider<IUpdater*()> current_;
};

} // namespace cw
