/*
 * Loads a named DES key resource and lets its texts out only after both pass the same rule. Key
 * and IV each read the resource again.
 */
#include "foundations/DESKey.hpp"

#include "foundations/CryptoError.hpp"
#include "foundations/KeyResource.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace cw {
namespace {

// The length test counts bytes, so six ASCII letters and one "é" make 8 and are refused only by
// the second test.
void CheckEightAscii(std::string_view what, std::string_view text) {
    if (text.size() != 8) throw CryptoError(fmt::format("DES {} must be 8 bytes, not {}", what, text.size()));
    // Where char is signed, a byte such as 0xC3 is negative and would slip past the comparison
    // without the cast.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        throw CryptoError(fmt::format("DES {} must be ASCII text", what));
}

KeyResource LoadChecked(std::string_view keyName) {
    KeyResource res = KeyResource::Load("DESKey", keyName);
    DESKey::CheckKey(res.key);
    DESKey::CheckIV(res.iv);
    return res;
}

} // namespace

std::string DESKey::DefaultKey() {
    return Key(DEFAULT_NAME);
}

std::string DESKey::DefaultIV() {
    return IV(DEFAULT_NAME);
}

std::string DESKey::Key(std::string_view keyName) {
    return LoadChecked(keyName).key;
}

std::string DESKey::IV(std::string_view keyName) {
    return LoadChecked(keyName).iv;
}

void DESKey::CheckKey(std::string_view key) {
    CheckEightAscii("key", key);
}

void DESKey::CheckIV(std::string_view iv) {
    CheckEightAscii("IV", iv);
}

} // namespace cw
