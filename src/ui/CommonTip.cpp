/*
 * Shows a toast through a single reused instance. Show creates the prefab under the scene's canvas
 * only when no instance exists; Play then brings it to the front, sets the text and restarts the
 * sequence. That sequence ends by deactivating the object, which the next Play activates again.
 */
#include "ui/CommonTip.hpp"

#include "ui/Popup.hpp"
#include "ui/UIFade.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(CommonTip);

void CommonTip::Bind(FieldBinder& b, CommonTip& t) {
    b.Ref("CanvasGroup", t.CanvasGroup);
    b.Ref("Content", t.Content);
}

void CommonTip::Show(std::string_view text) {
    if (!Ins()) {
        Canvas* canvas = PopupOpener::FindSceneCanvas();
        if (!canvas) {
            Log::Error("[CommonTip] no \"Canvas\" to show \"{}\" on", text);
            return;
        }
        GameObject* made = Templates::Instantiate(kPrefab, canvas->gameObject());
        if (made) {
            made->SetLocalScale({1, 1, 1});
            made->SetLocalPosition({0, 0, 0});
        }
        // Asks for the instance rather than testing `made`, which covers both a prefab that could
        // not be created and one without a CommonTip.
        if (!Ins()) {
            Log::Error("[CommonTip] \"{}\" holds no CommonTip", kPrefab);
            return;
        }
    }
    Ins()->Play(text);
}

void CommonTip::Play(std::string_view text) {
    GameObject* tip = gameObject();
    tip->SetAsLastSibling();
    tip->SetActive(true);
    if (Content) Content->text = std::string(text);
    if (CanvasGroup) CanvasGroup->alpha = 0;
    // Without this the earlier sequence would go on changing the same alpha and could deactivate
    // the tip while the new text is showing.
    StopSequence(se);
    se = StartSequence(Sequence_());
}

Sequence CommonTip::Sequence_() {
    // The three steps run one after another: 0.2 + 1.2 + 0.6 = 2 seconds.
    co_await UIFade::Group(CanvasGroup, 1, kFadeIn, false);
    co_await Wait(kHold);
    co_await UIFade::Group(CanvasGroup, 0, kFadeOut, false);
    gameObject()->SetActive(false);
}

} // namespace cw
