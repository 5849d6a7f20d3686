#pragma once

#include "engine/core/Handle.hpp"

#include <functional>

namespace cw {

class Button;
class Component;
class JArray;

// What the chests' popups share: their close button, the video that pays them, and the claim that
// hands the list to the reward popup and closes the chest.
class ChestClaim {
public:
    // The close button closes the popup of `owner` with the click sound.
    static void WireClose(Component* owner, const Handle<Button>& closeButton);
    // Plays a video; once it is watched to the end, "Watch_Ad_Complete" and `claim` (while `owner`
    // is still open).
    static void ForVideo(Component* owner, std::function<void()> claim);
    // Hands the list to the reward popup, which credits it at once (no doubling offer), and closes
    // the popup of `owner`.
    static void Pay(Component* owner, const JArray& rewards);
};

} // namespace cw
