/*
 * Shows up to four level targets with icon, remaining count and tick. Start fills the slots from
 * LevelLoader through ShowSlot; a panel that is not the main one then replaces the level's amounts
 * with the counts the HUD's panel holds at that moment. UpdateTargetAmount takes one off a slot,
 * pulses its icon and swaps the number for the tick at zero. The HUD's panel must have run its
 * Start before a copy reads it, because its counts are 0 until then and a copy hides a slot at 0.
 */
#include "play/UITarget.hpp"

#include "board/LevelLoader.hpp"
#include "board/PrefabPath.hpp"
#include "board/TemplateSprite.hpp"
#include "play/UITop.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <charconv>
#include <optional>
#include <string>

namespace cw {

CW_REGISTER_COMPONENT(UITarget);

void UITarget::Bind(FieldBinder& b, UITarget& u) {
    b.Ref("target1", u.target1);
    b.Ref("target2", u.target2);
    b.Ref("target3", u.target3);
    b.Ref("target4", u.target4);
    b.Ref("target1Amount", u.target1Amount);
    b.Ref("target2Amount", u.target2Amount);
    b.Ref("target3Amount", u.target3Amount);
    b.Ref("target4Amount", u.target4Amount);
    b.Ref("target1Tick", u.target1Tick);
    b.Ref("target2Tick", u.target2Tick);
    b.Ref("target3Tick", u.target3Tick);
    b.Ref("target4Tick", u.target4Tick);
    b.Field("isMain", u.isMain);
}

namespace {

// The look of one slot: the template whose sprite is borrowed, and the size at which it is drawn.
struct SlotIcon {
    std::string spriteTemplate;
    float scale = 0; // 0: the icon keeps its scale
};

// The icon of a target kind; nothing for NONE and SCORE, whose slot is hidden.
std::optional<SlotIcon> IconOf(TARGET_TYPE type, int color) {
    // Entries without a second value keep scale 0, so ShowSlot leaves their icon at the size set
    // in the template. Waffle and cage icons are drawn at three quarters.
    switch (type) {
    case TARGET_TYPE::COOKIE:
        return SlotIcon{PrefabPath::Cookie(color), 1};
    case TARGET_TYPE::MARSHMALLOW:
        return SlotIcon{PrefabPath::Item(ITEM_TYPE::MARSHMALLOW), 1};
    case TARGET_TYPE::COLLECTIBLE:
        return SlotIcon{"Prefabs/Items/collectible_" + std::to_string(color), 1};
    case TARGET_TYPE::WAFFLE:
        return SlotIcon{PrefabPath::Waffle(1), 0.75f};
    case TARGET_TYPE::CAGE:
        return SlotIcon{PrefabPath::Cage(1), 0.75f};
    case TARGET_TYPE::COLUMN_ROW_BREAKER:
        return SlotIcon{PrefabPath::ColumnRowBreaker};
    case TARGET_TYPE::BOMB_BREAKER:
        return SlotIcon{PrefabPath::GenericBombBreaker};
    case TARGET_TYPE::X_BREAKER:
        return SlotIcon{PrefabPath::GenericXBreaker};
    case TARGET_TYPE::RAINBOW:
        return SlotIcon{PrefabPath::Rainbow};
    case TARGET_TYPE::GINGERBREAD:
        return SlotIcon{PrefabPath::GingerbreadGeneric};
    case TARGET_TYPE::CHOCOLATE:
        return SlotIcon{PrefabPath::Item(ITEM_TYPE::CHOCOLATE_1_LAYER)};
    case TARGET_TYPE::ROCK_CANDY:
        return SlotIcon{PrefabPath::RockCandyGeneric};
    case TARGET_TYPE::Grass:
        return SlotIcon{PrefabPath::Grass()};
    case TARGET_TYPE::Pollution:
        return SlotIcon{PrefabPath::Item(ITEM_TYPE::Pollution)};
    default:
        return std::nullopt;
    }
}

// Accepts nullptr, so optional parts of a slot can be passed without a check.
void SetActive(Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

// The slot's own object: the icon's parent (the icon itself when it has none).
GameObject* SlotObject(Image* icon) {
    // Hiding the parent takes the icon, and whatever else sits under that parent, off the screen
    // in one step.
    if (!icon) return nullptr;
    return icon->gameObject()->Parent() ? icon->gameObject()->Parent() : icon->gameObject();
}

} // namespace

Image* UITarget::Icon(int order) const {
    switch (order) {
    case 1:
        return target1.Get();
    case 2:
        return target2.Get();
    case 3:
        return target3.Get();
    case 4:
        return target4.Get();
    default:
        return nullptr;
    }
}

Text* UITarget::Amount(int order) const {
    switch (order) {
    case 1:
        return target1Amount.Get();
    case 2:
        return target2Amount.Get();
    case 3:
        return target3Amount.Get();
    case 4:
        return target4Amount.Get();
    default:
        return nullptr;
    }
}

Image* UITarget::Tick(int order) const {
    switch (order) {
    case 1:
        return target1Tick.Get();
    case 2:
        return target2Tick.Get();
    case 3:
        return target3Tick.Get();
    case 4:
        return target4Tick.Get();
    default:
        return nullptr;
    }
}

int& UITarget::Count(int order) {
    switch (order) {
    case 1:
        return target1Count;
    case 2:
        return target2Count;
    case 3:
        return target3Count;
    case 4:
        return target4Count;
    default:
        // A reference must refer to something, so a slot number out of range gets this dummy, and
        // writes to it leave the four real counts alone.
        return noCount_;
    }
}

void UITarget::Start() {
    for (int order = 1; order <= 4; ++order)
        ShowSlot(order);
    if (isMain) return;
    const UITop* top = UITop::Ins();
    UITarget* main = top ? top->uiTarget.Get() : nullptr;
    // Without a HUD panel the copy keeps the level's full amounts from ShowSlot.
    if (!main || main == this) return;
    for (int order = 1; order <= 4; ++order) {
        // Skips slots that ShowSlot has hidden because the level has no such target.
        if (!Icon(order) || !SlotObject(Icon(order))->ActiveSelf()) continue;
        const int shown = main->Count(order);
        Count(order) = shown;
        if (Text* amount = Amount(order)) amount->text = std::to_string(shown);
        // A finished target disappears from the copy altogether instead of showing a tick.
        if (shown == 0) SlotObject(Icon(order))->SetActive(false);
    }
}

void UITarget::ShowSlot(int order) {
    const LevelLoader* level = LevelLoader::instance();
    if (!level) return;
    const TARGET_TYPE types[] = {level->target1Type, level->target2Type, level->target3Type,
                                 level->target4Type};
    const int amounts[] = {level->target1Amount, level->target2Amount, level->target3Amount,
                           level->target4Amount};
    const int colors[] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    // The arrays start at 0 and slots at 1. There is no range check here, so order must be 1 to 4,
    // as in the loop in Start.
    const size_t k = static_cast<size_t>(order - 1);
    // Stored before the icon is looked at, so the count is right even for a slot that has no icon
    // or stays hidden.
    Count(order) = amounts[k];
    Image* icon = Icon(order);
    if (!icon) return;
    const std::optional<SlotIcon> look = IconOf(types[k], colors[k]);
    if (!look) {
        SlotObject(icon)->SetActive(false);
        return;
    }
    SlotObject(icon)->SetActive(true);
    icon->gameObject()->SetActive(true);
    SetActive(Amount(order), true);
    SetActive(Tick(order), false);
    const std::string sprite = TemplateSprite::Of(look->spriteTemplate);
    if (!sprite.empty()) icon->sprite = sprite;
    if (look->scale > 0) icon->gameObject()->SetLocalScale({look->scale, look->scale, 1});
    // Saved after the scale has been applied, because Pulse needs the resting size: 0.75 for a
    // waffle, the template's own size where the scale is 0.
    iconScale_[k] = icon->gameObject()->LocalScale();
    if (Text* amount = Amount(order)) amount->text = std::to_string(amounts[k]);
}

// Example with the text "2": the first call shows 1, the second reaches 0, hides the number and
// turns the tick on. Further calls go below zero and keep the tick. A slot without a text decides
// by its count alone.
void UITarget::UpdateTargetAmount(int target) {
    if (target < 1 || target > 4) return;
    if (Image* icon = Icon(target))
        StartSequence(
            Pulse(Handle<GameObject>(icon->gameObject()), iconScale_[static_cast<size_t>(target - 1)]));
    Text* amount = Amount(target);
    int shown = Count(target) - 1;
    if (amount) {
        // The text's own number counts down, as the player sees it.
        int number = 0;
        const std::string& s = amount->text;
        // Text that does not start with a number falls back to the stored count.
        if (std::from_chars(s.data(), s.data() + s.size(), number).ec != std::errc()) number = Count(target);
        shown = number - 1;
        amount->text = std::to_string(shown);
    }
    // Lowered only now, since the lines above need the old count when there is no readable text.
    --Count(target);
    if (shown <= 0) {
        SetActive(amount, false);
        SetActive(Tick(target), true);
    }
}

// Grows the icon by a fifth and then brings it back: a waffle goes from 0.75 to 0.9 and returns to
// 0.75. The size is passed in instead of being read from the icon, because a second hit in
// mid-pulse would otherwise start from 0.9 and leave the icon enlarged.
Sequence UITarget::Pulse(Handle<GameObject> icon, Vector3 scale) {
    // Pulses relative to the icon's own size, so the smaller layer icons come back to theirs.
    Tweens::Kill(icon.Get());
    Tweens::Scale(icon.Get(), Vector3(scale.x * 1.2f, scale.y * 1.2f, 1), 0.2f);
    co_await Wait(0.2);
    // The icon may have been destroyed during the wait, so the handle is tested again before the
    // way back.
    if (icon) Tweens::Scale(icon.Get(), Vector3(scale.x, scale.y, 1), 0.2f);
}

} // namespace cw
