#pragma once

#include "client/ClientFixture.hpp"
#include "progress/GameFixture.hpp"

#include "engine/core/WallClock.hpp"

#include <memory>
#include <optional>
#include <string>

namespace cw::test {

// A headless game on the shipped assets (GameFixture) whose host application answers the calls the
// features around the map make: a video is ready and finishes when the test says so. The device
// clock stands still at a fixed time unless a test moves it.
class MetaFixture : public GameFixture {
protected:
    static constexpr int64_t kNoon = 1'700'049'600; // 2023-11-15 12:00:00 UTC

    MetaFixture() {
        WallClock::SetFixed(kNoon);
        host = std::make_shared<FakeHost>();
        host->results["isVideoAdsReady"] = "true";
        NativeModule::SetHost(host);
    }
    ~MetaFixture() override {
        world().DestroyAll();
        Frames(1);
        NativeModule::SetHost(nullptr);
        WallClock::UseSystem();
    }

    // The last video shown finishes with `status` (the host's JSON answer).
    bool FinishVideo(const std::string& status) {
        const FakeHost::Record* shown = host->Last("showVideoAds");
        if (!shown || !host->receiver) return false;
        const int finish = shown->args[2].OptInt(-1);
        host->calls.clear();
        host->receiver->onCallback(finish, status);
        Frames(2);
        return true;
    }
    int VideosShown() const {
        int n = 0;
        for (const auto& call : host->calls)
            n += call.name == "showVideoAds";
        return n;
    }

    // The parameters of the last analytics event of that name sent to the host; nothing when none was.
    std::optional<JObject> Reported(const std::string& name) const {
        for (auto it = host->calls.rbegin(); it != host->calls.rend(); ++it)
            if (it->name == "reportEvent" && it->args[1].OptString() == name)
                return JObject::OptParse(it->args[2].OptString());
        return std::nullopt;
    }

    std::shared_ptr<FakeHost> host;
};

} // namespace cw::test
