#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;

// One language of the language popup: its button and the tick shown while it is chosen.
class LangItem : public Component {
public:
    static constexpr float kTickFrom = 1.5f;
    static constexpr float kTickTime = 0.3f;

    Handle<GameObject> tick;
    // The LanguageEnum name this item chooses ("en", "zht", "zh").
    std::string lang;

    void Awake() override;
    void SetTick(bool shown);

    static void Bind(FieldBinder& b, LangItem& l);
};

} // namespace cw
