/*
 * Stateless helpers that read, normalise and escape text, each returning a new string.
 */
#include "ServerText.hpp"

#include <cctype>

namespace cw::platform {

std::string ServerText::Str(const nlohmann::ordered_json& object, const char* name) {
    // The kind is checked first, so arrays, numbers and discarded parses give "" as well.
    if (!object.is_object()) return {};
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Drops whitespace inside the code too: " ab 12" becomes "AB12". The casts keep bytes above 127
// from reaching the ctype functions as negative values.
std::string ServerText::NormalizedCode(std::string_view code) {
    std::string out;
    for (char c : code)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// One pass over the input, so the "&" of an entity just written is not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c".
std::string ServerText::Html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace cw::platform
