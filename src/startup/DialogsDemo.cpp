/*
 * Drives a scene that shows the message popup, the tip and the busy overlay, and switches the
 * language of its texts in place. Awake makes sure a language is loaded and wires the buttons;
 * Start then refreshes the texts and may begin the tour. Changing language unloads the dictionary,
 * applies the new language and ends in Refresh, which also marks the current language's button.
 * fontRule_ keeps the font replacement of the present language alive.
 */
#include "startup/DialogsDemo.hpp"

#include "startup/ModMenu.hpp"
#include "ui/CommonPopup.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"
#include "ui/TextLocalizedHelper.hpp"
#include "ui/Timer.hpp"
#include "ui/WaitTip.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace cw {

CW_REGISTER_COMPONENT(DialogsDemo);

void DialogsDemo::Bind(FieldBinder& b, DialogsDemo& d) {
    b.Ref("root", d.root);
    b.Ref("popupButton", d.popupButton);
    b.Ref("tipButton", d.tipButton);
    b.Ref("busyButton", d.busyButton);
    b.Ref("zhButton", d.zhButton);
    b.Ref("zhtButton", d.zhtButton);
    b.Ref("enButton", d.enButton);
    b.Field("chosenSprite", d.chosenSprite);
    b.Field("otherSprite", d.otherSprite);
    b.Field("busySeconds", d.busySeconds);
    b.Field("tour", d.tour);
}

void DialogsDemo::Awake() {
    // Started on its own (no start-up menu chose a language yet): the player's choice or the device's,
    // before the scene's texts look theirs up.
    if (LocalizedDict::Ins().Dict.empty()) fontRule_ = ModMenu::ApplyLanguage(ModMenu::ChooseLanguage());
    Handle<DialogsDemo> self(this);
    // Ties a button to a member function. Buttons missing from the layout are passed over, and the
    // handle is tested at click time in case the component is gone.
    const auto on = [self](const Handle<Button>& button, void (DialogsDemo::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    on(popupButton, &DialogsDemo::ShowPopup);
    on(tipButton, &DialogsDemo::ShowTip);
    on(busyButton, &DialogsDemo::ShowBusy);
    const auto language = [self](const Handle<Button>& button, LanguageEnum lang) {
        if (button)
            button->onClick.AddListener([self, lang] {
                if (self) self->SwitchLanguage(lang);
            });
    };
    language(zhButton, LanguageEnum::zh);
    language(zhtButton, LanguageEnum::zht);
    language(enButton, LanguageEnum::en);
}

void DialogsDemo::Start() {
    Refresh();
    if (tour) StartSequence(Tour());
}

// Runs the dialogs by time alone: popup at 0.2 seconds, closed at 2.4, tip at 2.8, busy overlay at
// 5.0.
Sequence DialogsDemo::Tour() {
    // One dialog at a time, so each can be looked at on its own.
    co_await Wait(0.2);
    CommonPopup::Show(LocalizedUtil::t("DialogsDemo_Message"), nullptr);
    co_await Wait(2.2);
    // The popup may have been closed by hand during the wait, so each step from opener to Popup is
    // checked.
    if (PopupOpener* opener = CommonPopup::opener.Ask().value_or(nullptr))
        if (GameObject* popup = opener->insPopup.Get())
            if (Popup* p = popup->GetComponent<Popup>()) p->Close();
    co_await Wait(0.4);
    ShowTip();
    co_await Wait(2.2);
    ShowBusy();
}

// Confirming shows the tip, unlike in Tour, which passes no callback.
void DialogsDemo::ShowPopup() {
    CommonPopup::Show(LocalizedUtil::t("DialogsDemo_Message"),
                      [] { CommonTip::Show(LocalizedUtil::t("DialogsDemo_TipText")); });
}

void DialogsDemo::ShowTip() {
    CommonTip::Show(LocalizedUtil::t("DialogsDemo_TipText"));
}

void DialogsDemo::ShowBusy() {
    WaitTip::Show();
    Timer::Schedule(&WaitTip::Hide, busySeconds);
}

void DialogsDemo::SwitchLanguage(LanguageEnum lang) {
    // Picking the current language again would only reload the same tables.
    if (lang == Localization::Language()) return;
    LocalizedDict::Ins().UnLoad();
    // Assigning the new connection drops the font rule of the language before.
    fontRule_ = ModMenu::ApplyLanguage(lang);
    // Comes last, as the texts look their keys up in the tables just loaded.
    Refresh();
}

void DialogsDemo::Refresh() {
    if (root)
        for (TextLocalizedHelper* helper : root->GetComponentsInChildren<TextLocalizedHelper>(true))
            helper->Apply();
    const LanguageEnum current = Localization::Language();
    // Holds pointers to the handles, so the loop reads the members themselves without copying
    // them.
    const std::pair<const Handle<Button>*, LanguageEnum> buttons[] = {
        {&zhButton, LanguageEnum::zh}, {&zhtButton, LanguageEnum::zht}, {&enButton, LanguageEnum::en}};
    for (const auto& [button, lang] : buttons)
        if (*button)
            if (auto* image = (*button)->GetComponent<Image>())
                image->sprite = lang == current ? chosenSprite : otherSprite;
}

} // namespace cw
