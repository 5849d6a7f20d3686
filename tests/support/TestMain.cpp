#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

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
    ::testing::AddGlobalTestEnvironment(new PrivateUserData);
    return RUN_ALL_TESTS();
}
