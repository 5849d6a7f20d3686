/*
 * Passes a click to the LanguagePopup above it in the object tree, which makes the choice and
 * answers through SetTick on its items.
 */
#include "meta/LangItem.hpp"

#include "meta/LanguagePopup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(LangItem);

void LangItem::Bind(FieldBinder& b, LangItem& l) {
    b.Ref("tick", l.tick);
    b.Field("lang", l.lang);
}

void LangItem::Awake() {
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener([self = Handle<LangItem>(this)] {
            if (!self) return;
            if (LanguagePopup* popup = self->gameObject()->GetComponentInParent<LanguagePopup>())
                popup->LangClick(self->lang);
        });
}

void LangItem::SetTick(bool shown) {
    if (!tick) return;
    const bool was = tick->ActiveSelf();
    tick->SetActive(shown);
    // The tick shrinks from 1.5 to full size only when it goes from hidden to shown, so refreshing
    // all items does not replay it on one already ticked.
    if (!shown || was) return;
    tick->SetLocalScale({kTickFrom, kTickFrom, 1});
    Tweens::Scale(tick.Get(), 1.0f, kTickTime).SetUpdate(true);
}

} // namespace cw
