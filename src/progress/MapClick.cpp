/*
 * Kills the map's scroll tween when a pointer goes down and again on a click; without a MapScene
 * nothing happens.
 */
#include "progress/MapClick.hpp"

#include "progress/MapScene.hpp"

#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(MapClick);

void MapClick::OnPointerDown(PointerEventData& /*e*/) {
    if (MapScene* map = MapScene::Ins()) map->tw.Kill();
}

void MapClick::OnPointerClick(PointerEventData& /*e*/) {
    if (MapScene* map = MapScene::Ins()) map->tw.Kill();
}

} // namespace cw
