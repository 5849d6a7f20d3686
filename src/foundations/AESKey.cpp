/*
 * Loads a named key resource and checks the length of both its texts before handing out either.
 * Key and IV each read the file anew, so only DefaultPair guarantees that the two belong together.
 */
#include "foundations/AESKey.hpp"

#include "foundations/CryptoError.hpp"
#include "foundations/KeyResource.hpp"

#include <fmt/format.h>

namespace cw {
namespace {

// Both fields are checked even if one is wanted, so Key also throws for a bad IV.
KeyResource LoadChecked(std::string_view keyName) {
    KeyResource res = KeyResource::Load("AESKey", keyName);
    AESKey::CheckKey(res.key);
    AESKey::CheckIV(res.iv);
    return res;
}

} // namespace

std::string AESKey::DefaultKey() {
    return Key(DEFAULT_NAME);
}

std::string AESKey::DefaultIV() {
    return IV(DEFAULT_NAME);
}

KeyResource AESKey::DefaultPair() {
    return LoadChecked(DEFAULT_NAME);
}

std::string AESKey::Key(std::string_view keyName) {
    return LoadChecked(keyName).key;
}

std::string AESKey::IV(std::string_view keyName) {
    return LoadChecked(keyName).iv;
}

void AESKey::CheckKey(std::string_view key) {
    // Bytes count, not characters: 15 ASCII letters and one "é" make 17.
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw CryptoError(fmt::format("AES key must be 16, 24 or 32 bytes, not {}", key.size()));
}

void AESKey::CheckIV(std::string_view iv) {
    if (iv.size() != 16) throw CryptoError(fmt::format("AES IV must be 16 bytes, not {}", iv.size()));
}

} // namespace cw
