/*
 * Shows one mail in a cell and passes the claim press on. SetInfo keeps the mail and lays its
 * items over the cell's slots by index, while Awake wires the button to onClaim. The callback is
 * looked up at the press, so it may be set after Awake.
 */
#include "meta/MainItemCell.hpp"

#include "meta/MailInfo.hpp"
#include "meta/RewardIcons.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(MainItemCell);

void MainItemCell::Bind(FieldBinder& b, MainItemCell& c) {
    b.Ref("Text", c.Text);
    b.Ref("items", c.items);
    b.Ref("itemsCountsText", c.itemsCountsText);
    b.Ref("claimBtn", c.claimBtn);
}

void MainItemCell::Awake() {
    if (!claimBtn) return;
    claimBtn->onClick.AddListener([self = Handle<MainItemCell>(this)] {
        if (self && self->onClaim) self->onClaim(*self.Get());
    });
}

void MainItemCell::SetInfo(std::shared_ptr<MailInfo> mail) {
    info = std::move(mail);
    for (size_t i = 0; i < items.size(); ++i) {
        // With 2 items and 4 slots, slots 2 and 3 are hidden; a null mail hides them all, and
        // items beyond the last slot are not shown.
        const bool used = info && i < info->itemInfos.size();
        if (items[i]) items[i]->gameObject()->SetActive(used);
        // The count list may be shorter than the icon list, so it has its own bound check.
        if (i < itemsCountsText.size() && itemsCountsText[i]) itemsCountsText[i]->gameObject()->SetActive(used);
        if (!used) continue;
        const ItemInfo& item = info->itemInfos[i];
        if (items[i]) items[i]->sprite = RewardIcons::Sprite(item.type);
        if (i < itemsCountsText.size() && itemsCountsText[i]) itemsCountsText[i]->text = std::to_string(item.count);
    }
}

} // namespace cw
