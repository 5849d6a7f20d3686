/*
 * Places a tip beside its level's button on the map and opens a popup about that level when
 * tapped. Start takes the position from the button and hides the tip; after that each MapChange
 * event passes the map's y to OnMapChange, which decides whether the tip shows. A tap goes through
 * OnClick to MapTipPopup::Show, which leaves the level and sprite in static fields that the
 * popup's own Start reads once it is created.
 */
#include "progress/MapTip.hpp"

#include "progress/EventManager.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/MapScene.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <any>

namespace cw {

CW_REGISTER_COMPONENT(MapTip);
CW_REGISTER_COMPONENT(MapTipPopup);

void MapTip::Bind(FieldBinder& b, MapTip& t) {
    b.Field("level", t.level);
    b.Ref("icon", t.icon);
    b.Field("offset", t.offset);
}

void MapTip::Start() {
    MapScene* map = MapScene::Ins();
    GameObject* button = map ? map->LevelButton(level) : nullptr;
    if (!button) {
        // A level this build does not ship: no tip for it.
        gameObject()->SetActive(false);
        return;
    }
    const Vector2 p = button->GetComponent<RectTransform>()->AnchoredPosition();
    // With the default offset, a button at (200, 1000) and a containerOffset of 50 put the tip at
    // (10, 1090).
    if (RectTransform* r = GetComponent<RectTransform>())
        r->SetAnchoredPosition({p.x + offset.x, p.y + map->containerOffset + offset.y});
    if (Button* b = GetComponent<Button>())
        b->onClick.AddListener([self = Handle<MapTip>(this)] {
            if (self) self->OnClick();
        });
    // Hidden until a MapChange event brings a y within range.
    gameObject()->SetActive(false);
    // Kept in a member because OnDestroy has to hand the same listener back to Remove.
    listener_ = ClientEventListener([h = Handle<MapTip>(this)](const ClientEvent&, const EventArgs& args) {
        if (!h || args.empty()) return;
        if (const float* y = std::any_cast<float>(&args[0])) h->OnMapChange(*y);
    });
    EventManager::MapChange.Register(listener_);
}

void MapTip::OnDestroy() {
    EventManager::MapChange.Remove(listener_);
}

void MapTip::OnMapChange(float y) {
    const int opened = GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 1;
    // Returns before SetActive, so a tip whose level was already passed at Start stays hidden.
    // Without player data the opened level counts as 1.
    if (level < opened) return;
    const RectTransform* r = GetComponent<RectTransform>();
    const float t = r ? r->AnchoredPosition().y : gameObject()->LocalPosition().y;
    // Equivalent to |y + t| < 1000: a tip at t = 3000 shows while y lies strictly between -4000
    // and -2000.
    gameObject()->SetActive(-1000 - t < y && y < 1000 - t);
}

void MapTip::OnClick() {
    FeatureHooks::ButtonClick();
    MapTipPopup::Show(level, icon ? icon->sprite : std::string());
}

void MapTipPopup::Bind(FieldBinder& b, MapTipPopup& p) {
    b.Ref("title", p.title);
    b.Ref("icon", p.icon);
    b.Ref("description", p.description);
    b.Ref("closeButton", p.closeButton);
}

void MapTipPopup::Show(int level, std::string sprite) {
    // Both statics must be set before OpenPopup, since the popup has no other source for its
    // content. If one is already open, no second one is opened.
    _level = level;
    _sprite = std::move(sprite);
    MapScene* map = MapScene::Ins();
    if (map && map->mapTipPopup && !map->mapTipPopup->insPopup) map->mapTipPopup->OpenPopup(true, false);
}

void MapTipPopup::Start() {
    if (icon) icon->sprite = _sprite;
    // Each tip level has its own pair of keys: the prefix followed by the level number.
    if (title) title->text = LocalizedUtil::t(std::string(kTitleKey) + std::to_string(_level));
    if (description)
        description->text = LocalizedUtil::t(std::string(kDescriptionKey) + std::to_string(_level));
    if (closeButton)
        closeButton->onClick.AddListener([self = Handle<MapTipPopup>(this)] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
}

} // namespace cw
