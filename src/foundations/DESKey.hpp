#pragma once

#include <string>
#include <string_view>

namespace cw {

// The DES key resource ({"key": ..., "iv": ...}) packaged with the build, read on every use.
// All functions throw CryptoError when the resource is missing or malformed, or when its key or IV
// is not exactly 8 ASCII characters.
class DESKey {
public:
    static constexpr std::string_view DEFAULT_NAME = "DESKey";

    static std::string DefaultKey();
    static std::string DefaultIV();
    // The fields of the DES key resource at path `keyName`.
    static std::string Key(std::string_view keyName);
    static std::string IV(std::string_view keyName);

    // The length rules, shared with the cipher. Non-ASCII text is refused rather than replaced,
    // which would silently weaken the key.
    static void CheckKey(std::string_view key);
    static void CheckIV(std::string_view iv);
};

} // namespace cw
