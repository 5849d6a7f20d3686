#pragma once

#include "engine/scene/Component.hpp"

namespace cw {

// The developer cheat panel's commands; the panel itself is a popup of the map. The unlock commands
// write the opened level directly, so the star tables follow at the next start.
class GM : public Component {
public:
    // Deletes every stored entry, encrypted and plain, then opens level 1 again.
    static void ClearAllPlayerPrefs();
    static void UnLock9Level();
    static void UnLock29Level();
    static void UnLock100Level();
    static void UnLockAllLevel();
    static void UnLockAdd10Level();
    // 1000 coupons and 100000 coins.
    static void ChangeItem();
    // Three stars for every passed level.
    static void ChangeStar();

private:
    static void OpenLevel(int level);
};

} // namespace cw
