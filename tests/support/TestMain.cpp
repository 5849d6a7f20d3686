#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

namespace {

// Every test starts from the same random state and a quiet console.
class DeterministicEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { cw::Random::Seed(12345); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeterministicEnvironment);
    return RUN_ALL_TESTS();
}
