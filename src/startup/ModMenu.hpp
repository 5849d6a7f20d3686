#pragma once

#include "startup/IUpdateListener.hpp"
#include "ui/Localization.hpp"
#include "ui/UIMod.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"

#include <cstdint>

namespace cw {

class FieldBinder;
class Text;

// The start-up screen's menu: it chooses the language, loads the string tables, starts the client
// and the updater and shows the version; it is also the dialog stack that the account, QR-code and
// house-ad dialogs are laid over, and the updater's listener. Lives for the whole run.
class ModMenu : public UIModT<ModMenu>, public IUpdateListener {
public:
    static constexpr std::string_view kLangKey = "lang";
    // Seconds after a passed update check before the next one is asked for.
    static constexpr int64_t kUpdateCheckInterval = 10800;

    Handle<GameObject> loading;
    int64_t passUpdateTime = 0; // when the last update check passed (Unix seconds)
    int hasPatch = 0;
    Handle<Text> versionLabel;
    Handle<GameObject> startBtn;
    Handle<GameObject> updateLabel;
    Handle<GameObject> goTitle; // shown only in simplified Chinese

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Asks the updater for a check unless one passed within the last three hours.
    void CheckUpdateIfNeed();
    // After an installed patch the game starts over.
    void RestartIfUpdate();

    void OnPassUpdate() override;
    void OnFindMainUpdate(const std::string& info) override;
    void OnFindPatchUpdate(const std::string& info, float size) override;
    void OnPatchDownloadProgress(const std::string& patchName, float currentProgress, int currentPatch,
                                 int totalPatch) override;
    void OnPatchDownloadFail(const std::string& error) override;
    void OnPatchDownloadFinish() override;
    void OnVerifyStart() override;
    void OnVerifyFail() override;
    void OnVerifySuccess() override;
    void OnError(const std::string& error) override;

    // The stored choice (any letter case), else the device's narrowed to zh, zht or en.
    static LanguageEnum ChooseLanguage();
    // Sets the language and loads the string tables; the language's font rule holds while the
    // returned connection is kept.
    [[nodiscard]] static ScopedConnection ApplyLanguage(LanguageEnum lang);
    // ApplyLanguage, then the title art shows in simplified Chinese only.
    void StartLanguage(LanguageEnum lang);

    static void Bind(FieldBinder& b, ModMenu& m);

private:
    ScopedConnection fontRule_;
    ScopedConnection dialogs_; // this stack answers UIMod::Dialogs()
};

} // namespace cw
