/*
 * Compares AES-CBC encryption and decryption with answers made by openssl, for text and for byte
 * vectors. The cipher side is Base64 in both forms, and the plain text is padded with zero bytes
 * up to whole 16-byte blocks. The later tests cover what follows from that padding, the errors
 * raised for damaged cipher text, and the length rules for the key and IV.
 */
#include "startup/TestKeys.hpp"

#include "foundations/AESUtil.hpp"
#include "foundations/CryptoError.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace cw;

namespace {

// Copies the characters byte for byte, so the text and byte forms can share one table of expected
// values.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

// Expected texts: the plain text zero-padded by hand to whole blocks, then
// `openssl enc -aes-<bits>-cbc -K <key hex> -iv <iv hex> -nopad | base64 -w0`.
TEST(AESUtil, MatchesOpensslKnownAnswers) {
    struct Row {
        std::string_view key;
        std::string plain;
        std::string cipher;
    };
    using namespace testkeys;
    // "abcde" is 5 bytes plus 11 zeros, one block, so 24 Base64 characters. "Crumbwise level12" is
    // 17 bytes and needs two blocks, so 44 characters. Empty text has no block at all and stays
    // empty.
    const std::vector<Row> rows = {
        {AES128, "", ""},
        {AES128, "abcde", "MZb4gZs+8Bg6LV9K5gEzEQ=="},
        // One full block gets no extra padding block.
        {AES128, "Crumbwise level1", "o4i32qXF1noTGgL7wxlfQA=="},
        {AES128, "Crumbwise level12", "o4i32qXF1noTGgL7wxlfQFuLYY30Eld8CUpp1vZNKzc="},
        {AES128, "饼干消消乐", "OkBE5xmknUKRRAOdaKR9KQ=="},
        {AES128, "你好，饼干世界！", "fs67mZHP7dkblt+kVyCPGDUNB8uGvTMx9+MM5DRRKos="},
        {AES192, "Crumbwise level12", "Tj2uD96stKeJNphwRlfQo+IurbamNwnRfdNpLILRKHc="},
        {AES192, "饼干消消乐", "rHQYHz5tC1o02bxJYQVRsQ=="},
        {AES256, "Crumbwise level12", "tNoETKGjFIYvHq39eYKtq4MKsVIzxHyEK46xiTOC1AA="},
        {AES256, "饼干消消乐", "ncs2uFmLvURUOHXHgoDmUQ=="},
        {AES128Utf8, "Crumbwise level12", "GIcdIRTdpkXCHYsoHNKoLAWAXxoE5gEKHGIuoxzr+kE="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " / " + row.plain);
        EXPECT_EQ(AESUtil::Encrypt(row.plain, row.key, AESIV), row.cipher);
        EXPECT_EQ(AESUtil::Decrypt(row.cipher, row.key, AESIV), row.plain);
        // The byte forms carry the Base64 characters as bytes, not the raw cipher blocks, hence
        // Bytes(row.cipher).
        EXPECT_EQ(AESUtil::Encrypt(Bytes(row.plain), row.key, AESIV), Bytes(row.cipher));
        EXPECT_EQ(AESUtil::Decrypt(Bytes(row.cipher), row.key, AESIV), Bytes(row.plain));
        // DecryptInternal takes Base64 text but returns bytes, so it is compared with the plain
        // bytes.
        EXPECT_EQ(AESUtil::DecryptInternal(row.cipher, row.key, AESIV), Bytes(row.plain));
    }
}

// Zero padding stores no length, so decryption can only strip zeros from the end. A zero with
// other data after it must survive.
TEST(AESUtil, DecryptionDropsOnlyTrailingZeroBytes) {
    struct Row {
        std::string what;
        std::string cipher; // openssl -nopad of the exact padded bytes
        std::string plain;
    };
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL: "a\0b"s has three characters, while a plain literal
    // would be cut after the a. In the last row "ab" is followed by 30 zeros, so stripping must
    // run back through the whole second block into the first.
    const std::vector<Row> rows = {
        {"a block of zeros", "E5vMJ7q9SGmz/KOXLGPULw==", ""},
        {"inner zero kept", "QXSG2QzKkRM+8lTP+m1BYw==", "a\0b"s},
        {"zeros across blocks", "o+AijnMUs7re/JR8qzYbJA2inPfj6Txbj/8B8QBJKvs=", "ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(AESUtil::DecryptInternal(row.cipher, testkeys::AES128, testkeys::AESIV), Bytes(row.plain));
    }
    // Trailing NUL characters are indistinguishable from padding.
    EXPECT_EQ(AESUtil::Encrypt("a\0b"s, testkeys::AES128, testkeys::AESIV), "QXSG2QzKkRM+8lTP+m1BYw==");
    // The round trip returns "ab" for "ab\0\0": data that ends in zero bytes does not come back
    // whole.
    EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt("ab\0\0"s, testkeys::AES128, testkeys::AESIV),
                               testkeys::AES128, testkeys::AESIV),
              "ab");
}

TEST(AESUtil, CorruptCipherTextRaisesCatchableError) {
    struct Row {
        std::string text;
        std::string message;
    };
    // Base64 is checked before the block length. "QUJD" decodes properly to 3 bytes and so reaches
    // the second check, while "QQ" already fails the first.
    const std::vector<Row> rows = {
        {"not base64!", "not valid Base64"},
        {"QQ", "not valid Base64"},       // padding missing
        {"QQ==QQ==", "not valid Base64"}, // data after padding
        {"o4i32qXF1noTGgL7wxlfQA=", "not valid Base64"},
        {"QUJD", "not a whole number of 16-byte blocks"},                     // 3 bytes
        {"o4i32qXF1noTGgL7wxlfQFs=", "not a whole number of 16-byte blocks"}, // 17 bytes
        {"plaintextvalue12", "not a whole number of 16-byte blocks"},         // 12 bytes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Runs one call and looks for the expected part of the message. Another exception type is
        // not caught here, so it leaves the test body and fails the test.
        auto expectError = [&](auto&& call) {
            try {
                call();
                ADD_FAILURE() << "no error raised";
            } catch (const CryptoError& e) {
                EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
            }
        };
        expectError([&] { AESUtil::DecryptInternal(row.text, testkeys::AES128, testkeys::AESIV); });
        expectError([&] { AESUtil::Decrypt(row.text, testkeys::AES128, testkeys::AESIV); });
        // The byte form decodes Base64 too, so the same bad texts must give the same errors.
        expectError([&] { AESUtil::Decrypt(Bytes(row.text), testkeys::AES128, testkeys::AESIV); });
    }
}

TEST(AESUtil, ExplicitKeyAndIVOfWrongLengthAreRefusedEvenForEmptyData) {
    struct Row {
        std::string key, iv;
    };
    // Each row breaks one of the two values: keys of 0, 15, 17 and 33 bytes, then IVs of 0 and 17
    // bytes.
    const std::vector<Row> rows = {
        {"", "Hs3Nf8Yc0Ub6Ja5D"},
        {"Kp7vQz2Lm9Xw4Rt", "Hs3Nf8Yc0Ub6Ja5D"},
        {"Kp7vQz2Lm9Xw4Rt1K", "Hs3Nf8Yc0Ub6Ja5D"},
        {"Dm5Qx8Lr2Vt7Zp4Wk9Nc3Yb6Hj1Fs0Gax", "Hs3Nf8Yc0Ub6Ja5D"},
        {"Kp7vQz2Lm9Xw4Rt1", ""},
        {"Kp7vQz2Lm9Xw4Rt1", "Hs3Nf8Yc0Ub6Ja5Dx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + " / " + row.iv);
        // Empty data encrypts to an empty result, so a shortcut for it placed before the length
        // checks would let a bad key through unnoticed.
        for (std::string data : {"", "abcde"}) {
            EXPECT_THROW(AESUtil::Encrypt(data, row.key, row.iv), CryptoError);
            EXPECT_THROW(AESUtil::Encrypt(Bytes(data), row.key, row.iv), CryptoError);
        }
        EXPECT_THROW(AESUtil::Decrypt("", row.key, row.iv), CryptoError);
        // This is the known cipher text of "abcde", so the key or IV is the sole reason to throw.
        EXPECT_THROW(AESUtil::DecryptInternal("MZb4gZs+8Bg6LV9K5gEzEQ==", row.key, row.iv), CryptoError);
    }
}
