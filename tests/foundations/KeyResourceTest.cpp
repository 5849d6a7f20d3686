/*
 * Checks how AES and DES keys are read from JSON key resources below a resource root. Each case
 * writes key files to a temporary folder, points the root at it and calls the readers through a
 * small table of function pointers, so one test body serves both key types. The last test applies
 * the same readers to the asset folder.
 */
#include "startup/TempFolder.hpp"
#include "startup/TestKeys.hpp"

#include "foundations/AESKey.hpp"
#include "foundations/CryptoError.hpp"
#include "foundations/DESKey.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace cw;

namespace {

// The readers of one key type: two for the default resource, whose name is in resource, and two
// that take a resource path.
struct KeyType {
    const char* resource;
    std::string (*defaultKey)();
    std::string (*defaultIV)();
    std::string (*key)(std::string_view);
    std::string (*iv)(std::string_view);
};

const KeyType AES{"AESKey", AESKey::DefaultKey, AESKey::DefaultIV, AESKey::Key, AESKey::IV};
const KeyType DES{"DESKey", DESKey::DefaultKey, DESKey::DefaultIV, DESKey::Key, DESKey::IV};

} // namespace

TEST(KeyResource, ReadsFieldsAtDefaultAndNamedPathsAfreshOnEveryUse) {
    struct Row {
        // A reference to one of the constants above, which live for the whole program.
        const KeyType& type;
        std::string key, iv, nextKey, nextIV;
    };
    // The replacement keys also change length: the first row goes from 16 to 24 bytes and the
    // second from 32 to 16. "密钥密钥1a2b" counts as 4 x 3 + 4 = 16 bytes, so AES keys may hold
    // non-ASCII text.
    const std::vector<Row> rows = {
        {AES, "Kp7vQz2Lm9Xw4Rt1", "Hs3Nf8Yc0Ub6Ja5D", "q9Vx2Lp7Rm4Tz8Wc3Nb6Yh1K", "0000111122223333"},
        {AES, "Dm5Qx8Lr2Vt7Zp4Wk9Nc3Yb6Hj1Fs0Ga", "Hs3Nf8Yc0Ub6Ja5D", "密钥密钥1a2b", "Ja5DHs3Nf8Yc0Ub6"},
        {DES, "Tz4Kq8Wm", "Lp2Vx7Rc", "Wm8qK4zT", "cR7xV2pL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type.resource);
        TempFolder folder;
        // Declared after folder and so destroyed before it: the root stops pointing at the folder
        // while the folder object still exists.
        ScopedResourceRoot root(folder.Path());
        folder.WriteKey(row.type.resource, row.key, row.iv);
        // Holds different values from the default resource, so a reader that ignored its path
        // argument would be noticed.
        folder.WriteKey("Keys/Other", row.nextKey, row.nextIV);
        EXPECT_EQ(row.type.defaultKey(), row.key);
        EXPECT_EQ(row.type.defaultIV(), row.iv);
        EXPECT_EQ(row.type.key("Keys/Other"), row.nextKey);
        EXPECT_EQ(row.type.iv("Keys/Other"), row.nextIV);

        // A patched key file is used at once.
        folder.WriteKey(row.type.resource, row.nextKey, row.nextIV);
        // Readers that kept the values from the first read would still return the old key here.
        EXPECT_EQ(row.type.defaultKey(), row.nextKey);
        EXPECT_EQ(row.type.defaultIV(), row.nextIV);
    }
}

TEST(KeyResource, MissingOrMalformedResourceRaisesClearError) {
    // The message column holds just the telling part of the error, so the wording around it may
    // change without breaking the test.
    struct Row {
        const char* what;
        const KeyType& type;
        std::optional<std::string> file; // contents of the default resource; none = missing
        std::string message;             // part of the error text
    };
    const std::vector<Row> rows = {
        {"AES missing", AES, std::nullopt, "AESKey resource \"AESKey\" not found"},
        {"DES missing", DES, std::nullopt, "DESKey resource \"DESKey\" not found"},
        {"not JSON", AES, "key=Kp7vQz2Lm9Xw4Rt1", "not a JSON object"},
        {"array", DES, R"(["Tz4Kq8Wm", "Lp2Vx7Rc"])", "not a JSON object"},
        {"no iv", AES, R"({"key": "Kp7vQz2Lm9Xw4Rt1"})", "no text field \"iv\""},
        {"key a number", DES, R"({"key": 12345678, "iv": "Lp2Vx7Rc"})", "no text field \"key\""},
        {"AES key 15 bytes", AES, R"({"key": "Kp7vQz2Lm9Xw4Rt", "iv": "Hs3Nf8Yc0Ub6Ja5D"})", "16, 24 or 32"},
        {"AES key 17 bytes", AES, R"({"key": "Kp7vQz2Lm9Xw4Rt1x", "iv": "Hs3Nf8Yc0Ub6Ja5D"})",
         "16, 24 or 32"},
        {"AES key 33 bytes", AES, R"({"key": "Dm5Qx8Lr2Vt7Zp4Wk9Nc3Yb6Hj1Fs0Gax", "iv": "Hs3Nf8Yc0Ub6Ja5D"})",
         "16, 24 or 32"},
        // 16 characters but 18 UTF-8 bytes.
        {"AES key counted in bytes", AES, R"({"key": "密Kp7vQz2Lm9Xw4Rt", "iv": "Hs3Nf8Yc0Ub6Ja5D"})",
         "16, 24 or 32"},
        {"AES IV 15 bytes", AES, R"({"key": "Kp7vQz2Lm9Xw4Rt1", "iv": "Hs3Nf8Yc0Ub6Ja5"})", "IV must be 16"},
        {"AES IV 24 bytes", AES, R"({"key": "Kp7vQz2Lm9Xw4Rt1", "iv": "q9Vx2Lp7Rm4Tz8Wc3Nb6Yh1K"})",
         "IV must be 16"},
        {"DES key 7 bytes", DES, R"({"key": "Tz4Kq8W", "iv": "Lp2Vx7Rc"})", "key must be 8"},
        {"DES IV 9 bytes", DES, R"({"key": "Tz4Kq8Wm", "iv": "Lp2Vx7Rcx"})", "IV must be 8"},
        {"DES key not ASCII", DES, R"({"key": "密钥ab", "iv": "Lp2Vx7Rc"})", "ASCII"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        ScopedResourceRoot root(folder.Path());
        // Written as raw text because WriteKey takes a key and an IV and could not produce these
        // broken contents. With no file value the folder stays empty.
        if (row.file) folder.Write(std::string(row.type.resource) + ".json", *row.file);
        // Both readers must fail whichever field is wrong. With "no iv", even defaultKey has to
        // throw, so a read checks the whole resource and not just the field it returns.
        for (auto read : {row.type.defaultKey, row.type.defaultIV}) {
            try {
                read();
                ADD_FAILURE() << "no error raised";
            } catch (const CryptoError& e) {
                EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
            }
        }
    }
}

TEST(KeyResource, ShippedKeysMeetTheLengthRules) {
    // The asset folder comes in as a macro from the build, so this test reads real resources and
    // not ones it wrote.
    ScopedResourceRoot root(CRUMBWISE_ASSET_DIR);
    for (const KeyType* type : {&AES, &DES}) {
        SCOPED_TRACE(type->resource);
        // The readers check lengths themselves, as the test above shows, so not throwing is enough
        // and no key value needs to appear here.
        EXPECT_NO_THROW(type->defaultKey());
        EXPECT_NO_THROW(type->defaultIV());
    }
}
