/*
 * Sets a text's family and weight from a font path. Awake and Refresh both go through Reassign,
 * which asks Request for the font. TextFontFix subscribes to one shared event while enabled and
 * acts on the reassigned texts below it that use the named family.
 */
#include "ui/TextFontReassign.hpp"

#include "ui/LResources.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(TextFontReassign);
CW_REGISTER_COMPONENT(TextFontFix);

void TextFontReassign::Bind(FieldBinder& b, TextFontReassign& t) {
    b.Field("fontPath", t.fontPath);
    b.Ref("text", t.text);
}

std::optional<FontAsset> TextFontReassign::Request(std::string_view fontPath) {
    // A connected provider has the last word: if it answers with nothing, LResources is not asked.
    if (onFontReq.Connected()) return *onFontReq.Ask(fontPath);
    return LResources::LoadFont(fontPath);
}

void TextFontReassign::Awake() {
    if (!text) text = GetComponent<Text>();
    Reassign();
}

void TextFontReassign::Reassign() {
    Text* t = text.Get();
    if (!t || fontPath.empty()) return;
    const std::optional<FontAsset> font = Request(fontPath);
    // Without a font, or with family and weight already set, nothing is written and no layout is
    // caused.
    if (!font || (font->family == t->font && font->bold == t->bold)) return;
    // A text lays itself out again whenever its font changes.
    t->font = font->family;
    t->bold = font->bold;
}

Event<const std::string&>& TextFontFix::FontTextureRebuilt() {
    static Event<const std::string&> rebuilt;
    return rebuilt;
}

void TextFontFix::OnEnable() {
    Handle<TextFontFix> self(this);
    listener_ = FontTextureRebuilt().AddListener([self](const std::string& family) {
        if (self) self->Refresh(family);
    });
}

void TextFontFix::OnDisable() {
    // OnEnable adds a listener each time, so without this removal a re-enabled object would react
    // twice.
    FontTextureRebuilt().RemoveListener(listener_);
    listener_ = 0;
}

void TextFontFix::Refresh(const std::string& family) {
    for (TextFontReassign* reassign : gameObject()->GetComponentsInChildren<TextFontReassign>()) {
        Text* t = reassign->text.Get();
        if (!t || t->font != family || !reassign->IsActiveAndEnabled() || !t->IsActiveAndEnabled()) continue;
        reassign->Reassign();
    }
}

} // namespace cw
