/*
 * Ties the singleton's tuning values and run-time flags to the names under which scene data can
 * set them. Each name equals its member's name, and the member's initial value in the header is
 * what stands until something is bound or assigned. The storage keys are static constants and take
 * no part in this.
 */
#include "progress/Configure.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Configure);

void Configure::Bind(FieldBinder& b, Configure& c) {
    // The string is the name the data uses, so renaming a member in code alone keeps existing data
    // working, while changing the string needs the same change in the data.
    b.Field("swapTime", c.swapTime);
    b.Field("destroyTime", c.destroyTime);
    b.Field("dropTime", c.dropTime);
    b.Field("changingTime", c.changingTime);
    b.Field("hintDelay", c.hintDelay);
    b.Field("scoreItem", c.scoreItem);
    b.Field("finishedScoreItem", c.finishedScoreItem);
    b.Field("package1Amount", c.package1Amount);
    b.Field("package2Amount", c.package2Amount);
    b.Field("beginFiveMovesLevel", c.beginFiveMovesLevel);
    b.Field("beginRainbowLevel", c.beginRainbowLevel);
    b.Field("beginBombBreakerLevel", c.beginBombBreakerLevel);
    b.Field("beginFiveMovesCost1", c.beginFiveMovesCost1);
    b.Field("beginFiveMovesCost2", c.beginFiveMovesCost2);
    b.Field("beginRainbowCost1", c.beginRainbowCost1);
    b.Field("beginRainbowCost2", c.beginRainbowCost2);
    b.Field("beginBombBreakerCost1", c.beginBombBreakerCost1);
    b.Field("beginBombBreakerCost2", c.beginBombBreakerCost2);
    b.Field("singleBreakerCost1", c.singleBreakerCost1);
    b.Field("singleBreakerCost2", c.singleBreakerCost2);
    b.Field("rowBreakerCost1", c.rowBreakerCost1);
    b.Field("rowBreakerCost2", c.rowBreakerCost2);
    b.Field("columnBreakerCost1", c.columnBreakerCost1);
    b.Field("columnBreakerCost2", c.columnBreakerCost2);
    b.Field("rainbowBreakerCost1", c.rainbowBreakerCost1);
    b.Field("rainbowBreakerCost2", c.rainbowBreakerCost2);
    b.Field("ovenBreakerCost1", c.ovenBreakerCost1);
    b.Field("ovenBreakerCost2", c.ovenBreakerCost2);
    // Apart from plusMoves, which begins at 5, and maxLevel, which begins at 100, the values begin
    // at zero or false.
    b.Field("keepPlayingCost", c.keepPlayingCost);
    b.Field("plusMoves", c.plusMoves);
    b.Field("showHint", c.showHint);
    // The run-time flags are bound like the rest, so a value set in the scene becomes their
    // starting state.
    b.Field("autoPopup", c.autoPopup);
    b.Field("beginFiveMoves", c.beginFiveMoves);
    b.Field("beginRainbow", c.beginRainbow);
    b.Field("beginBombBreaker", c.beginBombBreaker);
    b.Field("touchIsSwallowed", c.touchIsSwallowed);
    b.Field("maxLevel", c.maxLevel);
    b.Field("checkSwap", c.checkSwap);
    b.Field("encouragingPopup", c.encouragingPopup);
}

} // namespace cw
