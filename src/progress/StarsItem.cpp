/*
 * Fills one row of the star rewards' list from a LevelStar group: its icon, level range and either
 * the locked picture or the star progress. Set can be called again on the same row, as it switches
 * each state's objects both on and off.
 */
#include "progress/StarsItem.hpp"

#include "meta/RewardIcons.hpp"
#include "progress/LevelStar.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(StarsItem);

void StarsItem::Bind(FieldBinder& b, StarsItem& s) {
    b.Ref("icon", s.icon);
    b.Ref("levelText", s.levelText);
    b.Ref("locked", s.locked);
    b.Ref("slider", s.slider);
    b.Ref("progressText", s.progressText);
    b.Ref("unlock", s.unlock);
    b.Ref("unlock28", s.unlock28);
}

void StarsItem::Set(const LevelStar& g) {
    // Ten icons repeat by group: End 10 gives index 0, End 100 gives 9 and End 110 starts again at
    // 0.
    if (icon) icon->sprite = RewardIcons::Sprite((g.End / 10 - 1) % 10);
    if (levelText) levelText->text = LocalizedUtil::t("Stars_Level_Range", g.Start, g.End);
    // The group that starts at level 1 never appears locked, even with no stars.
    const bool lockedOnly = g.Start > 1 && g.StarNum == 0;
    if (locked) locked->SetActive(lockedOnly);
    for (const Handle<GameObject>& shown :
         {slider ? Handle<GameObject>(slider->gameObject()) : Handle<GameObject>(),
          progressText ? Handle<GameObject>(progressText->gameObject()) : Handle<GameObject>()})
        if (shown) shown->SetActive(!lockedOnly);
    // At 28 stars unlock shows and at 27 unlock28 does; a locked group shows neither.
    if (unlock) unlock->SetActive(!lockedOnly && g.StarNum >= 28);
    if (unlock28) unlock28->SetActive(!lockedOnly && g.StarNum < 28);
    if (lockedOnly) return;
    if (progressText) progressText->text = std::to_string(g.StarNum);
    // Thirty stars fill the bar, so 15 put it at 0.5.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(g.StarNum) / 30.0f);
}

} // namespace cw
