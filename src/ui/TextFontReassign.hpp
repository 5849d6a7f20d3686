#pragma once

#include "ui/FontAsset.hpp"

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class FieldBinder;
class Text;

// Gives a text the language-specific font of `fontPath` when created.
class TextFontReassign : public Component {
public:
    std::string fontPath;
    Handle<Text> text;
    // Answers every font request while connected (the start-up connects one for traditional Chinese).
    static inline Provider<std::optional<FontAsset>(std::string_view fontPath)> onFontReq;

    // The font `fontPath` asks for in the current language; nothing when there is none.
    static std::optional<FontAsset> Request(std::string_view fontPath);
    // Applies the font again and has the text laid out afresh.
    void Reassign();

    void Awake() override;
    static void Bind(FieldBinder& b, TextFontReassign& t);
};

// Reassigns the fonts of the texts under it whenever a font's glyph texture is rebuilt. Our texts
// rasterise each string on its own and lay out again by themselves, so nothing in the engine raises
// FontTextureRebuilt today; a font backend with a shared glyph texture raises it with the family.
class TextFontFix : public Component {
public:
    static Event<const std::string&>& FontTextureRebuilt();

    void OnEnable() override;
    void OnDisable() override;
    // The reassigned texts under this object that use `family` and are active and enabled.
    void Refresh(const std::string& family);

private:
    int listener_ = 0;
};

} // namespace cw
