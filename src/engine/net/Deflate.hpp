#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// Raw DEFLATE (RFC 1951: no zlib header, no checksum) over zlib.
class Deflate {
public:
    static std::string Compress(std::string_view data);
    // The inflated bytes, or nothing when `data` is not one complete raw DEFLATE stream or would
    // inflate to more than `maxBytes`.
    static std::optional<std::string> Decompress(std::string_view data, std::size_t maxBytes);
};

} // namespace cw
