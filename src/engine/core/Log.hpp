#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The game's log: stderr plus an optional file, messages carry their own "[Tag]" prefix.
// Never pass passwords, tokens or identity numbers here.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Adds a file sink; returns false (and logs why) when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    // Messages below this level are dropped from stderr (the file and captures still get them).
    static void SetConsoleLevel(LogLevel level);
    // Nothing reaches stderr while off (a tool that reports the log's errors itself).
    static void SetConsoleEnabled(bool enabled);
};

// Records every message written while it is alive; tests assert exact texts with it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

} // namespace cw
