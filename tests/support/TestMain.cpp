#include "client/NativeModule.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/UserData.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Every test starts from the same random state and a quiet console.
class DeterministicEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { cw::Random::Seed(12345); }
};

// The process-wide settings a test may point elsewhere (the store's and the user data's folders,
// the device's answers, the screen's size, a fixed wall clock, the native host) are back at the run's defaults after
// every test, so no case depends on whether the one before restored them. After the fixture has
// gone: its own teardown still writes to the folders it chose.
class ProcessDefaults : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        cw::KeyValueStore::SetDefaultFolder({});
        cw::UserData::SetFolder({});
        cw::Device::ClearOverrides();
        cw::Screen::Reset();
        cw::WallClock::UseSystem();
        cw::NativeModule::SetHost(nullptr);
    }
};

// The test process gets a data home of its own, so no test ever reads or writes the developer's
// save or log, also after a test sets the user data folder back to the platform's.
class PrivateUserData : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeterministicEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessDefaults);
    ::testing::AddGlobalTestEnvironment(new PrivateUserData);
    return RUN_ALL_TESTS();
}
