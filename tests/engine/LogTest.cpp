/*
 * Checks what the log passes on to an in-memory capture and to a file, and how it reports a file
 * it cannot open.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace cw;

TEST(Log, CaptureSeesExactTextsAndLevels) {
    LogCapture capture;
    Log::Info("[StrataCenter] Report failed: {}", 404);
    Log::Warning("[Tag] 客户端初始化结束");
    // Without arguments the text is not treated as a format, so its braces survive.
    Log::Error("braces {} stay when no arguments are given");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].message, "[StrataCenter] Report failed: 404");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "客户端初始化结束"));
    // The text was logged, but as a warning: Contains accepts part of a message only at the same
    // level.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "客户端"));
    EXPECT_EQ(capture.Entries()[2].message, "braces {} stay when no arguments are given");
}

TEST(Log, FileSinkGetsMessagesAsTheyAreWritten) {
    const auto path = std::filesystem::temp_directory_path() / ("crumbwise-log-" + std::to_string(::getpid()));
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Info("[Test] written to the file");
    // The log is not closed first, so the message must already have reached the file when Info
    // returns.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[Test] written to the file"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(Log, UnopenableFileIsReportedNotFatal) {
    // A regular file where the folder should be.
    const auto blocker = std::filesystem::temp_directory_path() / ("crumbwise-notdir-" + std::to_string(::getpid()));
    std::ofstream(blocker) << "x";
    const std::string path = (blocker / "log.txt").string();
    // The capture has to exist before OpenFile, which reports its failure through the log itself.
    LogCapture capture;
    EXPECT_FALSE(Log::OpenFile(path));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Log] cannot open log file " + path));
    std::filesystem::remove(blocker);
}
