#pragma once

#include "engine/json/JObject.hpp"

#include <string>

namespace cw {

class IUpdateListener;

// What start-up asks of the update manager. The manager installs itself with Updater::Install;
// until one is installed start-up skips the updater (the same as updating switched off).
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
    static IUpdater* Current() { return current_; }
    // The caller keeps `updater` alive while it is installed; nullptr uninstalls.
    static void Install(IUpdater* updater) { current_ = updater; }

private:
    static inline IUpdater* current_ = nullptr;
};

} // namespace cw
