#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/sequence/Sequence.hpp"

namespace cw {

class CanvasGroup;
class Image;

// Frame-stepped fades for the UI, started on the component that owns them.
class UIFade {
public:
    // The group's alpha from where it is to `to` over `seconds`.
    static Sequence Group(Handle<CanvasGroup> group, float to, double seconds, bool unscaled);
    // The image's colour `base` faded from `from` x to `to` x its alpha over `seconds` (at once where
    // effects are not shown).
    static Sequence ImageAlpha(Handle<Image> image, Color base, float from, float to, double seconds,
                               bool unscaled);
};

} // namespace cw
