#pragma once

#include "foundations/BoosterType.hpp"
#include "progress/RewardType.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <string_view>

namespace cw {

class Button;
class FieldBinder;
class Image;
class PopupOpener;
class SceneTransition;
class Text;

// The level popup of the map: the level's best stars, the three pre-level boosters to choose or
// buy, and Play, which spends the action points and goes to the play scene.
class UILevelPopup : public Component {
public:
    static constexpr int kPlayCost = 5;

    // One pre-level booster's slot: 1 five moves, 2 rainbow, 3 bomb breaker.
    struct BoosterSlot {
        Handle<Button> button;
        Handle<Image> tick;
        Handle<Image> plus;
        Handle<Text> count;
        Handle<GameObject> countFrame;
        Handle<Image> icon;
        Handle<GameObject> locked;
        Handle<Text> label;
    };

    Handle<Text> levelText;
    std::array<Handle<Image>, 3> stars;
    std::array<BoosterSlot, 3> boosters;
    bool avaialbe1 = false;
    bool avaialbe2 = false;
    bool avaialbe3 = false;
    Handle<SceneTransition> sceneTransition;
    Handle<PopupOpener> boosterPopup;
    Handle<Button> playButton;
    Handle<Button> closeButton;

    void Start() override;

    // k = 1, 2, 3.
    void OnBoosterClick(int k);
    void OnPlayClick();
    void OnCloseClick();
    // The purchase popup sold `type`: its slot shows the new count.
    void ShowBought(BOOSTER_TYPE type);
    // The level popup on screen, if any.
    static UILevelPopup* Current();

    static RewardType BoosterReward(int k);
    static BOOSTER_TYPE BoosterKind(int k);
    // The level of the popup: the level loader's.
    static int Level();

    static void Bind(FieldBinder& b, UILevelPopup& p);

private:
    bool& Available(int k);
    bool& Chosen(int k);
    int UnlockLevel(int k) const;
    void SetUpBooster(int k);
    // Starting costs the action points unless unlimited lives run; false when there are too few.
    bool SpendActionPoints();
    void GiveTutorialBoosters(int level);
    Sequence InterstitialSoon();
};

} // namespace cw
