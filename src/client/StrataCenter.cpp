/*
 * Reports play sessions to a web platform and carries its other API calls. Init restores or
 * replaces the saved session; AddRecord then queues records in memory, Flush writes them to
 * numbered event files, and Update calls SendLogs to upload the oldest one. OnUploaded trims what
 * was sent and merges the records that waited meanwhile. isSendingLog ties these together: while
 * it is set, new records go to the pending list. Prepare must run before records are added, since
 * it picks the current file.
 */
#include "client/StrataCenter.hpp"

#include "client/HttpManager.hpp"
#include "client/StrataConfig.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/Deflate.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>

namespace cw {
namespace {

std::filesystem::path StrataRoot() {
    try {
        return UserData::Folder() / "strata";
    } catch (const std::exception&) {
        return std::filesystem::temp_directory_path() / "crumbwise-strata";
    }
}

// Session ids come from the system's entropy, never from the game's seeded random source, so
// reporting cannot change the boards a seed deals.
std::string NewSessionId() {
    std::random_device entropy;
    std::string id;
    // Four 32-bit draws give eight hex digits each, 32 in all, lowest four bits first: 0x1234abcd
    // adds "dcba4321".
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = entropy();
        for (int j = 0; j < 8; ++j, bits >>= 4)
            id += "0123456789abcdef"[bits & 15];
    }
    return id;
}

bool HasOpenRecord(const std::vector<StrataCenter::Json>& batch) {
    return std::any_of(batch.begin(), batch.end(), [](const auto& record) {
        return record.is_object() && record.value("type", "") == "open";
    });
}

std::vector<StrataCenter::Json> AsRecords(const StrataCenter::Json& value) {
    if (!value.is_array()) return {};
    return {value.begin(), value.end()};
}

StrataCenter::Json AsArray(const std::vector<StrataCenter::Json>& records) {
    return StrataCenter::Json(records);
}

std::int64_t IntOr(const StrataCenter::Json& object, const char* name, std::int64_t def) {
    if (!object.is_object()) return def;
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : def;
}

} // namespace

StrataCenter::StrataCenter() : files_(StrataRoot()) {}

StrataCenter* StrataCenter::Create() {
    if (Ins()) return Ins();
    GameObject::Create(kObjectName)->AddComponent<StrataCenter>();
    return Ins();
}

void StrataCenter::Awake() {
    PersistentSingleton<StrataCenter>::Awake();
    // Only the singleton itself registers, and only when no other reporter is in place; OnDestroy
    // disconnects it.
    if (Ins() == this && !PlatformReport::Current()) installed_ = PlatformReport::Install(*this);
}

// --- platform API -------------------------------------------------------------------------------

std::string StrataCenter::ActionPath(std::string_view action) {
    std::string path;
    for (char c : action)
        path += c == '.' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

std::string StrataCenter::EncodeBody(const JObject& params) {
    return Deflate::Compress("{\"P\":" + params.ToString() + "}");
}

// Checks transport, then shape, then "E", so at most one error argument is set. A reply without
// "P" is still a success and hands over a default JToken.
void StrataCenter::Answer(const std::optional<std::string>& netErr, std::string_view body,
                          const APICallback& cb) {
    if (!cb) return;
    if (netErr) {
        cb(netErr, std::nullopt, JToken());
        return;
    }
    Json reply = Json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        cb(std::nullopt, std::string(kFormatError), JToken());
        return;
    }
    if (auto e = reply.find("E"); e != reply.end()) {
        // An "E" of any other kind is no success either: the reply is malformed.
        cb(std::nullopt, e->is_string() ? e->get<std::string>() : std::string(kFormatError), JToken());
        return;
    }
    auto p = reply.find("P");
    cb(std::nullopt, std::nullopt, p == reply.end() ? JToken() : JToken(std::move(*p)));
}

void StrataCenter::RequestAPI(std::string_view action, const JObject& params, APICallback cb) {
    StrataCenter* center = Ins();
    // Without an instance or an address, cb runs before this method returns, so callers must have
    // their state ready before calling.
    const std::string base = center ? center->APIBase() : std::string();
    if (base.empty()) {
        Answer(std::string(kOfflineError), {}, cb);
        return;
    }
    auto www = WebRequest::PostRaw(base + ActionPath(action), EncodeBody(params), "application/json");
    www->SetRequestHeader("Content-Encoding", "deflate");
    www->SetProtocols("http,https");
    www->SetMaxBytes(kMaxReplyBytes);
    HttpManager::ins()->Send(
        std::move(www),
        [cb = std::move(cb)](const std::optional<std::string>& error, WebRequest& transfer) {
            Answer(error, transfer.Bytes(), cb);
        },
        {}, kApiTimeout);
}

void StrataCenter::SetPlatformURL(std::string_view url) {
    platformURL_.clear();
    if (url.empty()) return;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Log::Warning("[StrataCenter] platform address \"{}\" is not http or https: offline", url);
        return;
    }
    platformURL_ = url;
    if (platformURL_.back() != '/') platformURL_ += '/';
}

std::string StrataCenter::APIBase() const {
    return platformURL_.empty() ? std::string() : platformURL_ + "api/";
}

std::string StrataCenter::CheckUpdateURL() const {
    return platformURL_.empty() ? std::string() : APIBase() + "update/check";
}

std::string StrataCenter::FeedBackURL() const {
    if (platformURL_.empty()) return {};
    WWWForm query;
    if (config_) {
        query.AddField("appId", config_->AppID());
        query.AddField("udid", config_->UDID());
    }
    query.AddField("uid", CurUid);
    return platformURL_ + "feedback?" + query.Encode();
}

void StrataCenter::CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb) {
    JObject params;
    params["appId"] = config_ ? config_->AppID() : std::string();
    params["udid"] = config_ ? config_->UDID() : std::string();
    params["uid"] = uid;
    RequestAPI("Feedback.RedPoint", params,
               [cb = std::move(cb)](const auto& netErr, const auto& err, const JToken& ret) {
                   if (cb) cb(!netErr && !err && ret.OptBool(false));
               });
}

// --- sessions and records -----------------------------------------------------------------------

void StrataCenter::Init(const StrataConfig& config) {
    // Only a pointer is kept, so config must stay alive until ForgetConfig is called. Prepare has
    // to come before the session is read because MoveOldStore may write that file.
    config_ = &config;
    SetPlatformURL(config.PlatformURL());
    Prepare();
    const std::int64_t now = WallClock::Now();
    const Json session = StrataFiles::Read(files_.Session(), Json());
    if (!session.is_object() || !session.contains("se") || !session["se"].is_string()) {
        NewSession();
    } else {
        const std::int64_t start = IntOr(session, "start", 0);
        const std::int64_t last = std::max(IntOr(session, "last", start), start);
        // With last = 1000, a start at 1030 goes on with the same session and one at 1031 closes
        // it. The close record carries 1000, the last moment known alive, not the present time.
        if (now - last > SESSION_INTERVAL) {
            AddRecord({{"type", "close"}, {"sid", session["se"]}, {"time", last}});
            NewSession();
        } else {
            sessionID = session["se"].get<std::string>();
            sessionStart = start;
        }
    }
    Flush();
    PlatformReport::PublishConfig(JObject::OptParse(Config.dump()));
}

void StrataCenter::ForgetConfig(const StrataConfig* config) {
    // If Init has already taken another config, a late call for the old one changes nothing.
    if (config_ == config) config_ = nullptr;
}

// Runs once, as a second pass would replace the lists in memory with what the files hold. The
// order counts: folders before writes, old records before the files are listed, a current file
// before MergePending appends to it.
void StrataCenter::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    files_.EnsureFolders();
    MoveOldStore();
    for (std::int64_t number : files_.EventNumbers())
        eventFiles_.insert(number);
    hbInterval = static_cast<int>(IntOr(StrataFiles::Read(files_.Param(), Json::object()), "hbInterval", 0));
    Config = StrataFiles::Read(files_.Config(), Json::object());
    if (!Config.is_object()) Config = Json::object();
    ChooseEventFile();
    pendingList = AsRecords(StrataFiles::Read(files_.Pending(), Json::array()));
    MergePending();
}

// Moves each older value from the key-value store into the files and deletes its key, so a later
// start finds nothing to move.
void StrataCenter::MoveOldStore() {
    KeyValueStore* store = nullptr;
    try {
        store = &KeyValueStore::Default();
    } catch (const std::exception& e) {
        Log::Warning("[StrataCenter] no store to move older records from: {}", e.what());
        return;
    }
    if (store->HasKey("X_HB_INTERVAL")) {
        StrataFiles::Write(files_.Param(), {{"hbInterval", store->GetInt("X_HB_INTERVAL")}});
        store->DeleteKey("X_HB_INTERVAL");
    }
    if (auto config = store->FindString("X_CONFIG")) {
        Json value = Json::parse(*config, nullptr, false);
        if (value.is_object()) StrataFiles::Write(files_.Config(), value);
        store->DeleteKey("X_CONFIG");
    }
    if (auto now = store->FindString("X_SESSION_NOW")) {
        // The old text is id, comma, start: "abc,1000" with X_ALIVE "1060" becomes se "abc", start
        // 1000, last 1060. atoll gives 0 for text without a number, and the start test then drops
        // the session.
        const std::size_t comma = now->find(',');
        const std::int64_t alive = std::atoll(store->GetString("X_ALIVE").c_str());
        if (comma != std::string::npos) {
            const std::int64_t start = std::atoll(now->c_str() + comma + 1);
            if (start > 0 && start <= alive)
                StrataFiles::Write(files_.Session(),
                                   {{"se", now->substr(0, comma)}, {"start", start}, {"last", alive}});
        }
        store->DeleteKey("X_SESSION_NOW");
        store->DeleteKey("X_ALIVE");
    }
    if (auto log = store->FindString("X_SESSION_LOG")) {
        Json records = Json::parse(*log, nullptr, false);
        if (records.is_array() && !records.empty())
            StrataFiles::Write(files_.Event(files_.FreeEventNumber(WallClock::Now())), records);
        store->DeleteKey("X_SESSION_LOG");
    }
}

void StrataCenter::ChooseEventFile() {
    if (!eventFiles_.empty()) {
        const std::int64_t newest = *eventFiles_.rbegin();
        auto records = AsRecords(StrataFiles::Read(files_.Event(newest), Json::array()));
        if (records.size() < LOG_BATCH_LIMIT) {
            curLogFile = newest;
            logList = std::move(records);
            return;
        }
    }
    NewEventFile();
}

void StrataCenter::NewEventFile() {
    // Names are seconds, so two files begun in one second would clash. The set is searched as well
    // as the disk because an unwritten file exists only there: with 1000 and 1001 taken, second
    // 1000 gives 1002.
    std::int64_t number = WallClock::Now();
    while (eventFiles_.contains(number))
        ++number;
    curLogFile = files_.FreeEventNumber(number);
    eventFiles_.insert(curLogFile);
    logList.clear();
    logDirty_ = true; // written at the frame's end, empty, so the name is taken
}

void StrataCenter::NewSession() {
    sessionID = NewSessionId();
    sessionStart = WallClock::Now();
    WriteSession(sessionStart);
    Json open = {{"type", "open"}, {"sid", sessionID}, {"time", sessionStart}};
    if (!CurUid.empty()) open["uid"] = CurUid;
    AddRecord(std::move(open));
}

void StrataCenter::WriteSession(std::int64_t last) {
    StrataFiles::Write(files_.Session(), {{"se", sessionID}, {"start", sessionStart}, {"last", last}});
}

void StrataCenter::SetAccount(const std::string& uid, const std::string& name) {
    if (uid == CurUid) return;
    const std::int64_t now = WallClock::Now();
    // The first uid joins the running session through a login record. A later change, even to an
    // empty uid, ends the session and starts a new one. CurUid is set before NewSession because
    // the open record reads it.
    if (CurUid.empty()) {
        CurUid = uid;
        AddRecord({{"type", "login"}, {"time", now}, {"sid", sessionID}, {"uid", uid}, {"name", name}});
    } else {
        AddRecord({{"type", "close"}, {"sid", sessionID}, {"time", now}});
        CurUid = uid;
        NewSession();
    }
    // The feedback page's address names the user: the configuration reads it again.
    PlatformReport::PublishConfig(JObject::OptParse(Config.dump()));
}

void StrataCenter::AddRecord(Json record) {
    // Holding records back keeps ApplySizeRule from closing the current file while its upload is
    // awaited, since OnUploaded compares file numbers.
    if (isSendingLog) {
        pendingList.push_back(std::move(record));
        pendingDirty_ = true;
        return;
    }
    ApplySizeRule();
    logList.push_back(std::move(record));
    logDirty_ = true;
}

// Closes a full current file, drops files past their age and begins a new one. AddRecord calls it
// before appending, so the 50th record still fits and the 51st opens a new file.
void StrataCenter::ApplySizeRule() {
    if (logList.size() < LOG_BATCH_LIMIT) return;
    // The full file is written with the others at the frame's end: a burst of records costs one
    // write per file, not one per record.
    closedFiles_[curLogFile] = std::move(logList);
    logDirty_ = false;
    const std::int64_t now = WallClock::Now();
    // The set is in ascending order, so the first file that is young enough ends the search. The
    // limit is 1,209,600 seconds: file 1000 goes once now reaches 1,210,600.
    for (auto it = eventFiles_.begin(); it != eventFiles_.end() && *it != curLogFile;) {
        if (now - *it < kEventFileAge) break;
        StrataFiles::Remove(files_.Event(*it));
        // Without this, Flush would write the removed file again.
        closedFiles_.erase(*it);
        it = eventFiles_.erase(it);
    }
    NewEventFile();
}

void StrataCenter::MergePending() {
    ApplySizeRule();
    if (!pendingList.empty()) {
        logList.insert(logList.end(), std::make_move_iterator(pendingList.begin()),
                       std::make_move_iterator(pendingList.end()));
        pendingList.clear();
        logDirty_ = true;
    }
    pendingDirty_ = false;
    // pendingDirty_ is cleared first so that Flush does not rewrite the pending file. Once the
    // event file is written, a stop before the remove leaves the records in both files, not in
    // neither.
    Flush();
    StrataFiles::Remove(files_.Pending());
    // The merge itself has no limit: 49 records plus 10 pending make 59 in one file, which is
    // closed here and uploaded as 50, then 9.
    ApplySizeRule();
}

// Whatever fails to write keeps its entry or its dirty flag and is tried again at the next Flush.
void StrataCenter::Flush() {
    for (auto it = closedFiles_.begin(); it != closedFiles_.end();)
        it = StrataFiles::Write(files_.Event(it->first), AsArray(it->second)) ? closedFiles_.erase(it)
                                                                              : std::next(it);
    if (logDirty_ && StrataFiles::Write(files_.Event(curLogFile), AsArray(logList))) {
        logDirty_ = false;
        // OnUploaded may have taken an emptied current file out of the set; writing it again puts
        // it back.
        eventFiles_.insert(curLogFile);
    }
    if (pendingDirty_ && StrataFiles::Write(files_.Pending(), AsArray(pendingList))) pendingDirty_ = false;
}

// --- uploads and heartbeats ---------------------------------------------------------------------

void StrataCenter::SendLogs() {
    if (isSendingLog || !Reachable()) return;
    Flush();
    std::int64_t file = 0;
    std::vector<Json> records;
    // Goes from oldest to newest until a file has records. The current file ends the search even
    // when empty, because new records still go into it.
    for (auto it = eventFiles_.begin(); it != eventFiles_.end();) {
        const std::int64_t number = *it;
        if (number == curLogFile)
            records = logList;
        else if (auto unwritten = closedFiles_.find(number); unwritten != closedFiles_.end())
            records = unwritten->second; // its write failed: it is sent from memory
        else
            records = AsRecords(StrataFiles::Read(files_.Event(number), Json::array()));
        file = number;
        if (!records.empty() || number == curLogFile) break;
        StrataFiles::Remove(files_.Event(number)); // an empty or unreadable file holds nothing to send
        it = eventFiles_.erase(it);
    }
    if (records.empty()) return;
    const std::size_t sent = std::min(records.size(), LOG_BATCH_LIMIT);
    records.resize(sent);
    JObject params;
    // App and device details travel only with batches that open a session. Without an app id the
    // method leaves before isSendingLog is set, so the records stay for another try.
    if (HasOpenRecord(records)) {
        const std::string appId = config_ ? config_->AppID() : std::string();
        if (appId.empty()) {
            Log::Error("[StrataCenter] Report failed: AppID is null");
            return;
        }
        params["appId"] = appId;
        // A non-empty appId proves that config_ is set.
        params["pkgType"] = config_->PkgType();
        params["pkgVersion"] = config_->PkgVersion();
        params["udid"] = config_->UDID();
        params["info"] = config_->DeviceInfo();
    }
    params["logs"] = JToken(AsArray(records));
    params["time"] = WallClock::Now();
    // Set before the call, since RequestAPI can answer at once and OnUploaded then clears it; set
    // afterwards, it would stay true and block uploads.
    isSendingLog = true;
    lastSendLog = Time::unscaledTime();
    RequestAPI(
        "Report.Upload", params,
        [h = Handle<StrataCenter>(this), file, sent](const auto& netErr, const auto& err, const JToken& ret) {
            if (h) h->OnUploaded(file, sent, netErr, err, ret);
        });
}

// Takes the first `sent` records out of the file unless the transport failed. A refusal by the
// platform removes them too, so that batch is not repeated.
void StrataCenter::OnUploaded(std::int64_t file, std::size_t sent, const std::optional<std::string>& netErr,
                              const std::optional<std::string>& err, const JToken& ret) {
    isSendingLog = false;
    if (netErr) {
        // The records stay in their file for a later try.
        Log::Warning("[StrataCenter] Report failed: {}", *netErr);
        MergePending();
        return;
    }
    if (err) Log::Warning("[StrataCenter] Report error: {}", *err);
    if (file == curLogFile) {
        logList.erase(logList.begin(),
                      logList.begin() + static_cast<std::ptrdiff_t>(std::min(sent, logList.size())));
        if (logList.empty()) {
            StrataFiles::Remove(files_.Event(file));
            eventFiles_.erase(file);
        } else
            logDirty_ = true;
    } else {
        auto records = AsRecords(StrataFiles::Read(files_.Event(file), Json::array()));
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(std::min(sent, records.size())));
        if (records.empty()) {
            StrataFiles::Remove(files_.Event(file));
            eventFiles_.erase(file);
        } else {
            StrataFiles::Write(files_.Event(file), AsArray(records));
        }
    }
    // Runs before the reply is read, as the returns below would skip it.
    MergePending();
    const Json* answer = ret.Json();
    if (!answer || !answer->is_object()) return;
    if (auto hb = answer->find("hbTime");
        hb != answer->end() && hb->is_number_integer() && hb->get<int>() != hbInterval) {
        // A negative hbTime becomes 0, which turns heartbeats off in Update.
        hbInterval = std::max(0, hb->get<int>());
        heartbeatTimer = 0;
        StrataFiles::Write(files_.Param(), {{"hbInterval", hbInterval}});
    }
    if (auto config = answer->find("config"); config != answer->end() && config->is_object()) {
        Config = *config;
        StrataFiles::Write(files_.Config(), Config);
        PlatformReport::PublishConfig(JObject::OptParse(Config.dump()));
    }
}

// Unscaled time keeps the timers independent of the game's time scale. Offline, the upload and
// heartbeat timers stand still while the session file is still refreshed every 5 seconds.
void StrataCenter::Update() {
    const double dt = Time::unscaledDeltaTime();
    if (Reachable()) {
        checkSendLogTimer += dt;
        if (checkSendLogTimer >= 1) {
            checkSendLogTimer = 0;
            if (Time::unscaledTime() - lastSendLog > LOG_SEND_INTERVAL) SendLogs();
        }
        if (hbInterval > 0) {
            heartbeatTimer += dt;
            if (heartbeatTimer >= hbInterval) {
                heartbeatTimer = 0;
                JObject params;
                params["sessionId"] = sessionID;
                RequestAPI("Report.Alive", params, {});
            }
        }
    }
    setAliveTimer += dt;
    if (setAliveTimer >= 5) {
        setAliveTimer = 0;
        WriteSession(WallClock::Now());
    }
    Flush();
}

void StrataCenter::KeepAlive() {
    const std::int64_t now = WallClock::Now();
    // Without a session id, writing would replace the saved session with an empty one.
    if (!sessionID.empty()) WriteSession(now);
    Flush();
    try {
        KeyValueStore::Default().SetString("X_ALIVE", std::to_string(now));
    } catch (const std::exception& e) {
        Log::Warning("[StrataCenter] cannot keep the pause time: {}", e.what());
    }
}

void StrataCenter::OnApplicationPause(bool paused) {
    if (paused) {
        KeepAlive();
    } else if (config_) {
        // Coming back runs the session check again: paused at 1000 and resumed at 1020, the
        // session goes on; resumed at 1040, it is closed with time 1000 and a new one opened.
        Init(*config_);
    }
}

void StrataCenter::OnApplicationQuit() {
    KeepAlive();
}

void StrataCenter::OnDestroy() {
    // A duplicate component must not save over the state of the real one.
    if (Ins() == this) KeepAlive();
    installed_.Disconnect();
    PersistentSingleton<StrataCenter>::OnDestroy();
}

} // namespace cw
