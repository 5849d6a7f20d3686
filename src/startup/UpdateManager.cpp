/*
 * Keeps downloaded patch files in step with a server's index. Init loads the encrypted local index
 * and must come before CheckUpdate, which starts RunCheck. RunCheck posts the local versions and,
 * by the type in the reply, stores a patch index, stores a main package index, or verifies the
 * files present. GotoPatchUpdate and GoToMainUpdate act on what it stored. RunDownload installs
 * the patches, records them in the local index and, when all are done, runs the check again.
 */
#include "startup/UpdateManager.hpp"

#include "engine/net/WebRequest.hpp"
#include "foundations/DESUtil.hpp"
#include "foundations/FileIO.hpp"
#include "foundations/MD5Util.hpp"
#include "startup/ResManager.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/net/WWWForm.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <exception>

namespace cw {

CW_REGISTER_COMPONENT(UpdateManager);

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view kFormatError = "Response format error!";

// Addresses from the configuration or a downloaded index are fetched only over the web.
bool IsWebAddress(std::string_view url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

UpdateManager* UpdateManager::Get() {
    if (Ins()) return Ins();
    if (!App::Current()) return nullptr;
    GameObject::Create(kObjectName)->AddComponent<UpdateManager>();
    return Ins();
}

void UpdateManager::Awake() {
    PersistentSingleton<UpdateManager>::Awake();
    // A duplicate that is not the registered instance must not install itself, or it would replace
    // the real manager as the current updater.
    if (Ins() == this) installed_ = Updater::Install(*this);
}

void UpdateManager::OnDestroy() {
    // Disconnected first, so that Updater::Current cannot hand out a manager that is being torn
    // down.
    installed_.Disconnect();
    PersistentSingleton<UpdateManager>::OnDestroy();
}

fs::path UpdateManager::IndexFile() {
    return ResManager::DownloadDir() / std::string(INDEX_FILE_NAME);
}

void UpdateManager::Init(int versionCode, bool enable) {
    isEnable = enable;
    localPatchIndex = PatchIndex();
    if (!enable) return;
    // VersionCode is set before ReadLocalIndex, which passes it on. The index gets the version
    // too, so a missing or unreadable file counts as current and wipes nothing. With version 12,
    // an index of version 11 clears the folder and leaves an empty index of version 12.
    VersionCode = versionCode;
    localPatchIndex.Version = versionCode;
    ReadLocalIndex();
    if (localPatchIndex.Version != versionCode) {
        Log::Info("[UpdateManager] 补丁属于版本 {}，当前版本 {}，清除已下载文件", localPatchIndex.Version,
                  versionCode);
        WipeDownloads();
        localPatchIndex = PatchIndex();
        localPatchIndex.Version = versionCode;
    }
}

void UpdateManager::ReadLocalIndex() {
    std::error_code ec;
    if (!fs::is_regular_file(IndexFile(), ec)) return;
    try {
        // Bad JSON gives a discarded value, while errors thrown by reading or decrypting end in
        // the catch below. Either way localPatchIndex keeps what Init put in it.
        const Json parsed =
            Json::parse(DESUtil::DefaultDecrypt(FileIO::ReadText(IndexFile())), nullptr, false);
        if (!parsed.is_object()) {
            Log::Error("[UpdateManager] 本地补丁索引无法解析，按空索引处理");
            return;
        }
        localPatchIndex = PatchIndex::FromJson(parsed, VersionCode, ResManager::DownloadDir());
    } catch (const std::exception& e) {
        Log::Error("[UpdateManager] 本地补丁索引无法读取，按空索引处理: {}", e.what());
    }
}

// Empties the folder but keeps the folder itself; the index file lies in it and goes too. An entry
// that cannot be deleted is logged and the rest are still tried. Rescan comes last so that
// ResManager reads the folder as it now is.
void UpdateManager::WipeDownloads() {
    std::error_code ec;
    const fs::path folder = ResManager::DownloadDir();
    if (fs::is_directory(folder, ec))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            std::error_code removeError;
            fs::remove_all(entry.path(), removeError);
            if (removeError)
                Log::Error("[UpdateManager] 无法删除 {}: {}", entry.path().string(), removeError.message());
        }
    Rescan();
}

void UpdateManager::Rescan() {
    if (ResManager* resources = ResManager::Get()) resources->ReadDownloadDir();
}

// Counterpart of ReadLocalIndex: JSON text, then encryption. A failure is only logged, so the
// index in memory can be ahead of the file until a later save succeeds.
void UpdateManager::SaveIndex() {
    try {
        fs::create_directories(ResManager::DownloadDir());
        FileIO::WriteAll(IndexFile(), DESUtil::DefaultEncrypt(localPatchIndex.ToJson().dump()));
    } catch (const std::exception& e) {
        Log::Error("[UpdateManager] 无法保存补丁索引: {}", e.what());
    }
}

void UpdateManager::CheckUpdate(std::string url, Json customData, IUpdateListener* listener,
                                std::weak_ptr<char> listenerAlive) {
    if (!isEnable) return;
    CheckUpdateUrl = std::move(url);
    CustomData = customData.is_object() ? std::move(customData) : Json::object();
    Listener = listener;
    // The default token is empty and reads as expired, so a listener given without one is not
    // guarded. With a live token, Notify goes quiet once its owner is gone.
    guardListener_ = !listenerAlive.expired();
    listenerAlive_ = std::move(listenerAlive);
    // Cleared before the sequence starts, so a second call returns at the top until Init switches
    // updating on again.
    isEnable = false;
    StartSequence(RunCheck());
}

void UpdateManager::CheckUpdate(const std::string& url, const JObject& customData,
                                IUpdateListener* listener) {
    CheckUpdate(url, Json::parse(customData.ToString(), nullptr, false), listener);
}

void UpdateManager::Fail(const std::string& error) {
    Log::Error("[UpdateManager] 检查更新失败: {}", error);
    Notify([&](IUpdateListener& l) { l.OnError(error); });
}

Sequence UpdateManager::RunCheck() {
    Json body = {{"version", VersionCode}, {"patchVersion", localPatchIndex.PatchVersion}};
    // Custom entries are written last, so one named "version" or "patchVersion" replaces the value
    // set above.
    for (const auto& [key, value] : CustomData.items())
        body[key] = value;
    if (!IsWebAddress(CheckUpdateUrl)) {
        Fail("the update address is not an http or https address");
        co_return;
    }
    WWWForm form;
    form.AddField("P", body.dump());
    std::shared_ptr<WebRequest> request = WebRequest::Post(CheckUpdateUrl, form);
    request->SetProtocols("http,https");
    request->SetMaxBytes(kMaxReplyBytes);
    request->Send();
    // A named awaiter: GCC 12 destroys the temporaries of a co_await expression twice.
    WaitAwaiter transferDone = WaitUntil([request] { return request->Poll(); });
    co_await transferDone;
    if (!request->Error().empty()) {
        Fail(request->Error());
        co_return;
    }
    const Json reply = Json::parse(request->Bytes(), nullptr, false);
    if (!reply.is_object()) {
        Fail(std::string(kFormatError));
        co_return;
    }
    // The server's own error is looked for first, so its text reaches the listener instead of the
    // format error that a reply without "P" would give.
    if (auto e = reply.find("E"); e != reply.end() && e->is_string()) {
        Fail(e->get<std::string>());
        co_return;
    }
    auto p = reply.find("P");
    if (p == reply.end() || !p->is_object()) {
        Fail(std::string(kFormatError));
        co_return;
    }
    auto type = p->find("Type");
    const int kind = type != p->end() && type->is_number_integer() ? type->get<int>() : -1;
    const fs::path folder = ResManager::DownloadDir();
    switch (kind) {
    case static_cast<int>(UpdateType::Patch):
        _updateType = UpdateType::Patch;
        newPatchIndex = PatchIndex::FromJson(*p, VersionCode, folder);
        Notify([&](IUpdateListener& l) {
            l.OnFindPatchUpdate(newPatchIndex.PatchInfo, newPatchIndex.TotalPatchSize());
        });
        break;
    case static_cast<int>(UpdateType::MainPak): {
        _updateType = UpdateType::MainPak;
        // Starts from a fresh index, so a field absent from this reply cannot keep its value from
        // an earlier check.
        mainPakIndex = MainPakIndex();
        if (auto v = p->find("Version"); v != p->end() && v->is_number_integer())
            mainPakIndex.Version = v->get<int>();
        if (auto u = p->find("URL"); u != p->end() && u->is_string())
            mainPakIndex.URL = u->get<std::string>();
        if (auto i = p->find("Info"); i != p->end() && i->is_string())
            mainPakIndex.Info = i->get<std::string>();
        hasMainPakIndex = true;
        Notify([&](IUpdateListener& l) { l.OnFindMainUpdate(mainPakIndex.Info); });
        break;
    }
    case static_cast<int>(UpdateType::NoUpdate): {
        _updateType = UpdateType::NoUpdate;
        newPatchIndex = PatchIndex::FromJson(*p, VersionCode, folder);
        Notify([](IUpdateListener& l) { l.OnVerifyStart(); });
        // Even with nothing new to fetch, the files on disk are checked against the index in the
        // reply, and only a pass leads to OnPassUpdate.
        if (newPatchIndex.VerifyPatches(folder)) {
            Notify([](IUpdateListener& l) { l.OnVerifySuccess(); });
            Notify([](IUpdateListener& l) { l.OnPassUpdate(); });
        } else {
            Notify([](IUpdateListener& l) { l.OnVerifyFail(); });
        }
        break;
    }
    default:
        Log::Warning("[UpdateManager] 未知的更新类型 {}", kind);
        break;
    }
}

void UpdateManager::GoToMainUpdate() {
    if (!hasMainPakIndex || mainPakIndex.URL.empty()) return;
    const std::string& url = mainPakIndex.URL;
    // Only web addresses: the address comes from the network.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Error("[UpdateManager] 主包地址不是网页地址，未打开");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("[UpdateManager] 无法打开主包地址: {}", SDL_GetError());
}

void UpdateManager::GotoPatchUpdate() {
    if (_updateType != UpdateType::Patch) {
        Log::Warning("[UpdateManager] 没有可安装的补丁");
        return;
    }
    StartSequence(RunDownload(PatchIndex::FilterUpdatePatch(localPatchIndex, newPatchIndex)));
}

// Handles the patches one after another and stops at the first failed download or save, after
// telling the listener. The index is saved after each patch, so those finished before a stop stay
// recorded.
Sequence UpdateManager::RunDownload(std::vector<std::pair<std::string, Patch>> patches) {
    const fs::path folder = ResManager::DownloadDir();
    const int total = static_cast<int>(patches.size());
    for (int i = 0; i < total; ++i) {
        const std::string name = patches[i].first;
        const Patch patch = patches[i].second;
        if (patch.NeedDelete()) {
            std::error_code ec;
            fs::remove(folder / name, ec);
            localPatchIndex.Patches[name] = patch;
            SaveIndex();
            continue;
        }
        std::string url;
        try {
            // The base address is itself a format string, with the name as argument 0 and the
            // version as argument 1: "{1}/{0}" with "a.pak" and 3 gives "3/a.pak". It is known
            // only at run time, so a malformed one throws here.
            url = fmt::format(fmt::runtime(newPatchIndex.PatchBaseURL), name, patch.Version);
        } catch (const std::exception& e) {
            Log::Error("[UpdateManager] 补丁地址格式错误: {}", e.what());
            Notify([](IUpdateListener& l) { l.OnPatchDownloadFail("bad patch address"); });
            co_return;
        }
        if (!IsWebAddress(url)) {
            Log::Error("[UpdateManager] 补丁地址不是网页地址，未下载: {}", name);
            Notify([](IUpdateListener& l) { l.OnPatchDownloadFail("bad patch address"); });
            co_return;
        }
        std::shared_ptr<WebRequest> request;
        bool verified = false;
        // Only an MD5 mismatch leads to another attempt. With kDownloadTries at 2, a first
        // mismatch fetches the file again and a second ends the sequence; a transfer error returns
        // at once from inside the loop.
        for (int attempt = 1; attempt <= kDownloadTries && !verified; ++attempt) {
            request = WebRequest::Get(url);
            request->SetProtocols("http,https");
            request->SetMaxBytes(kMaxPatchBytes);
            request->Send();
            WaitAwaiter downloaded = WaitUntil([this, request, name, i, total] {
                // Polled before reporting, so the listener also gets the progress after the final
                // poll. Patches are counted from 1: the second of five reports 2 and 5.
                const bool done = request->Poll();
                Notify([&](IUpdateListener& l) {
                    l.OnPatchDownloadProgress(name, request->Progress(), i + 1, total);
                });
                return done;
            });
            co_await downloaded;
            if (!request->Error().empty()) {
                Log::Error("[UpdateManager] 补丁下载失败 {}: {}", name, request->Error());
                const std::string error = request->Error();
                Notify([&](IUpdateListener& l) { l.OnPatchDownloadFail(error); });
                co_return;
            }
            // A file that is not the one the index lists is never installed.
            verified = MD5Util::EqualIgnoreCase(MD5Util::GetMD5(request->Bytes()), patch.MD5);
            if (!verified)
                Log::Error("[UpdateManager] 补丁 {} 的 MD5 与索引不符，已丢弃 (第 {} 次)", name, attempt);
        }
        if (!verified) {
            Notify([](IUpdateListener& l) { l.OnPatchDownloadFail("patch MD5 mismatch"); });
            co_return;
        }
        const fs::path part = UserData::Folder() / "Update.part";
        try {
            // Written beside the folder first, so a file in it is never half written.
            fs::create_directories(folder);
            FileIO::WriteAll(part, request->Bytes());
            // The rename gives the finished file its final name and replaces an older copy. If it
            // or the write throws, the partial file is removed and the local index keeps its
            // previous entry.
            fs::rename(part, folder / name);
        } catch (const std::exception& e) {
            std::error_code ec;
            fs::remove(part, ec);
            Log::Error("[UpdateManager] 无法保存补丁 {}: {}", name, e.what());
            Notify([&](IUpdateListener& l) { l.OnPatchDownloadFail(e.what()); });
            co_return;
        }
        localPatchIndex.Patches[name] = patch;
        SaveIndex();
    }
    // Only a complete installation carries the new patch version, so the next check asks for the rest.
    localPatchIndex.PatchVersion = newPatchIndex.PatchVersion;
    localPatchIndex.PatchBaseURL = newPatchIndex.PatchBaseURL;
    SaveIndex();
    // ResManager reads the folder again before the listener hears of the finish, so that the new
    // files are known by then.
    Rescan();
    Notify([](IUpdateListener& l) { l.OnPatchDownloadFinish(); });
    // Awaited directly because CheckUpdate returns early once isEnable is false. The request now
    // carries the new PatchVersion.
    co_await RunCheck();
}

} // namespace cw
