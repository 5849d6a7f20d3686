/*
 * Runs the settings popup: Awake wires the buttons and draws the switches, and Start fits the
 * optional buttons to the configuration and listens for its changes. A switch press is applied
 * first, then ShowSwitches reads the setting back, so the buttons show what is stored rather than
 * what was pressed. OnDestroy takes the configuration listener off again.
 */
#include "meta/SettingPopup.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/StatEvent.hpp"
#include "meta/BackgroundMusic.hpp"
#include "progress/Configure.hpp"
#include "progress/FeatureHooks.hpp"
#include "startup/SceneTransition.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SettingPopup);

namespace {

// A button that is not bound is skipped, so a layout may leave some out.
void Listen(const Handle<Button>& button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

void Shown(const Handle<Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// The switches as the store has them; a player who never chose hears both.
void Apply(bool music, bool on) {
    // `music` picks the switch and `on` is its new value; the player takes the change when the
    // scene has one.
    if (BackgroundMusic* player = BackgroundMusic::Ins()) {
        music ? player->SetMusicState(on) : player->SetAudioListenerState(on);
        return;
    }
    // A scene without a music player still keeps the switch.
    BackgroundMusic::StoreSwitch(music, on);
}

} // namespace

void SettingPopup::Bind(FieldBinder& b, SettingPopup& p) {
    b.Ref("musicOn", p.musicOn);
    b.Ref("musicOff", p.musicOff);
    b.Ref("soundOn", p.soundOn);
    b.Ref("soundOff", p.soundOff);
    b.Ref("cdkPopup", p.cdkPopup);
    b.Ref("languagePopup", p.languagePopup);
    b.Ref("aboutPopup", p.aboutPopup);
    b.Ref("adComingPopup", p.adComingPopup);
    b.Ref("supportBtn", p.supportBtn);
    b.Ref("cdkBtn", p.cdkBtn);
    b.Ref("feedbackBtn", p.feedbackBtn);
    b.Ref("languageBtn", p.languageBtn);
    b.Ref("aboutBtn", p.aboutBtn);
    b.Ref("toMap", p.toMap);
    b.Ref("mapBtn", p.mapBtn);
    b.Ref("closeButton", p.closeButton);
}

void SettingPopup::Awake() {
    // Each listener holds its own copy of this handle and tests it before use, since a press may
    // come after the popup is gone.
    Handle<SettingPopup> self(this);
    // The "on" button shows while the switch is on; pressing it switches off.
    Listen(musicOn, [self] {
        if (self) self->MusicBtnClick(false);
    });
    Listen(musicOff, [self] {
        if (self) self->MusicBtnClick(true);
    });
    Listen(soundOn, [self] {
        if (self) self->SoundBtnClick(false);
    });
    Listen(soundOff, [self] {
        if (self) self->SoundBtnClick(true);
    });
    // Builds a press handler from a pointer to the opener's member. The opener is read at the
    // press, not here, so a handle that is empty then does nothing beyond the button click.
    const auto open = [self](Handle<PopupOpener> SettingPopup::*opener) {
        return [self, opener] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            PopupOpener* o = ((*self).*opener).Get();
            // An opener that still holds its popup is left alone, so a second press does not open
            // another.
            if (o && !o->insPopup) o->OpenPopup(true, false);
        };
    };
    Listen(languageBtn, open(&SettingPopup::languagePopup));
    Listen(aboutBtn, open(&SettingPopup::aboutPopup));
    Listen(supportBtn, open(&SettingPopup::adComingPopup));
    // cdkBtn and feedbackBtn are bound as whole objects because ApplyConfiguration shows and hides
    // them, so their Button is looked up here.
    if (cdkBtn)
        if (Button* b = cdkBtn->GetComponent<Button>()) b->onClick.AddListener(open(&SettingPopup::cdkPopup));
    if (feedbackBtn)
        if (Button* b = feedbackBtn->GetComponent<Button>())
            b->onClick.AddListener([self] {
                if (self) self->FeedbackClick();
            });
    Listen(mapBtn, [self] {
        if (self) self->BackToMap();
    });
    Listen(closeButton, [self] {
        if (self) self->Close();
    });
    ShowSwitches();
}

void SettingPopup::Start() {
    ApplyConfiguration();
    if (Client* client = Client::Ins(); client && client->Config) {
        // Remembers which client the listener was added to, so OnDestroy removes it there even if
        // Client::Ins() has changed. Without a client or configuration at Start, nothing is
        // registered.
        configClient_ = client;
        configListener_ = client->Config->OnChange.AddListener([self = Handle<SettingPopup>(this)] {
            if (self) self->ApplyConfiguration();
        });
    }
}

void SettingPopup::OnDestroy() {
    // A configListener_ of 0 means none was added.
    if (Client* client = configClient_.Get(); client && client->Config && configListener_)
        client->Config->OnChange.RemoveListener(configListener_);
    configListener_ = 0;
}

void SettingPopup::ShowSwitches() {
    const bool music = BackgroundMusic::MusicOn();
    const bool sound = BackgroundMusic::SoundOn();
    // Each pair shows exactly one button: with music on, musicOn is visible and musicOff hidden.
    Shown(musicOn, music);
    Shown(musicOff, !music);
    Shown(soundOn, sound);
    Shown(soundOff, !sound);
}

void SettingPopup::ApplyConfiguration() {
    const ClientConfig* config = Client::Ins() ? Client::Ins()->Config.get() : nullptr;
    // The redeem button also needs a bound popup to open. Without a configuration both buttons
    // stay hidden.
    if (cdkBtn) cdkBtn->SetActive(config && config->SupportCDKey && cdkPopup);
    if (feedbackBtn) feedbackBtn->SetActive(config && config->SupportFeedback);
}

void SettingPopup::MusicBtnClick(bool isOn) {
    FeatureHooks::ButtonClick();
    // Must come before ShowSwitches, which would otherwise draw the old setting.
    Apply(true, isOn);
    ShowSwitches();
    JObject param;
    param["开启"] = isOn;
    StatEvent::设置_背景音乐.Trigger(param);
}

void SettingPopup::SoundBtnClick(bool isOn) {
    FeatureHooks::ButtonClick();
    // False picks the sound switch; the steps are those of MusicBtnClick.
    Apply(false, isOn);
    ShowSwitches();
    JObject param;
    param["开启"] = isOn;
    StatEvent::设置_游戏音效.Trigger(param);
}

void SettingPopup::FeedbackClick() {
    FeatureHooks::ButtonClick();
    if (FeatureHooks::CanOpenFeedback()) {
        FeatureHooks::OpenFeedback();
        FeatureHooks::Track("用户反馈");
        return;
    }
    CommonTip::Show(LocalizedUtil::t("Setting_Feedback_Unavailable"));
}

void SettingPopup::Close() {
    FeatureHooks::ButtonClick();
    // A popup already closing is left alone, so repeated presses raise Closed once. Without a
    // Popup on this object nothing is raised.
    if (Popup* popup = GetComponent<Popup>(); popup && !popup->Closing()) {
        popup->Close();
        Closed.Invoke();
    }
}

void SettingPopup::BackToMap() {
    FeatureHooks::ButtonClick();
    // Cleared before the transition starts, so the next scene already finds it at 0.
    if (Configure* c = Configure::instance()) c->autoPopup = 0;
    if (toMap) toMap->PerformTransition();
}

} // namespace cw
