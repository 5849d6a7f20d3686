/*
 * Plays a configured change of scale, position or alpha on its own object. ResetToBeginning and
 * PlayForward share one tween reference and kill the running tween first, so two plays never write
 * the property at once. Both the reset and each tween step write through Apply.
 */
#include "ui/UITweener.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace cw {

CW_REGISTER_COMPONENT(UITweener);

void UITweener::Bind(FieldBinder& b, UITweener& t) {
    BindEnum(b, "property", t.property,
             {{"Scale", Property::Scale}, {"Position", Property::Position}, {"Alpha", Property::Alpha}});
    b.Field("from", t.from);
    b.Field("to", t.to);
    b.Field("duration", t.duration);
    b.Field("delay", t.delay);
    b.Field("ease", t.ease);
    b.Field("ignoreTimeScale", t.ignoreTimeScale);
}

void UITweener::Apply(Vector3 value) {
    switch (property) {
    case Property::Scale:
        gameObject()->SetLocalScale(value);
        break;
    case Property::Position:
        gameObject()->SetLocalPosition(value);
        break;
    case Property::Alpha:
        // Alpha takes x alone, and an object without a canvas group is left as it is.
        if (auto* group = GetComponent<CanvasGroup>()) group->alpha = value.x;
        break;
    }
}

void UITweener::ResetToBeginning() {
    tween_.Kill();
    Apply(from);
}

void UITweener::PlayForward() {
    tween_.Kill();
    Handle<UITweener> self(this);
    // The run starts at `from`, whatever value the property holds now.
    const Vector3 start = from;
    tween_ = Tweens::Value(start, to, duration,
                           [self](Vector3 v) {
                               // The handle turns empty once the component is gone, so a late step
                               // writes nothing.
                               if (self) self->Apply(v);
                           })
                 .SetTarget(gameObject())
                 .SetDelay(delay)
                 .SetEase(ease)
                 .SetUpdate(ignoreTimeScale);
}

} // namespace cw
