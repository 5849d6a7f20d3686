/*
 * Encrypts with AES-CBC through nettle and wraps the result in Base64; decryption runs the same
 * path backwards. The public overloads differ only in the types they take and return, and both
 * Decrypt forms meet in DecryptInternal. Each call builds its own Cipher, because an object serves
 * one message in one direction.
 */
#include "foundations/AESUtil.hpp"

#include "foundations/AESKey.hpp"
#include "foundations/Base64.hpp"
#include "foundations/CryptoError.hpp"

#include <fmt/format.h>
#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/nettle-meta.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

namespace cw {
namespace {

constexpr std::size_t BLOCK = AES_BLOCK_SIZE;

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One keyed AES context for 128, 192 or 256 bits, chosen by the key's length.
class Cipher {
public:
    // The checks must come first: setKey reads as many bytes as the chosen variant needs, and the
    // IV copy reads a full block. The direction is fixed here because nettle prepares different
    // round keys for encrypting and decrypting.
    Cipher(std::string_view key, std::string_view iv, bool encrypt) {
        AESKey::CheckKey(key);
        AESKey::CheckIV(iv);
        meta_ = key.size() == 16 ? &nettle_aes128 : key.size() == 24 ? &nettle_aes192 : &nettle_aes256;
        assert(meta_->context_size <= ctx_.size());
        auto setKey = encrypt ? meta_->set_encrypt_key : meta_->set_decrypt_key;
        setKey(ctx_.data(), BytesOf(key).data());
        std::copy_n(BytesOf(iv).data(), BLOCK, iv_.begin());
    }

    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) {
        // Zero padding: fill the last partial block only.
        std::vector<std::uint8_t> in(plain.begin(), plain.end());
        // Rounds up to whole blocks: 20 bytes give (20 + 15) / 16 * 16 = 32, while 16 stay 16 and
        // 0 stays 0.
        in.resize((plain.size() + BLOCK - 1) / BLOCK * BLOCK, 0);
        std::vector<std::uint8_t> out(in.size());
        if (!in.empty())
            cbc_encrypt(ctx_.data(), meta_->encrypt, BLOCK, iv_.data(), in.size(), out.data(), in.data());
        return out;
    }

    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher) {
        // Zero passes this test, so an empty cipher text decrypts to an empty result, matching
        // what Encrypt returns for empty input.
        if (cipher.size() % BLOCK != 0)
            throw CryptoError(fmt::format(
                "AES cipher text of {} bytes is not a whole number of 16-byte blocks", cipher.size()));
        std::vector<std::uint8_t> out(cipher.size());
        if (!out.empty())
            cbc_decrypt(ctx_.data(), meta_->decrypt, BLOCK, iv_.data(), cipher.size(), out.data(),
                        cipher.data());
        // The padding length is not stored, so zeros of the data go too: 01 00 00 comes back as
        // 01.
        while (!out.empty() && out.back() == 0)
            out.pop_back();
        return out;
    }

private:
    const nettle_cipher* meta_ = nullptr;
    // Raw storage for whichever of the three contexts is in use, sized by the largest; the
    // alignment lets nettle treat it as its own struct.
    alignas(std::max_align_t) std::array<std::uint8_t, sizeof(aes256_ctx)> ctx_{};
    // The CBC calls overwrite this with the last cipher block, so a second message would not start
    // from the caller's IV.
    std::array<std::uint8_t, BLOCK> iv_{};
};

} // namespace

std::string AESUtil::Encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Base64::Encode(Cipher(key, iv, true).Encrypt(BytesOf(data)));
}

std::string AESUtil::Decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    std::vector<std::uint8_t> plain = DecryptInternal(data, key, iv);
    return std::string(TextOf(plain));
}

std::vector<std::uint8_t> AESUtil::Encrypt(std::span<const std::uint8_t> data, std::string_view key,
                                           std::string_view iv) {
    std::string text = Base64::Encode(Cipher(key, iv, true).Encrypt(data));
    // One byte per Base64 character, so 16 cipher bytes come out as 24.
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> AESUtil::Decrypt(std::span<const std::uint8_t> data, std::string_view key,
                                           std::string_view iv) {
    return DecryptInternal(TextOf(data), key, iv);
}

std::vector<std::uint8_t> AESUtil::DecryptInternal(std::string_view data, std::string_view key,
                                                   std::string_view iv) {
    // Built before decoding, so a bad key or IV is reported ahead of bad Base64.
    Cipher cipher(key, iv, false);
    auto bytes = Base64::Decode(data);
    if (!bytes) throw CryptoError("AES cipher text is not valid Base64");
    return cipher.Decrypt(*bytes);
}

} // namespace cw
