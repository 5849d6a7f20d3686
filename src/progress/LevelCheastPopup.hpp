#pragma once

#include "client/ClientEvent.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class RewardItem;
class Text;

// The chest at every tenth level: lives, coins and a booster, for a video once its ten levels hold
// 15 stars, freely once they hold all 30.
class LevelCheastPopup : public Component {
public:
    static constexpr int kVideoStars = 15;
    static constexpr int kFreeStars = 30;
    static constexpr int kLives = 5;
    static constexpr int kCoins = 30;

    Handle<Button> Normal;
    Handle<Button> WatchAD;
    Handle<Text> NormalText;
    Handle<Text> ADText;
    Handle<Button> closeButton;
    int32_t currentLevel = 0;
    std::vector<Handle<RewardItem>> items;

    // Stars of the ten levels ending at the chest's level; 0 for a chest outside the star list.
    static int GroupStars(int chestLevel);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Refresh();
    void OnNormalClick();
    void OnVideoClick();
    // Stores "IS_LEVELCHEAST_ON" = false.
    static void ChangeCheastLevel();

    static void Bind(FieldBinder& b, LevelCheastPopup& p);

private:
    void Claim(const char* how);

    ClientEventListener levelListener_;
    bool claimed_ = false;
};

} // namespace cw
