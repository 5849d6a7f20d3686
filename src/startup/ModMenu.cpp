/*
 * Runs the start-up screen: it picks and loads the language, creates the client, and follows an
 * update check to its end. Awake settles the language before Start brings up the client, whose
 * Init callback launches the first check. The menu passes itself to the updater as listener, so
 * results return through its On... methods. hasPatch carries the progress between them: 0 for no
 * patch, 1 for one found, 2 for one ready, which triggers a restart.
 */
#include "startup/ModMenu.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/NativeModule.hpp"
#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "startup/UpdateManager.hpp"
#include "startup/Updater.hpp"
#include "ui/LResources.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/Services.hpp"
#include "ui/TextFontReassign.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ModMenu);

void ModMenu::Bind(FieldBinder& b, ModMenu& m) {
    BindStack(b, m);
    b.Ref("loading", m.loading);
    b.Field("hasPatch", m.hasPatch);
    b.Ref("versionLabel", m.versionLabel);
    b.Ref("startBtn", m.startBtn);
    b.Ref("updateLabel", m.updateLabel);
    b.Ref("goTitle", m.goTitle);
}

void ModMenu::Awake() {
    UIModT<ModMenu>::Awake();
    // A second menu stops here, so it neither takes over the dialog stack nor loads the language
    // again.
    if (Ins() != this) return; // a copy: gone already
    dialogs_ = dialogStack.Connect([this]() -> UIMod* { return this; });
    // Before the start-up screen's own texts look their keys up.
    StartLanguage(ChooseLanguage());
}

void ModMenu::Start() {
    Client* client = Client::Create();
    UpdateManager::Get();
    // Updating is switched off in this build; the manager still reads nothing and answers checks.
    if (IUpdater* updater = Updater::Current()) updater->Init(client->Config->VersionCode, false);
    // A client that is already up (its modules added) is not started twice.
    if (client->modList.empty())
        client->Init([] {
            // The menu is looked up again when the callback runs, as it may have been replaced or
            // destroyed by then.
            if (ModMenu* menu = Ins()) menu->CheckUpdateIfNeed();
            Services::LoadServices();
        });
    if (versionLabel) versionLabel->text = "ver:" + client->Config->Version;
}

void ModMenu::OnApplicationPause(bool paused) {
    // Coming back to the game checks again, but not before a first check has passed and set
    // passUpdateTime.
    if (!paused && passUpdateTime != 0) CheckUpdateIfNeed();
}

// Does nothing until more than kUpdateCheckInterval has gone by since the last passed check. The
// time is stamped in OnPassUpdate, not here, so a check without that answer does not start a new
// interval.
void ModMenu::CheckUpdateIfNeed() {
    const int64_t now = TimeUtil::Timestamp();
    if (now - passUpdateTime <= kUpdateCheckInterval) return;
    IUpdater* updater = Updater::Current();
    Client* client = Client::Ins();
    if (!updater || !client) return;
    JObject customData;
    customData["appId"] = client->Config->StrataAppID;
    // Without a native module the two fields are sent as empty strings.
    customData["pkgType"] = client->Native ? client->Native->GetPkgType() : std::string();
    customData["udid"] = client->Native ? client->Native->GetDeviceID() : std::string();
    updater->CheckUpdate(client->Config->CheckUpdateURL, customData, this);
}

void ModMenu::RestartIfUpdate() {
    if (hasPatch != 2) return;
    // Cleared before the restart, so a later call does not restart the game a second time.
    hasPatch = 0;
    if (Client* client = Client::Ins()) client->RestartGame();
}

// The updater has nothing left to do. After a found patch hasPatch goes from 1 to 2 and the game
// restarts; with hasPatch at 0 it stays 0 and the player simply goes on.
void ModMenu::OnPassUpdate() {
    passUpdateTime = TimeUtil::Timestamp();
    if (hasPatch == 1) hasPatch = 2;
    RestartIfUpdate();
}

void ModMenu::OnFindMainUpdate(const std::string& /*info*/) {
    if (IUpdater* updater = Updater::Current()) updater->GoToMainUpdate();
}

void ModMenu::OnFindPatchUpdate(const std::string& info, float size) {
    Log::Info("Find patch: {}, {}", info, size);
    hasPatch = 1;
    if (IUpdater* updater = Updater::Current()) updater->GotoPatchUpdate();
    // Start gives way to the update label while the patch loads; OnPatchDownloadFinish swaps them
    // back.
    if (startBtn) startBtn->SetActive(false);
    if (updateLabel) updateLabel->SetActive(true);
}

void ModMenu::OnPatchDownloadProgress(const std::string& /*patchName*/, float /*currentProgress*/,
                                      int /*currentPatch*/, int /*totalPatch*/) {
    Log::Info("Updating...");
}

void ModMenu::OnPatchDownloadFinish() {
    Log::Info("Update Finished");
    if (startBtn) startBtn->SetActive(true);
    if (updateLabel) updateLabel->SetActive(false);
}

void ModMenu::OnPatchDownloadFail(const std::string& /*error*/) {}
void ModMenu::OnVerifyStart() {}
void ModMenu::OnVerifyFail() {}
void ModMenu::OnVerifySuccess() {}

void ModMenu::OnError(const std::string& error) {
    Log::Error("热更新出错: {}", error);
}

// The stored choice wins. If there is none, or it cannot be parsed, the device decides, but only
// between the two Chinese variants: a French device gets English.
LanguageEnum ModMenu::ChooseLanguage() {
    LanguageEnum lang = LanguageEnum::unkonwn;
    if (std::optional<std::string> stored = SafePrefs::FindString("ModMenu", kLangKey))
        lang = ParseLanguage(*stored, true).value_or(LanguageEnum::unkonwn);
    if (lang != LanguageEnum::unkonwn) return lang;
    const LanguageEnum system = Localization::SystemLang();
    return system == LanguageEnum::zh || system == LanguageEnum::zht ? system : LanguageEnum::en;
}

void ModMenu::StartLanguage(LanguageEnum lang) {
    fontRule_ = ApplyLanguage(lang);
    // The title object belongs to simplified Chinese alone; traditional Chinese hides it too.
    if (goTitle) goTitle->SetActive(lang == LanguageEnum::zh);
}

// The caller must keep the returned connection, since the font rule ends with it. Languages other
// than traditional Chinese return an empty one, and storing that removes a rule left from before.
ScopedConnection ModMenu::ApplyLanguage(LanguageEnum lang) {
    // A game started over (a new language, a patch) reads the tables anew, not on top of the old ones.
    LocalizedDict::Ins().UnLoad();
    Localization::Init(lang);
    LString::Load_PellowText();
    LString::Load_UIPrefabText();
    LString::Load_ClientScriptText();
    if (lang != LanguageEnum::zht) return {};
    // The display font has no traditional glyphs: its texts take the engine's own face instead.
    return TextFontReassign::onFontReq.Connect([](std::string_view fontPath) -> std::optional<FontAsset> {
        if (fontPath.find("MontserratAlternates") != std::string_view::npos) return FontAsset::BuiltIn();
        // Other fonts load as usual, because this handler answers for every font path it is asked
        // about.
        return LResources::LoadFont(fontPath);
    });
}

void ModMenu::OnDestroy() {
    // A duplicate menu being destroyed must not empty the dictionary that the live one uses. The
    // test runs before the base OnDestroy, while Ins() can still be compared.
    if (Ins() == this) LocalizedDict::Ins().UnLoad();
    dialogs_.Disconnect();
    UIModT<ModMenu>::OnDestroy();
}

} // namespace cw
