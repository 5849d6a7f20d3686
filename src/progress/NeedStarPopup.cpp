/*
 * Lists the levels in GameData's NeedStarList, one instantiated row each, and lets a tap on a row
 * open that level's popup. NeedStarPopup::Start builds the rows once, fills each through
 * NeedStarItem::Set and stacks them by hand. A tap uses the level number that Set stored and goes
 * straight to UILevel::ShowLevelPopup, without the lock checks a tap on the map makes.
 */
#include "progress/NeedStarPopup.hpp"

#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/MapScene.hpp"
#include "progress/UILevel.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(NeedStarItem);
CW_REGISTER_COMPONENT(NeedStarPopup);

void NeedStarItem::Bind(FieldBinder& b, NeedStarItem& i) {
    b.Ref("levelText", i.levelText);
    // The bound names count from 1 and the arrays from 0, so "greyStar1" fills greyStars[0].
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        b.Ref(("greyStar" + n).c_str(), i.greyStars[k]);
        b.Ref(("goldStar" + n).c_str(), i.goldStars[k]);
    }
}

void NeedStarItem::Start() {
    if (Button* b = GetComponent<Button>())
        b->onClick.AddListener([self = Handle<NeedStarItem>(this)] {
            if (self) self->OnClick();
        });
}

void NeedStarItem::Set(int level, int stars) {
    _level = level;
    if (levelText) levelText->text = std::to_string(level);
    for (int k = 0; k < 3; ++k) {
        // With stars = 2, slots 0 and 1 turn gold and slot 2 grey; exactly one picture of each
        // pair is active.
        const bool gold = stars >= k + 1;
        if (goldStars[k]) goldStars[k]->SetActive(gold);
        if (greyStars[k]) greyStars[k]->SetActive(!gold);
    }
}

void NeedStarItem::OnClick() {
    FeatureHooks::ButtonClick();
    // The row's own opener wins, then the map's; with neither, ShowLevelPopup gets null and still
    // announces the level.
    PopupOpener* opener =
        levelPopup ? levelPopup.Get() : (MapScene::Ins() ? MapScene::Ins()->levelPopup.Get() : nullptr);
    UILevel::ShowLevelPopup(_level, opener);
}

void NeedStarPopup::Bind(FieldBinder& b, NeedStarPopup& p) {
    b.Ref("content", p.content);
    b.Field("itemTemplate", p.itemTemplate);
    b.Ref("emptyTip", p.emptyTip);
    b.Ref("closeButton", p.closeButton);
    b.Field("rowHeight", p.rowHeight);
}

void NeedStarPopup::Start() {
    const GameData* data = GameData::Ins();
    const bool empty = !data || data->NeedStarList.empty();
    if (emptyTip) emptyTip->SetActive(empty);
    if (closeButton)
        closeButton->onClick.AddListener([self = Handle<NeedStarPopup>(this)] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
    if (empty || !content) return;
    int row = 0;
    for (const auto& [level, entry] : data->NeedStarList) {
        GameObject* item = Templates::Instantiate(itemTemplate, content.Get());
        if (!item) return;
        // Each entry holds the level number first and its stars second.
        if (NeedStarItem* cell = item->GetComponent<NeedStarItem>()) cell->Set(entry[0], entry[1]);
        // Rows are placed by their centres, downwards from the top: at a rowHeight of 170, the
        // first sits at -85 and the second at -255.
        if (RectTransform* r = item->GetComponent<RectTransform>())
            r->SetAnchoredPosition({0, -rowHeight * (row + 0.5f)});
        ++row;
    }
    // The content is made as tall as its rows, so three rows of 170 give 510.
    if (RectTransform* r = content->GetComponent<RectTransform>())
        r->sizeDelta.y = rowHeight * static_cast<float>(row);
}

} // namespace cw
