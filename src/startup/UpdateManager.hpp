#pragma once

#include "startup/IUpdateListener.hpp"
#include "startup/PatchIndex.hpp"
#include "startup/Updater.hpp"

#include "engine/json/JObject.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw {

class WebRequest;

// Keeps the index of the downloaded patch files and, when updating is on, asks the platform once
// whether a new main package or new patches exist, downloads and verifies them. Lives on the
// persistent object "UpdateManager(AUTO)"; everything it finds goes to the listener only.
class UpdateManager : public PersistentSingleton<UpdateManager>, public IUpdater {
public:
    static constexpr std::string_view INDEX_FILE_NAME = ".patchIndex";
    static constexpr std::string_view kObjectName = "UpdateManager(AUTO)";
    // Bounds on what the network may make the game hold in memory.
    static constexpr size_t kMaxReplyBytes = 1 << 20;
    static constexpr size_t kMaxPatchBytes = 64 << 20;
    // Downloads of a patch whose bytes do not match its MD5 before it is given up.
    static constexpr int kDownloadTries = 2;

    bool isEnable = false;
    int VersionCode = 0;
    std::string CheckUpdateUrl;
    nlohmann::json CustomData = nlohmann::json::object();
    IUpdateListener* Listener = nullptr;
    MainPakIndex mainPakIndex;
    bool hasMainPakIndex = false;
    PatchIndex newPatchIndex;
    PatchIndex localPatchIndex;
    UpdateType _updateType = UpdateType::NoUpdate;

    // The manager, made when there is none (nullptr when no game runs).
    static UpdateManager* Get();

    // The one manager is start-up's updater.
    void Awake() override;
    void OnDestroy() override;
    static std::filesystem::path IndexFile();

    // With `enable`, reads the local index; an index of another package version removes every
    // downloaded file. Without, the local index stays empty.
    void Init(int versionCode, bool enable) override;
    // Runs at most once, and only when updating is on. `listenerAlive`, when given, is the listener's
    // life token: nothing is reported once it has expired.
    void CheckUpdate(std::string url, nlohmann::json customData, IUpdateListener* listener,
                     std::weak_ptr<char> listenerAlive = {});
    // The same with the caller's data as the game's JSON object.
    void CheckUpdate(const std::string& url, const JObject& customData, IUpdateListener* listener) override;
    // Opens the main package's address in the system browser.
    void GoToMainUpdate() override;
    // Installs the patches the last check found.
    void GotoPatchUpdate() override;
    int PatchVersionCode() const { return localPatchIndex.PatchVersion; }

private:
    Sequence RunCheck();
    Sequence RunDownload(std::vector<std::pair<std::string, Patch>> patches);
    void ReadLocalIndex();
    void WipeDownloads();
    void SaveIndex();
    void Rescan();
    void Fail(const std::string& error);
    template <typename F> void Notify(F&& f) {
        if (!Listener || (guardListener_ && listenerAlive_.expired())) return;
        f(*Listener);
    }

    std::weak_ptr<char> listenerAlive_;
    bool guardListener_ = false;
    ScopedConnection installed_;
};

} // namespace cw
