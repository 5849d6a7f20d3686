/*
 * Fills text components from localization keys when they are created. TextLocalizedHelper
 * overwrites whatever the text holds and logs a missing component. TextHelper sets the font first,
 * then fills in only an empty text, and returns silently without a component.
 */
#include "ui/TextLocalizedHelper.hpp"

#include "ui/LResources.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/EnumField.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(TextLocalizedHelper);
CW_REGISTER_COMPONENT(TextHelper);

void TextLocalizedHelper::Bind(FieldBinder& b, TextLocalizedHelper& t) {
    b.Field("Key", t.Key);
    BindEnum(b, "Platform", t.Platform,
             {{"All", LocalTextPlatform::All},
              {"Android", LocalTextPlatform::Android},
              {"Ios", LocalTextPlatform::Ios}});
}

void TextLocalizedHelper::Apply() {
    // Ios keeps its authored text; All and Android are both filled in.
    if (Platform == LocalTextPlatform::Ios) return;
    Text* text = GetComponent<Text>();
    if (!text) {
        Log::Error("没有找到Text组件");
        return;
    }
    text->text = LocalizedUtil::ToLocalized(Key);
}

void TextHelper::Bind(FieldBinder& b, TextHelper& t) {
    b.Field("FontPath", t.FontPath);
    b.Field("Key", t.Key);
    b.Field("OriginStringValue", t.OriginStringValue);
}

void TextHelper::Awake() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    if (!FontPath.empty()) {
        // A font that is not found leaves the authored one in place.
        if (std::optional<FontAsset> font = LResources::LoadFont(FontPath)) {
            text->font = font->family;
            // The font can add bold but never removes the authored one.
            text->bold = text->bold || font->bold;
        }
    }
    if (text->text.empty() && !Key.empty()) text->text = LocalizedUtil::ToLocalized(Key);
}

} // namespace cw
