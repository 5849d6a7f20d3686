/*
 * Reads a font description from JSON text: an empty family name is logged and gives nothing, while
 * bold falls back to false.
 */
#include "ui/FontAsset.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"

namespace cw {

std::optional<FontAsset> FontAsset::Parse(std::string_view text, std::string_view where) {
    const JObject data = JObject::OptParse(text);
    std::string family = data["family"].OptString();
    if (family.empty()) {
        Log::Error("[LResources] font \"{}\" names no family", where);
        return std::nullopt;
    }
    return FontAsset{std::move(family), data["bold"].OptBool(false)};
}

} // namespace cw
