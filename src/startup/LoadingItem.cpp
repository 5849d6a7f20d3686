/*
 * Fills two parts of the loading screen: a text line that hides itself when it has nothing to say,
 * and a picture tip drawn at random from an atlas.
 */
#include "startup/LoadingItem.hpp"

#include "ui/Atlas.hpp"
#include "ui/LResources.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(LoadingItem);
CW_REGISTER_COMPONENT(LoadingTipsRandom);

void LoadingItem::Bind(FieldBinder& b, LoadingItem& i) {
    b.Ref("text", i.text);
}

// No value hides the object; an empty string still counts as a value and shows an empty line.
void LoadingItem::SetText(std::optional<std::string_view> value) {
    gameObject()->SetActive(value.has_value());
    if (value && text) text->text = std::string(*value);
}

void LoadingTipsRandom::Bind(FieldBinder& b, LoadingTipsRandom& t) {
    b.Field("TipsCount", t.TipsCount);
    b.Ref("image", t.image);
}

void LoadingTipsRandom::Awake() {
    // Falls back to the Image on the same object when none is bound.
    Image* target = image ? image.Get() : GetComponent<Image>();
    if (!target) return;
    // A TipsCount of 4 asks for Range(1, 5); 0 or less is raised to 1 and asks for Range(1, 2).
    const int tip = Random::Range(1, std::max(TipsCount, 1) + 1);
    std::shared_ptr<const Atlas> atlas = LResources::LoadAtlas(kAtlas);
    std::optional<std::string> sprite =
        atlas ? atlas->GetSprite("loading_tips_" + std::to_string(tip)) : std::nullopt;
    // A missing atlas and a missing sprite both end here, with the image left as it was.
    if (!sprite) {
        Log::Error("[LoadingTipsRandom] no loading_tips_{} in \"{}\"", tip, kAtlas);
        return;
    }
    target->sprite = *sprite;
    // Follows the sprite change, since the size is taken from the new picture.
    target->SetNativeSize();
}

} // namespace cw
