#pragma once

#include <string>
#include <string_view>

namespace cw {

// The "key" and "iv" texts of a key resource. Read from disk on every call, never cached, so a
// patched key file takes effect at once.
struct KeyResource {
    std::string key;
    std::string iv;

    // `type` only names the resource in error messages. Throws CryptoError when the resource is
    // missing, is not a JSON object, or lacks either text field.
    static KeyResource Load(std::string_view type, std::string_view path);
};

} // namespace cw
