/*
 * Pushes a burst of records through the client's reporting path and measures how the frames cope
 * until a local server has stored them. Records enter at the StrataCenter, leave through web
 * requests as the App is stepped, and end as rows in the server's reports table, which the loop
 * counts to know when to stop. The user data folder and the wall clock are process-wide settings,
 * so they are set before the App exists and put back after it is gone.
 */
#include "BenchStats.hpp"
#include "PlatformServer.hpp"

#include "client/HttpManager.hpp"
#include "client/StrataCenter.hpp"
#include "client/StrataConfig.hpp"

#include "engine/app/App.hpp"
#include "engine/core/UserData.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/store/TemporaryStore.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace cw;

namespace {

struct BenchConfig : StrataConfig {
    std::string url;
    std::string AppID() const override { return "bench"; }
    std::string UDID() const override { return "bench-device"; }
    std::string PkgType() const override { return "desktop"; }
    std::string PkgVersion() const override { return "1.0"; }
    JObject DeviceInfo() const override { return JObject(); }
    std::string PlatformURL() const override { return url; }
};

// mkdtemp overwrites the X's inside pattern, so the returned path carries the generated name; a
// failure gives an empty path.
std::filesystem::path MakeFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// 10,000 records made in one frame against the reference platform on loopback: the cost of that
// frame, the longest frame while the backlog is uploaded in batches, and that nothing is lost.
void BM_ReportBurst(benchmark::State& state) {
    constexpr int kRecords = 10000;
    for (auto _ : state) {
        const auto user = MakeFolder("crumbwise-bench-user");
        const auto serverData = MakeFolder("crumbwise-bench-platform");
        UserData::SetFolder(user);
        TemporaryStore store;
        WallClock::SetFixed(1700000000);
        platform::PlatformServer server(serverData);
        server.Start();
        {
            // This scope ends the App and the config before the server stops and the folders are
            // deleted.
            App app;
            BenchConfig config;
            config.url = server.Address();
            StrataCenter* center = StrataCenter::Create();
            center->Init(config);
            app.Step(0.02);

            const auto burstStart = std::chrono::steady_clock::now();
            const double burstCpu = bench::ThreadCpuMicros();
            for (int i = 0; i < kRecords; ++i)
                center->AddRecord({{"type", "close"}, {"sid", "burst"}, {"time", 1700000000 + i}});
            app.Step(0.02);
            const double burstMs = Millis(std::chrono::steady_clock::now() - burstStart);
            const double burstCpuMs = (bench::ThreadCpuMicros() - burstCpu) / 1000;

            auto stored = [&] {
                return platform::PlatformStore::Int(
                    server.Store().Query("SELECT COUNT(*) FROM reports")[0][0]);
            };
            double longestMs = 0;
            double longestCpuMs = 0;
            double gameSeconds = 0;
            const std::int64_t expected = kRecords + 1; // and the session's open record
            // The limit of 3600 game seconds is 14,400 steps of 0.25, so a lost record ends up in
            // records_lost instead of hanging the run.
            while (stored() < expected && gameSeconds < 3600) {
                // Only the step is timed; the row count and the wait below stay outside both
                // maxima.
                const auto t = std::chrono::steady_clock::now();
                const double cpu = bench::ThreadCpuMicros();
                app.Step(0.25);
                longestMs = std::max(longestMs, Millis(std::chrono::steady_clock::now() - t));
                longestCpuMs = std::max(longestCpuMs, (bench::ThreadCpuMicros() - cpu) / 1000);
                gameSeconds += 0.25;
                // Game time moves 0.25 per step however fast the loop spins, so without this pause
                // the limit could run out while requests are still being answered.
                if (HttpManager::Ins() && HttpManager::Ins()->QueuedCount() > 0)
                    WebRequest::WaitForActivity(20);
            }
            state.counters["burst_frame_ms"] = burstMs;
            state.counters["burst_frame_cpu_ms"] = burstCpuMs;
            state.counters["longest_drain_frame_ms"] = longestMs;
            state.counters["longest_drain_frame_cpu_ms"] = longestCpuMs;
            state.counters["game_seconds_to_drain"] = gameSeconds;
            state.counters["records_lost"] = static_cast<double>(expected - stored());
        }
        server.Stop();
        WallClock::UseSystem();
        UserData::SetFolder({});
        // With an error code, remove_all reports a failure there instead of throwing.
        std::error_code ec;
        std::filesystem::remove_all(user, ec);
        std::filesystem::remove_all(serverData, ec);
    }
}
// The counters are assigned, not summed, so they describe one burst; real time includes the waits,
// which thread CPU time would miss.
BENCHMARK(BM_ReportBurst)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
