/*
 * Wraps nettle's Base64 coder for whole buffers held in memory.
 */
#include "foundations/Base64.hpp"

#include <nettle/base64.h>

namespace cw {

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for every three bytes begun: 16 bytes need 24.
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    // An upper bound, cut to the real length once decoding succeeds.
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = 0;
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data())) return std::nullopt;
    // Catches text that stops inside a group or lacks padding.
    if (!base64_decode_final(&ctx)) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace cw
