/*
 * Runs single DES in CBC mode through nettle. EncryptRaw and DecryptRaw do the padding and the
 * cipher work on raw bytes; the text overloads add Base64 around them, and the byte overloads pass
 * straight through. The Default forms fetch the packaged key and IV and then call the ordinary
 * ones.
 */
#include "foundations/DESUtil.hpp"

#include "foundations/Base64.hpp"
#include "foundations/CryptoError.hpp"
#include "foundations/DESKey.hpp"

#include <fmt/format.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>

namespace cw {
namespace {

constexpr std::size_t BLOCK = DES_BLOCK_SIZE;

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// cbc_encrypt calls its cipher with an untyped context, while des_encrypt expects a des_ctx. This
// adapter restores the type, which avoids calling through a function pointer of the wrong type.
void EncryptBlock(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Takes the same context as EncryptBlock: DES decryption uses the same round keys in reverse
// order, so there is no separate key setup.
void DecryptBlock(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// The prepared key and the running IV of one message. The CBC calls change iv as they go, so each
// operation makes a new Cipher.
struct Cipher {
    des_ctx ctx{};
    std::array<std::uint8_t, BLOCK> iv{};

    Cipher(std::string_view key, std::string_view ivText) {
        // Both checks precede the reads below, which take eight bytes from each text whatever its
        // size.
        DESKey::CheckKey(key);
        DESKey::CheckIV(ivText);
        // Parity bits are ignored; a weak key is still a working key, so its flag is not an error.
        des_set_key(&ctx, BytesOf(key).data());
        std::copy_n(BytesOf(ivText).data(), BLOCK, iv.begin());
    }
};

std::vector<std::uint8_t> EncryptRaw(std::span<const std::uint8_t> plain, std::string_view key,
                                     std::string_view iv) {
    Cipher cipher(key, iv);
    // PKCS#7 always adds 1 to 8 bytes, each holding the count.
    std::size_t pad = BLOCK - plain.size() % BLOCK;
    std::vector<std::uint8_t> in(plain.begin(), plain.end());
    // Five bytes gain three bytes of value 3; eight bytes gain a whole block of value 8, making
    // 16. Empty input becomes one full block, so the cipher text is never empty.
    in.insert(in.end(), pad, static_cast<std::uint8_t>(pad));
    std::vector<std::uint8_t> out(in.size());
    cbc_encrypt(&cipher.ctx, EncryptBlock, BLOCK, cipher.iv.data(), in.size(), out.data(), in.data());
    return out;
}

std::vector<std::uint8_t> DecryptRaw(std::span<const std::uint8_t> data, std::string_view key,
                                     std::string_view iv) {
    Cipher cipher(key, iv);
    // Refusing empty input also keeps out.back() below valid.
    if (data.empty() || data.size() % BLOCK != 0)
        throw CryptoError(
            fmt::format("DES cipher text of {} bytes is not a whole number of 8-byte blocks", data.size()));
    std::vector<std::uint8_t> out(data.size());
    cbc_decrypt(&cipher.ctx, DecryptBlock, BLOCK, cipher.iv.data(), data.size(), out.data(), data.data());
    std::uint8_t pad = out.back();
    // The range test must run first, as it keeps out.end() - pad inside the buffer, which holds at
    // least 8 bytes. An ending of 03 03 03 passes and loses three bytes; 02 03 03 fails.
    bool padded = pad >= 1 && pad <= BLOCK &&
                  std::all_of(out.end() - pad, out.end(), [pad](std::uint8_t b) { return b == pad; });
    if (!padded) throw CryptoError("DES plain text has bad padding (wrong key or damaged cipher text)");
    out.resize(out.size() - pad);
    return out;
}

} // namespace

std::string DESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
    return Base64::Encode(EncryptRaw(BytesOf(text), key, iv));
}

std::string DESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv) {
    // Cipher repeats these checks, but making them here reports a bad key or IV ahead of bad
    // Base64.
    DESKey::CheckKey(key);
    DESKey::CheckIV(iv);
    auto bytes = Base64::Decode(text);
    if (!bytes) throw CryptoError("DES cipher text is not valid Base64");
    return std::string(TextOf(DecryptRaw(*bytes, key, iv)));
}

std::vector<std::uint8_t> DESUtil::Encrypt(std::span<const std::uint8_t> bytes, std::string_view key,
                                           std::string_view iv) {
    // No Base64 here, unlike the byte form of AESUtil::Encrypt.
    return EncryptRaw(bytes, key, iv);
}

std::vector<std::uint8_t> DESUtil::Decrypt(std::span<const std::uint8_t> bytes, std::string_view key,
                                           std::string_view iv) {
    return DecryptRaw(bytes, key, iv);
}

std::string DESUtil::DefaultEncrypt(std::string_view text) {
    return Encrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

std::string DESUtil::DefaultDecrypt(std::string_view text) {
    return Decrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

std::vector<std::uint8_t> DESUtil::DefaultEncrypt(std::span<const std::uint8_t> bytes) {
    return Encrypt(bytes, DESKey::DefaultKey(), DESKey::DefaultIV());
}

std::vector<std::uint8_t> DESUtil::DefaultDecrypt(std::span<const std::uint8_t> bytes) {
    return Decrypt(bytes, DESKey::DefaultKey(), DESKey::DefaultIV());
}

} // namespace cw
