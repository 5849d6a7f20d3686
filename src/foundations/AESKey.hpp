#pragma once

#include "foundations/KeyResource.hpp"

#include <string>
#include <string_view>

namespace cw {

// The AES key resource ({"key": ..., "iv": ...}) packaged with the build, read on every use.
// All functions throw CryptoError when the resource is missing or malformed, or when its key is not
// 16, 24 or 32 UTF-8 bytes or its IV not exactly 16.
class AESKey {
public:
    static constexpr std::string_view DEFAULT_NAME = "AESKey";

    static std::string DefaultKey();
    static std::string DefaultIV();
    // Both from one reading of the resource, for a use that needs the pair.
    static KeyResource DefaultPair();
    // The fields of the AES key resource at path `keyName`.
    static std::string Key(std::string_view keyName);
    static std::string IV(std::string_view keyName);

    // The length rules, shared with the cipher so explicit keys are held to them too.
    static void CheckKey(std::string_view key);
    static void CheckIV(std::string_view iv);
};

} // namespace cw
