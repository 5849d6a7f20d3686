/*
 * Passes each message first to the live captures, then to one spdlog logger that writes to the
 * console and any opened file. Captures, logger and sinks are shared state behind LogMutex, which
 * is taken for writing, for sink changes and for registering a capture. The console sink is
 * reachable on its own, so its level can change without touching the file's.
 */
#include "engine/core/Log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#endif

#include <algorithm>
#include <memory>
#include <mutex>

namespace cw {
namespace {

// The host application may log from its own threads (Android's callbacks arrive on them).
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Built on first use, so a message logged during another file's static initialisation still finds
// it. It holds plain pointers that the captures add and remove themselves.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// An app's stderr goes nowhere on Android: the console there is logcat, tagged with the game's name.
#ifdef __ANDROID__
using ConsoleSinkType = spdlog::sinks::android_sink_st;
#else
using ConsoleSinkType = spdlog::sinks::stderr_sink_st;
#endif

std::shared_ptr<ConsoleSinkType>& ConsoleSink() {
#ifdef __ANDROID__
    static auto sink = std::make_shared<ConsoleSinkType>("crumbwise");
#else
    static auto sink = std::make_shared<ConsoleSinkType>();
#endif
    return sink;
}

spdlog::logger& Logger() {
    // The sinks are the unlocked _st kind, so callers must hold LogMutex while using this logger.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("crumbwise", ConsoleSink());
        l->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::info); // the log file must hold everything up to a crash
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    for (LogCapture* c : Captures()) c->entries_.push_back({level, std::string(message)});
    Logger().log(ToSpd(level), message);
}

bool Log::OpenFile(const std::string& path) {
    try {
        std::lock_guard lock(LogMutex());
        // Passing true empties an existing file at this path.
        Logger().sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true));
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        // The lock was released when the exception left the try block, so Error can take the
        // non-recursive mutex again.
        Error("[Log] cannot open log file {}: {}", path, e.what());
        return false;
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    ConsoleSink()->set_level(ToSpd(level));
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(LogMutex());
    // Off is stored as the sink's level. Enabling changes only a sink that is off, and sets it to
    // info: a sink at warn stays there, but warn, then off, then on gives info.
    if (!enabled)
        ConsoleSink()->set_level(spdlog::level::off);
    else if (ConsoleSink()->level() == spdlog::level::off)
        ConsoleSink()->set_level(spdlog::level::info);
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    std::erase(Captures(), this);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

} // namespace cw
