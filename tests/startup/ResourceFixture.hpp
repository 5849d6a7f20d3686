#pragma once

#include "support/AppTest.hpp"

#include "PatchServer.hpp"
#include "TempFolder.hpp"

#include "startup/ResManager.hpp"
#include "startup/UpdateManager.hpp"

#include "engine/core/UserData.hpp"

#include <chrono>
#include <functional>
#include <thread>

namespace cw::test {

// A fresh user folder (so an empty download folder) with the shipped resources.
class ResourceTest : public AppTest {
protected:
    ResourceTest() { UserData::SetFolder(user.Path()); }
    ~ResourceTest() override { UserData::SetFolder({}); }

    std::filesystem::path Downloads() const { return ResManager::DownloadDir(); }
    // A file in the download folder, as a finished download leaves it.
    void Downloaded(const std::string& name, const std::string& bytes) const {
        user.Write("Update/" + name, bytes);
    }
    // Frames until `done` holds; the server answers on its own thread, so the loop gives it the CPU.
    // The real-time bound only stops a broken test from hanging.
    bool Until(const std::function<bool()>& done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            Frames(1);
            std::this_thread::yield();
        }
        return true;
    }

    TempFolder user;
};

} // namespace cw::test
