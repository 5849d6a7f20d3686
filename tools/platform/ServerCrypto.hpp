#pragma once

#include <string>
#include <string_view>

namespace cw::platform {

// Random ids and the hashes the reference server needs (nettle).
class ServerCrypto {
public:
    // `bytes` bytes of system entropy as lowercase hexadecimal.
    static std::string RandomHex(std::size_t bytes);
    static std::string HmacSha256Hex(std::string_view key, std::string_view message);
    // PBKDF2-HMAC-SHA256 of a password with its salt, hexadecimal.
    static std::string PasswordHash(std::string_view password, std::string_view salt);
    static std::string Sha256Hex(std::string_view data);
    static std::string Md5Hex(std::string_view data);
    // Compares in time independent of where the texts differ.
    static bool Equal(std::string_view a, std::string_view b);
};

} // namespace cw::platform
