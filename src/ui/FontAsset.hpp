#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw {

// A font resource: a small JSON file {"family": "WenQuanYi Micro Hei", "bold": false} naming a
// fontconfig family, so each language folder can hold its own face under the same path.
struct FontAsset {
    std::string family;
    bool bold = false;

    bool operator==(const FontAsset&) const = default;

    // The engine's own face, for texts that must not follow the language's font.
    static FontAsset BuiltIn() { return {"sans-serif", false}; }
    // Nothing (logged) when the text is not such an object.
    static std::optional<FontAsset> Parse(std::string_view text, std::string_view where);
};

} // namespace cw
