#pragma once

#include "ui/Localization.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class FieldBinder;

// Shows or hides objects by the current language, once, when created: visible when the language is
// in `langs` (the opposite when `show` is false), applied to `Targets`, or to its own object.
class ShowByLang : public Component {
public:
    std::vector<LanguageEnum> langs;
    bool show = true;
    std::vector<Handle<GameObject>> Targets;

    void Awake() override;
    static void Bind(FieldBinder& b, ShowByLang& s);
};

} // namespace cw
