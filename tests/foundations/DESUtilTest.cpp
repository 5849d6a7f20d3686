/*
 * Compares DES-CBC encryption and decryption with answers made by openssl, once with an explicit
 * key and once with the key read from the DESKey resource. The text forms use Base64, while the
 * byte forms hold raw cipher blocks. Padding is added every time, even to empty or block-sized
 * input, so cipher text has at least one 8-byte block. The error tests rely on that rule and on
 * the key and IV being 8 ASCII bytes.
 */
#include "startup/TestKeys.hpp"

#include "foundations/CryptoError.hpp"
#include "foundations/DESUtil.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace cw;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// One plain text and its Base64 cipher text, shared by the explicit-key and default-key tests so
// both must give identical results.
struct Known {
    std::string plain;
    std::string cipher;
};

// printf '%s' <plain> | openssl enc -des-cbc -provider legacy -provider default -K <key hex> -iv <iv hex> |
// base64 -w0 with the test key "Tz4Kq8Wm" and IV "Lp2Vx7Rc".
const std::vector<Known> KNOWN = {
    {"", "VUNIMl5FvJc="},
    {"abcdefg", "eQ6C+EwpmHE="},
    // A full block still gets a whole padding block.
    {"Crumbwis", "jKCLIyS5bOPi1MhLa9bIqQ=="},
    {"饼干消消乐", "d7fgzCb4p2MPPYO1E1XH2w=="},
    {R"({"Server":"http://127.0.0.1:8080"})", "WTIY5rcJzJavHkNy2+23TV6yt5lK0fuNmjyamzrZLv9hxk9BxRpgyg=="},
};

} // namespace

TEST(DESUtil, TextFormsMatchOpensslKnownAnswers) {
    for (const Known& row : KNOWN) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(DESUtil::Encrypt(row.plain, testkeys::DES, testkeys::DESIV), row.cipher);
        // Empty text gives one block of pure padding, 8 bytes or 12 Base64 characters, which must
        // decrypt to empty again.
        EXPECT_EQ(DESUtil::Decrypt(row.cipher, testkeys::DES, testkeys::DESIV), row.plain);
    }
}

TEST(DESUtil, ByteFormsAreRawCipherBytes) {
    // The same openssl command, piped through xxd -p instead of base64.
    const std::vector<std::uint8_t> cipher = {0x8c, 0xa0, 0x8b, 0x23, 0x24, 0xb9, 0x6c, 0xe3,
                                              0xe2, 0xd4, 0xc8, 0x4b, 0x6b, 0xd6, 0xc8, 0xa9};
    // 8 plain bytes become 16 cipher bytes because a full block of padding follows. These are the
    // bytes behind the Base64 answer for "Crumbwis" in KNOWN.
    EXPECT_EQ(DESUtil::Encrypt(Bytes("Crumbwis"), testkeys::DES, testkeys::DESIV), cipher);
    EXPECT_EQ(DESUtil::Decrypt(cipher, testkeys::DES, testkeys::DESIV), Bytes("Crumbwis"));
}

TEST(DESUtil, DefaultFormsUseTheDESKeyResource) {
    // The default forms look up the DESKey resource when called, so this folder has to stay alive
    // until the last of them.
    TestKeyFolder keys;
    for (const Known& row : KNOWN) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(DESUtil::DefaultEncrypt(row.plain), row.cipher);
        EXPECT_EQ(DESUtil::DefaultDecrypt(row.cipher), row.plain);
        std::vector<std::uint8_t> raw = DESUtil::DefaultEncrypt(Bytes(row.plain));
        // The same key, IV and data give the same cipher bytes every time, so the two results can
        // be compared directly.
        EXPECT_EQ(DESUtil::Encrypt(Bytes(row.plain), testkeys::DES, testkeys::DESIV), raw);
        EXPECT_EQ(DESUtil::DefaultDecrypt(raw), Bytes(row.plain));
    }
    // A different key resource gives a different cipher text.
    keys.Folder().WriteKey("DESKey", "Wm8qK4zT", testkeys::DESIV);
    EXPECT_NE(DESUtil::DefaultEncrypt("abcdefg"), "eQ6C+EwpmHE=");
}

TEST(DESUtil, UndecodableOrBadlyPaddedCipherTextRaisesClearError) {
    // Valid padding ends in a byte n from 1 to 8, with the last n bytes all equal to n. 0, 9 and a
    // letter are out of range, and the row with differing bytes breaks the second half of the
    // rule. Empty text is an error as well, because even empty plain text encrypts to 8 bytes.
    struct Row {
        std::string what;
        std::string text;
        std::string message;
    };
    // The padding rows are single blocks encrypted with openssl -nopad, so no valid padding hides in them.
    const std::vector<Row> rows = {
        {"last byte 0", "rYl8qe1yBXM=", "bad padding"},
        {"pad bytes differ", "ity0+UNIJ2U=", "bad padding"},
        {"last byte 9", "Ji+L4+WMzq4=", "bad padding"},
        {"last byte a letter", "VEYuniie3yc=", "bad padding"},
        {"empty", "", "not a whole number of 8-byte blocks"},
        {"3 bytes", "QUJD", "not a whole number of 8-byte blocks"},
        {"not Base64", "%%%%", "not valid Base64"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            DESUtil::Decrypt(row.text, testkeys::DES, testkeys::DESIV);
            ADD_FAILURE() << "no error raised";
        } catch (const CryptoError& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
    // The byte form does no Base64 decoding, so these 7 bytes fail on the block length itself.
    EXPECT_THROW(DESUtil::Decrypt(Bytes("1234567"), testkeys::DES, testkeys::DESIV), CryptoError);
    EXPECT_THROW(DESUtil::Decrypt(std::vector<std::uint8_t>{}, testkeys::DES, testkeys::DESIV), CryptoError);
}

TEST(DESUtil, KeyAndIVMustBeEightAsciiBytes) {
    struct Row {
        std::string key, iv;
    };
    // "密钥ab" is 3 + 3 + 1 + 1 = 8 bytes in UTF-8. It passes a length check, so those rows test the
    // ASCII rule alone.
    const std::vector<Row> rows = {
        {"Tz4Kq8W", "Lp2Vx7Rc"}, {"Tz4Kq8Wmx", "Lp2Vx7Rc"}, {"Tz4Kq8Wm", ""},
        {"Tz4Kq8Wm", "Lp2Vx7R"}, {"密钥ab", "Lp2Vx7Rc"},    {"Tz4Kq8Wm", "密钥ab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + " / " + row.iv);
        EXPECT_THROW(DESUtil::Encrypt("abcdefg", row.key, row.iv), CryptoError);
        EXPECT_THROW(DESUtil::Encrypt(Bytes("abcdefg"), row.key, row.iv), CryptoError);
        // A known good cipher text, so the error can only come from the key or IV.
        EXPECT_THROW(DESUtil::Decrypt("eQ6C+EwpmHE=", row.key, row.iv), CryptoError);
    }
}
