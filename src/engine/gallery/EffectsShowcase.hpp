#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;

// Gallery page-turner for effect templates: entry i shows `paths[i]` at `spots[i]`, turned by
// `angles[i]` degrees, on page `pages[i]`; a bolt (a template with a LineEffect) runs from its spot
// to `targets[i]`. Pages come one after another every `interval` seconds, round and round; what is
// still showing when its page ends (a looping highlight) goes back to the pool.
class EffectsShowcase : public Component {
public:
    std::vector<std::string> paths;
    std::vector<Handle<GameObject>> spots;
    std::vector<float> angles;
    std::vector<int> pages;
    std::vector<Handle<GameObject>> targets;
    float interval = 1.6f;
    // Before the first page, so the board's own sprites are ready before anything is timed.
    float startDelay = 0.5f;

    static void Bind(FieldBinder& b, EffectsShowcase& s);
    void Start() override;
    [[nodiscard]] int Page() const { return page_; }
    [[nodiscard]] int PageCount() const;

private:
    Sequence TurnPages();
    void Show(int page);
    void ClearShown();

    std::vector<Handle<GameObject>> shown_;
    int page_ = -1;
};

} // namespace cw
