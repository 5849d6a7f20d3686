#pragma once

#include "client/PlatformReport.hpp"
#include "client/StrataFiles.hpp"

#include "engine/json/JObject.hpp"
#include "engine/scene/Singleton.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class StrataConfig;

// The game-service platform: its JSON API (RequestAPI), and the reporting of play sessions and
// their records, kept in files and uploaded in batches, with heartbeats. Without a platform
// address the game is offline: every call fails at once and nothing touches the network.
class StrataCenter : public PersistentSingleton<StrataCenter>, public IPlatformReport {
public:
    using Json = StrataFiles::Json;
    // netErr: the transport failed; err: the platform refused; else ret holds the reply's "P".
    using APICallback = std::function<void(const std::optional<std::string>& netErr,
                                           const std::optional<std::string>& err, const JToken& ret)>;

    static constexpr std::string_view kObjectName = "StrataCenter";
    static constexpr std::int64_t SESSION_INTERVAL = 30;
    static constexpr std::size_t LOG_BATCH_LIMIT = 50;
    static constexpr double LOG_SEND_INTERVAL = 5;
    // Event files older than this are dropped when a new one starts.
    static constexpr std::int64_t kEventFileAge = 14 * 24 * 3600;
    // A platform call that has not answered by then fails with "TimeOut".
    static constexpr double kApiTimeout = 20;
    static constexpr std::size_t kMaxReplyBytes = 4u << 20;
    static constexpr std::string_view kFormatError = "Response format error!";
    static constexpr std::string_view kOfflineError =
        "Network unavailable: no platform address is configured";

    // The component on its persistent object "StrataCenter", made when missing.
    static StrataCenter* Create();

    // One platform API call; `cb` runs once on the main thread (at once when offline).
    static void RequestAPI(std::string_view action, const JObject& params, APICallback cb);
    // "Order.GetList" → "order/getlist".
    static std::string ActionPath(std::string_view action);
    // Raw DEFLATE of the compact JSON text {"P": params}.
    static std::string EncodeBody(const JObject& params);
    // Reads one reply as the callback table says; `netErr` set means the transport failed.
    static void Answer(const std::optional<std::string>& netErr, std::string_view body,
                       const APICallback& cb);

    // The platform's root address (http or https, "/" appended when missing); "" goes offline.
    // Anything else is refused (logged) and leaves the game offline.
    void SetPlatformURL(std::string_view url);
    const std::string& PlatformURL() const { return platformURL_; }
    // The root + "api/", or "" offline.
    std::string APIBase() const;
    bool Reachable() const { return !platformURL_.empty(); }
    // The game's and the device's values the platform's calls carry; nullptr before Init.
    const StrataConfig* GameConfig() const { return config_; }

    void Init(const StrataConfig& config) override;
    void SetAccount(const std::string& uid, const std::string& name) override;
    std::string CheckUpdateURL() const override;
    std::string FeedBackURL() const override;
    void CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb) override;
    // Queues one session record: into the pending file while an upload runs, else into the
    // current event file (a new one past 50 records). Files are written at the frame's end.
    void AddRecord(Json record);
    // The game's values go with the module that gave them (a restarted client gives new ones).
    void ForgetConfig(const StrataConfig* config);
    // Writes records still waiting for the end of the frame.
    void Flush();
    // Tries one upload of the oldest event file (at most one runs at a time).
    void SendLogs();

    std::string sessionID;
    std::int64_t sessionStart = 0;
    int hbInterval = 0;
    std::string CurUid;
    Json Config = Json::object();
    std::vector<Json> logList;
    std::vector<Json> pendingList;
    std::int64_t curLogFile = 0;
    bool isSendingLog = false;
    double heartbeatTimer = 0;
    double checkSendLogTimer = 0;
    double lastSendLog = -1e9;
    double setAliveTimer = 0;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Prepare();
    void MoveOldStore();
    void ChooseEventFile();
    void NewEventFile();
    void NewSession();
    void WriteSession(std::int64_t last);
    void ApplySizeRule();
    void MergePending();
    void OnUploaded(std::int64_t file, std::size_t sent, const std::optional<std::string>& netErr,
                    const std::optional<std::string>& err, const JToken& ret);
    void KeepAlive();

    StrataFiles files_;
    std::set<std::int64_t> eventFiles_;                     // the event files' numbers
    std::map<std::int64_t, std::vector<Json>> closedFiles_; // full files not yet written
    const StrataConfig* config_ = nullptr;
    std::string platformURL_;
    bool prepared_ = false;
    bool logDirty_ = false;
    bool pendingDirty_ = false;
    ScopedConnection installed_;

public:
    StrataCenter();
};

} // namespace cw
