#pragma once

#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;

enum class LocalTextPlatform { All = 0, Android = 1, Ios = 2 };

// Puts the localized text of `Key` on the text of its object when created.
class TextLocalizedHelper : public Component {
public:
    std::string Key;
    LocalTextPlatform Platform = LocalTextPlatform::All;

    void Awake() override { Apply(); }
    // Puts the text of `Key` in the current dictionary on the text component.
    void Apply();
    static void Bind(FieldBinder& b, TextLocalizedHelper& t);
};

// Gives the text of its object a language-specific font and, when the text is empty, the localized
// text of `Key`. `OriginStringValue` keeps the authored text for editing tools.
class TextHelper : public Component {
public:
    std::string FontPath;
    std::string Key;
    std::string OriginStringValue;

    void Awake() override;
    static void Bind(FieldBinder& b, TextHelper& t);
};

} // namespace cw
