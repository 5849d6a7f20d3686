/*
 * Opens popup templates under the scene's canvas and takes them through to their destruction.
 * PopupOpener creates the object and calls Popup::Open, which adds a background on request.
 * Popup::Close starts the closing animation and the fade-out, then schedules the destruction of
 * popup and background.
 */
#include "ui/Popup.hpp"

#include "ui/BackKey.hpp"
#include "ui/HudBackdrop.hpp"
#include "ui/UIFade.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Popup);
CW_REGISTER_COMPONENT(PopupOpener);

void Popup::Bind(FieldBinder& b, Popup& p) {
    b.Field("backgroundColor", p.backgroundColor);
    b.Ref("backButton", p.backButton);
    b.Field("ignoreBack", p.ignoreBack);
}

void Popup::Awake() {
    auto* key = gameObject()->AddComponent<BackKey>();
    key->layer = BackKey::Layer::Window;
    Handle<Popup> self(this);
    key->onBack = [self] {
        if (self) self->OnBack();
    };
}

void Popup::OnBack() {
    if (ignoreBack || closing_) return;
    // A back button that cannot be pressed now (hidden, not interactable) keeps the popup open.
    if (Button* button = backButton.Get()) {
        button->Press();
        return;
    }
    Close();
}

void Popup::Open(bool isAddBg) {
    _addBg = isAddBg;
    if (isAddBg) AddBackground();
}

void Popup::AddBackground() {
    Canvas* canvas = PopupOpener::FindSceneCanvas();
    // Without a scene canvas the background goes under the popup's own parent.
    GameObject* parent = canvas ? canvas->gameObject() : gameObject()->Parent();
    GameObject* bg = GameObject::Create("PopupBackground", parent);
    auto* rect = bg->AddComponent<RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {2000, 3000};
    bg->SetLocalScale({1, 1, 1});
    auto* image = bg->AddComponent<Image>();
    Color clear = backgroundColor;
    // Starts fully transparent, the state from which the fade-in below begins.
    clear.a = 0;
    image->color = clear;
    image->coversWindow = true;
    // Directly behind the popup, whatever else the canvas holds.
    if (bg->Parent() == gameObject()->Parent()) bg->SetSiblingIndex(gameObject()->GetSiblingIndex());
    m_background = bg;
    StartSequence(UIFade::ImageAlpha(Handle<Image>(image), backgroundColor, 0, 1, kFadeIn, false));
}

void Popup::Close() {
    // _addBg does not tell whether the HUD backdrop was shown for this popup, so it is hidden
    // whenever the popup has no background of its own.
    if (!_addBg) HudBackdrop::Show(false);
    Animator* animator = GetComponent<Animator>();
    // The animator may sit on the popup itself or on its first child.
    if (!animator && gameObject()->ChildCount() > 0)
        animator = gameObject()->GetChild(0)->GetComponent<Animator>();
    if (animator && animator->IsInState("Open")) animator->SetTrigger("Close");
    // Everything below runs once; a repeated Close would otherwise restart the fade-out and
    // schedule the destruction again.
    if (closing_) return;
    closing_ = true;
    // A closing popup is no longer the window the back key is meant for.
    if (BackKey* key = GetComponent<BackKey>()) key->SetEnabled(false);
    World& world = gameObject()->GetWorld();
    if (_addBg && m_background) {
        Image* image = m_background->GetComponent<Image>();
        // The share of the fade already visible: an image alpha of 0.3 against a background alpha
        // of 0.6 gives 0.5, so closing during the fade-in continues from half. A zero background
        // alpha must not be divided by.
        const float shown = image && backgroundColor.a > 0 ? image->color.a / backgroundColor.a : 0;
        // The fade-in has to stop first, or both sequences would write the image's alpha.
        StopAllSequences();
        StartSequence(UIFade::ImageAlpha(Handle<Image>(image), backgroundColor, shown, 0, kFadeOut, false));
    }
    // The background is no child of the popup and needs its own destruction. The delay of 0.5
    // outlasts the fade-out of 0.2.
    if (m_background) world.Destroy(m_background.Get(), kCloseDelay);
    world.Destroy(gameObject(), kCloseDelay);
}

void PopupOpener::Bind(FieldBinder& b, PopupOpener& o) {
    b.Field("popupPrefab", o.popupPrefab);
}

Canvas* PopupOpener::FindSceneCanvas() {
    App* app = App::Current();
    GameObject* object = app ? app->GetWorld().Find("Canvas") : nullptr;
    return object ? object->GetComponent<Canvas>() : nullptr;
}

void PopupOpener::Awake() {
    m_canvas = FindSceneCanvas();
}

GameObject* PopupOpener::OpenPopup(bool isAddBg, bool addWinBg) {
    if (!isAddBg && addWinBg) HudBackdrop::Show(true);
    // Looked up again, as the canvas may have been missing in Awake or have gone since.
    if (!m_canvas) m_canvas = FindSceneCanvas();
    if (!m_canvas) {
        Log::Error("[PopupOpener] no \"Canvas\" to open {} on", popupPrefab);
        return nullptr;
    }
    GameObject* popup = Templates::Instantiate(popupPrefab, m_canvas->gameObject());
    if (!popup) return nullptr;
    insPopup = popup;
    popup->SetActive(true);
    // Placed only now because the backdrop needs the popup's object to go behind.
    if (!isAddBg && addWinBg) HudBackdrop::PlaceBehind(popup);
    Popup* component = popup->GetComponent<Popup>();
    // The object is still returned and stays active, but Open is not called, so it gets no
    // background.
    if (!component) {
        Log::Error("[PopupOpener] {} has no Popup", popupPrefab);
        return popup;
    }
    component->Open(isAddBg);
    return popup;
}

} // namespace cw
