#pragma once

#include <stdexcept>

namespace cw {

// Raised by the cipher helpers: a missing or malformed key resource, a key or IV of the wrong length,
// or a cipher text that cannot be decoded or unpadded. Nothing in the helpers catches it.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace cw
