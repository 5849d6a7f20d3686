/*
 * Checks how UserData resolves, creates and reports its folder, using real directories on disk. A
 * fixture gives each test a fresh temporary directory. Since the chosen folder and XDG_DATA_HOME
 * are process-wide, the fixture puts both back afterwards so tests stay independent.
 */
#include "engine/core/UserData.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

using namespace cw;
namespace fs = std::filesystem;

namespace {

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so the pattern must be a mutable string.
        std::string pattern = (fs::temp_directory_path() / "cw-user-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Copied, because a later setenv may invalidate getenv's pointer; empty means the variable
        // was unset.
        if (const char* home = getenv("XDG_DATA_HOME")) savedDataHome = home;
    }
    void TearDown() override {
        if (savedDataHome)
            setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        UserData::SetFolder({});
        // The error_code overload keeps a failed cleanup from throwing.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::optional<std::string> savedDataHome;
};

TEST_F(UserDataTest, PlatformFolderIsTheGamesFolderUnderXdgDataHome) {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    UserData::SetFolder({});
    const fs::path expected = dir / "Crumbwise" / "crumbwise";
    EXPECT_EQ(UserData::Folder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(UserDataTest, ChosenFolderIsCreatedAgainWhenRemoved) {
    const fs::path chosen = dir / "a" / "b";
    UserData::SetFolder(chosen);
    EXPECT_EQ(UserData::Folder(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    // Removes both levels, so the next Folder() call must recreate the parent too.
    fs::remove_all(dir / "a");
    EXPECT_EQ(UserData::Folder(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
}

TEST_F(UserDataTest, FolderThatCannotBeCreatedThrowsAndLogs) {
    // The temporary stream closes at the semicolon, leaving a regular file where a parent
    // directory is needed.
    std::ofstream(dir / "file") << "not a folder";
    const fs::path chosen = dir / "file" / "data";
    UserData::SetFolder(chosen);
    const std::string expected =
        "cannot create user data folder \"" + chosen.string() + "\": Not a directory";
    LogCapture log;
    try {
        UserData::Folder();
        ADD_FAILURE() << "folder given";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
    // Fatal on mismatch, since the lines below index entry 0.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "[UserData] " + expected);
}

} // namespace
