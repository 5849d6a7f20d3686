#pragma once

#include "engine/scene/Singleton.hpp"

#include <string>

namespace cw {

class FieldBinder;

// Tuning values set in the scenes (timings, scores, booster prices and packs, unlock levels), the
// run-time flags shared between scenes, and the names of some storage keys. One for the whole
// application. The values chosen for the shipped build, and why, are in assets/Scenes/TUNING.md.
class Configure : public PersistentSingleton<Configure> {
public:
    static Configure* instance() { return Ins(); }

    float swapTime = 0;
    float destroyTime = 0;
    float dropTime = 0;
    float changingTime = 0;
    float hintDelay = 0;
    int scoreItem = 0;
    int finishedScoreItem = 0;
    int package1Amount = 0;
    int package2Amount = 0;
    int beginFiveMovesLevel = 0;
    int beginRainbowLevel = 0;
    int beginBombBreakerLevel = 0;
    int beginFiveMovesCost1 = 0;
    int beginFiveMovesCost2 = 0;
    int beginRainbowCost1 = 0;
    int beginRainbowCost2 = 0;
    int beginBombBreakerCost1 = 0;
    int beginBombBreakerCost2 = 0;
    int singleBreakerCost1 = 0;
    int singleBreakerCost2 = 0;
    int rowBreakerCost1 = 0;
    int rowBreakerCost2 = 0;
    int columnBreakerCost1 = 0;
    int columnBreakerCost2 = 0;
    int rainbowBreakerCost1 = 0;
    int rainbowBreakerCost2 = 0;
    int ovenBreakerCost1 = 0;
    int ovenBreakerCost2 = 0;
    int keepPlayingCost = 0;
    int plusMoves = 5;
    bool showHint = false;
    int autoPopup = 0;           // run-time: level whose popup the map opens on arrival, 0 for none
    bool beginFiveMoves = false; // run-time: pre-level boosters chosen in the level popup
    bool beginRainbow = false;
    bool beginBombBreaker = false;
    bool touchIsSwallowed = false; // run-time: the board ignores touches while set
    int maxLevel = 100;
    bool checkSwap = false;
    int encouragingPopup = 0;

    // Storage keys of the player record, the map chests, ad removal and action points.
    static inline const std::string level_data = "levelData";
    static inline const std::string opened_level = "openedLv";
    static inline const std::string level_star = "lvStar";
    static inline const std::string level_score = "lvScore";
    static inline const std::string level_number = "lvNum";
    static inline const std::string CHEAST_CLICK = "CHEAST_CLICK";
    static inline const std::string CURRENT_LEVELCHEAST_LEVEL = "CURRENT_LEVELCHEAST_LEVEL";
    static inline const std::string IS_LEVELCHEAST_ON = "IS_LEVELCHEAST_ON";
    static inline const std::string IS_REMOVE_AD = "IS_REMOVE_AD";
    static inline const std::string OVERLAY_TIME = "OVERLAY_TIME";

    static void Bind(FieldBinder& b, Configure& c);
};

} // namespace cw
