/*
 * Fades alpha in coroutines that write one step per frame. Progress runs from 0 to 1, and the step
 * at 1 writes the end value and finishes. The handle is tested after each wait, so a fade stops
 * when its target is gone.
 */
#include "ui/UIFade.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/app/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

#include <algorithm>

namespace cw {

Sequence UIFade::Group(Handle<CanvasGroup> group, float to, double seconds, bool unscaled) {
    if (!group) co_return;
    const float from = group->alpha;
    for (double elapsed = 0; group;) {
        // Zero seconds skips the division and ends the fade on the first pass.
        const double k = seconds > 0 ? std::min(1.0, elapsed / seconds) : 1.0;
        group->alpha = from + (to - from) * static_cast<float>(k);
        if (k >= 1.0) co_return;
        co_await NextFrame();
        elapsed += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    }
}

Sequence UIFade::ImageAlpha(Handle<Image> image, Color base, float from, float to, double seconds,
                            bool unscaled) {
    // Where nothing is seen (a simulated game) the fade is over at once; no one waits on it.
    double elapsed = Presentation::EffectsShown() ? 0 : seconds;
    for (; image;) {
        const double k = seconds > 0 ? std::min(1.0, elapsed / seconds) : 1.0;
        // Starting from base keeps the factors from piling up: alpha 0.8 faded from 0 to 1 is 0.4
        // halfway.
        Color c = base;
        c.a = base.a * (from + (to - from) * static_cast<float>(k));
        image->color = c;
        if (k >= 1.0) co_return;
        co_await NextFrame();
        elapsed += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    }
}

} // namespace cw
