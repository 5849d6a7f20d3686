/*
 * Draws one level button on the map and opens the level popup when it is tapped. Start compares
 * the button's level with the highest opened one and picks the current, opened or locked look,
 * which stays as it is until the component starts again. OnClick applies the locks and then calls
 * ShowLevelPopup, the shared entry that other screens also use directly. The popup opened last is
 * kept in nowLevelPopup, where the delayed tutorial step finds it.
 */
#include "progress/UILevel.hpp"

#include "progress/Configure.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/LevelChoice.hpp"
#include "progress/MapScene.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(UILevel);

void UILevel::Bind(FieldBinder& b, UILevel& u) {
    b.Ref("background", u.background);
    b.Ref("numberText", u.numberText);
    b.Ref("star1", u.stars[0]);
    b.Ref("star2", u.stars[1]);
    b.Ref("star3", u.stars[2]);
    b.Field("openedSprite", u.openedSprite);
    b.Field("currentSprite", u.currentSprite);
    b.Field("lockedSprite", u.lockedSprite);
    b.Field("goldStarSprite", u.goldStarSprite);
    b.Field("greyStarSprite", u.greyStarSprite);
    b.Ref("button", u.button);
}

void UILevel::Start() {
    // The level number is the button's place among its siblings, so adding or reordering objects
    // under the same parent renumbers the levels.
    level = gameObject()->GetSiblingIndex();
    if (numberText) numberText->text = std::to_string(level);
    GameData* data = GameData::Ins();
    const int opened = data ? data->GetOpendedLevel() : 1;
    const int best = data ? data->GetLevelStar(level) : 0;
    const int maxLevel = Configure::instance() ? Configure::instance()->maxLevel : 0;
    if (button)
        button->onClick.AddListener([self = Handle<UILevel>(this)] {
            if (self) self->OnClick();
        });
    if (level == opened) {
        status = MAP_LEVEL_STATUS::CURRENT;
        if (background) background->sprite = currentSprite;
        if (MapScene* map = MapScene::Ins()) map->PlaceMarker(gameObject());
        // The last level has no successor, so it stays current after being won. With stars earned
        // it takes the opened look, while its status remains CURRENT.
        if (level == maxLevel && best > 0) {
            if (background) background->sprite = openedSprite;
            ShowStars(best);
        }
    } else if (level < opened) {
        status = MAP_LEVEL_STATUS::OPENED;
        if (background) background->sprite = openedSprite;
        ShowStars(best);
    } else {
        status = MAP_LEVEL_STATUS::LOCKED;
        if (background) background->sprite = lockedSprite;
        if (button) {
            // A locked button still receives clicks; a scale of 1 and a white tint only remove the
            // visible press effect.
            button->pressedScale = 1;
            button->pressedTint = {1, 1, 1, 1};
        }
        for (auto& star : stars)
            if (star) star->gameObject()->SetActive(false);
    }
}

void UILevel::ShowStars(int count) {
    // With no stars to show, the star images keep the state they already have.
    if (count <= 0) return;
    for (int k = 0; k < 3; ++k)
        if (stars[k]) {
            stars[k]->gameObject()->SetActive(true);
            // A count of 2 gives gold, gold, grey.
            stars[k]->sprite = k < count ? goldStarSprite : greyStarSprite;
        }
}

void UILevel::OnClick() {
    FeatureHooks::ButtonClick();
    MapScene* map = MapScene::Ins();
    // Checked before the status, so a level held back by stars explains itself with a tip, whereas
    // an ordinary locked level only makes the click sound.
    if (map && map->IsLevelStarLocked(level)) {
        CommonTip::Show(LocalizedUtil::t(LString::Level_Need_More_Star));
        return;
    }
    if (status == MAP_LEVEL_STATUS::LOCKED) return;
    // The button's own opener takes precedence over the map's.
    PopupOpener* opener = levelPopup ? levelPopup.Get() : (map ? map->levelPopup.Get() : nullptr);
    ShowLevelPopup(level, opener);
    StartSequence(TutorialAfterPopup());
}

Sequence UILevel::TutorialAfterPopup() {
    co_await Wait(0.5);
    // The popup is looked up after the wait, so the tutorial gets whichever one nowLevelPopup
    // holds by then.
    FeatureHooks::ShowMapTutorial(nowLevelPopup.Get());
}

GameObject* UILevel::ShowLevelPopup(int level, PopupOpener* opener) {
    // The choice is emitted before the popup opens, and also when there is no opener.
    LevelChoice::chosen.Emit(level);
    GameObject* popup = opener ? opener->OpenPopup(true, false) : nullptr;
    // Without an opener this stores null, so no earlier popup is left behind as the current one.
    nowLevelPopup = popup;
    return popup;
}

} // namespace cw
