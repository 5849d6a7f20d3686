/*
 * Wraps nettle's one-shot hashing and the system's random source, and returns everything as
 * lowercase hexadecimal text. The digests share Hex for output and Bytes for input, and no state
 * is kept between calls.
 */
#include "ServerCrypto.hpp"

#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/pbkdf2.h>
#include <nettle/sha2.h>

#include <random>

namespace cw::platform {
namespace {

// High half first: 0x3f gives 3 and 15, hence "3f". Output is twice as long as the input.
std::string Hex(const unsigned char* data, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += "0123456789abcdef"[data[i] >> 4];
        out += "0123456789abcdef"[data[i] & 15];
    }
    return out;
}

// Only a cast: the pointer is good as long as the text behind the view lives.
const uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

} // namespace

// The result has two characters per byte, so 16 bytes make 32 characters. Each draw contributes
// its low 8 bits only.
std::string ServerCrypto::RandomHex(std::size_t bytes) {
    std::random_device entropy;
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned v = entropy() & 0xff;
        out += "0123456789abcdef"[v >> 4];
        out += "0123456789abcdef"[v & 15];
    }
    return out;
}

std::string ServerCrypto::HmacSha256Hex(std::string_view key, std::string_view message) {
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, key.size(), Bytes(key));
    hmac_sha256_update(&ctx, message.size(), Bytes(message));
    unsigned char digest[SHA256_DIGEST_SIZE];
    hmac_sha256_digest(&ctx, sizeof digest, digest);
    return Hex(digest, sizeof digest);
}

std::string ServerCrypto::PasswordHash(std::string_view password, std::string_view salt) {
    unsigned char out[32];
    // The 20000 rounds and the 32-byte output are part of what a stored hash means: changing
    // either makes earlier hashes stop matching. The salt goes in as the characters given, not
    // decoded from hexadecimal.
    pbkdf2_hmac_sha256(password.size(), Bytes(password), 20000, salt.size(), Bytes(salt), sizeof out, out);
    return Hex(out, sizeof out);
}

std::string ServerCrypto::Sha256Hex(std::string_view data) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, data.size(), Bytes(data));
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    return Hex(digest, sizeof digest);
}

std::string ServerCrypto::Md5Hex(std::string_view data) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), Bytes(data));
    unsigned char digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    return Hex(digest, sizeof digest);
}

bool ServerCrypto::Equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Gathers the differing bits of all positions instead of leaving at the first mismatch; 'a'
    // against 'c' leaves 2. Only a difference in length returns early.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace cw::platform
