#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Standard Base64 ("+", "/", "=" padding, no line breaks) for the cipher texts.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Empty when `text` is not valid Base64 (bad character, missing or misplaced padding).
    // Blanks and line breaks between characters are skipped, as other decoders do.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace cw
