/*
 * Exercises PlayerPrefsAES from both ends: through its setters and getters, and through the raw
 * KeyValueStore entries beneath them. A value becomes text, is encrypted, and is filed as Base64
 * under the MD5 digest of its key; the getters walk that path backwards. The fixture gives a test
 * its own store folder and key resources. Tests about a missing key first write what they need and
 * then point the resource root at an empty folder, since encrypting needs the key too.
 */
#include "startup/TempFolder.hpp"
#include "startup/TestKeys.hpp"

#include "foundations/CryptoError.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

using namespace cw;

namespace {

// Digests from `printf '%s' <key> | md5sum`.
constexpr const char* MD5_k = "8ce4b16b22b58894aa86c421e8759df3";
constexpr const char* MD5_K = "a5f3c6a11b03839d46af9fb43c97c188";
constexpr const char* MD5_lang = "7572559ca86e781ba8fe8073a0b725c6";
constexpr const char* MD5_Lang = "263ab2eac2168d940fe76675ef8b3081";
constexpr const char* MD5_never = "c7561db7a418dd39b2201dfe110ab4a4";

// A fresh store and the test keys as the default key resources, for each test.
class PlayerPrefsAESTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so storeFolder_ already has a path to create
    // the store in.
    PlayerPrefsAESTest() {
        std::filesystem::create_directories(storeFolder_ / "store");
        KeyValueStore::SetDefaultFolder(storeFolder_ / "store");
    }
    // Runs before storeFolder_ is destroyed, so the default store has let go of the path by the
    // time the folder object goes.
    ~PlayerPrefsAESTest() override { KeyValueStore::SetDefaultFolder({}); }

    // Returns the text as stored, without decrypting it. An entry holding empty text compares
    // equal to "", while an empty optional does not, so the two can be told apart.
    static std::optional<std::string> Raw(const char* digest) {
        return KeyValueStore::Default().FindString(digest);
    }

    TestKeyFolder keys_;
    TempFolder storeFolder_;
};

// Decimal separator "," and grouping, as a German device would format.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three. With this facet a stream writes
    // 1234567 as 1.234.567 and 1.5 as 1,5.
    std::string do_grouping() const override { return "\3"; }
};

// Swaps the global locale for the life of the object. The destructor puts the old one back even if
// the test body throws, so later tests do not inherit the comma.
class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~ScopedGlobalLocale() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

constexpr float FINF = std::numeric_limits<float>::infinity();
constexpr double DINF = std::numeric_limits<double>::infinity();

} // namespace

// Stored texts: AES with the test key of the exact plain text, computed with openssl (see AESUtilTest).
TEST_F(PlayerPrefsAESTest, StoresCipherTextUnderTheDigestOfTheKey) {
    struct Row {
        const char* what;
        std::function<void()> set;
        std::string stored;
    };
    // The rows write one key in turn, so each must replace the last. The int and the long -5 share
    // a cipher text because both are stored as the text "-5". The 16 characters of "Crumbwise
    // level1" fill one block and no padding block follows (24 Base64 characters, 16 bytes). A
    // third takes 9 characters as float and one block, 17 characters as double and two blocks.
    const std::vector<Row> rows = {
        {"text", [] { PlayerPrefsAES::SetString("k", "Crumbwise level1"); }, "o4i32qXF1noTGgL7wxlfQA=="},
        {"empty text", [] { PlayerPrefsAES::SetString("k", ""); }, ""},
        {"true", [] { PlayerPrefsAES::SetBool("k", true); }, "b6VUJoWflTcuDs9AdiDYyQ=="},
        {"false", [] { PlayerPrefsAES::SetBool("k", false); }, "mOt2mB56z27mwyJPt0Zojg=="},
        {"int", [] { PlayerPrefsAES::SetInt("k", -5); }, "Dpf97fgHqShTguGxgB4mHQ=="},
        {"long", [] { PlayerPrefsAES::SetLong("k", -5); }, "Dpf97fgHqShTguGxgB4mHQ=="},
        {"float", [] { PlayerPrefsAES::SetFloat("k", 1.0f / 3.0f); }, "n+neVJjjm2+OMFR06NX79g=="},
        {"double", [] { PlayerPrefsAES::SetDouble("k", 1.0 / 3.0); },
         "r8Y8THvI+hn9ogpsGMIlMN/u0+W4VRGLSr/iZVbfDXI="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.set();
        EXPECT_EQ(Raw(MD5_k), row.stored);
        EXPECT_FALSE(KeyValueStore::Default().HasKey("k"));
    }
    PlayerPrefsAES::SetString("lang", "Crumbwise level1");
    EXPECT_EQ(Raw(MD5_lang), "o4i32qXF1noTGgL7wxlfQA==");
}

TEST_F(PlayerPrefsAESTest, FormatsNumbersWithPointAndLimitedDigitsWhateverTheLocale) {
    struct Row {
        std::function<void()> set;
        std::string text;
    };
    // Floats keep 7 significant digits and doubles 15. A decimal exponent below -4, or one that
    // reaches the digit count, switches to scientific form: 1234567.8f rounds to 1234568 with
    // exponent 6 and stays plain, 12345678.0f has exponent 7 and becomes 1.234568e+07, and 0.0001f
    // stays plain where -0.00001f becomes -1e-05.
    const std::vector<Row> rows = {
        {[] { PlayerPrefsAES::SetInt("k", 0); }, "0"},
        {[] { PlayerPrefsAES::SetInt("k", 1234567); }, "1234567"},
        {[] { PlayerPrefsAES::SetInt("k", std::numeric_limits<int>::min()); }, "-2147483648"},
        {[] { PlayerPrefsAES::SetLong("k", std::numeric_limits<std::int64_t>::max()); },
         "9223372036854775807"},
        {[] { PlayerPrefsAES::SetLong("k", std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808"},
        {[] { PlayerPrefsAES::SetFloat("k", 1.5f); }, "1.5"},
        {[] { PlayerPrefsAES::SetFloat("k", 0.1f); }, "0.1"},
        {[] { PlayerPrefsAES::SetFloat("k", 1234567.8f); }, "1234568"},
        {[] { PlayerPrefsAES::SetFloat("k", 12345678.0f); }, "1.234568e+07"},
        {[] { PlayerPrefsAES::SetFloat("k", -0.00001f); }, "-1e-05"},
        {[] { PlayerPrefsAES::SetFloat("k", 0.0001f); }, "0.0001"},
        {[] { PlayerPrefsAES::SetFloat("k", FINF); }, "Infinity"},
        {[] { PlayerPrefsAES::SetFloat("k", -FINF); }, "-Infinity"},
        {[] { PlayerPrefsAES::SetDouble("k", 0.1); }, "0.1"},
        {[] { PlayerPrefsAES::SetDouble("k", 123456789012.5); }, "123456789012.5"},
        {[] { PlayerPrefsAES::SetDouble("k", 1234567890123456.0); }, "1.23456789012346e+15"},
        {[] { PlayerPrefsAES::SetDouble("k", -2.5e300); }, "-2.5e+300"},
        {[] { PlayerPrefsAES::SetDouble("k", std::nan("")); }, "NaN"},
    };
    // The locale takes ownership of the facet, so the bare new needs no delete. The setters are
    // lambdas that run in the loop below, so the formatting happens while the comma locale is in
    // force.
    ScopedGlobalLocale comma(std::locale(std::locale::classic(), new CommaNumpunct));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        row.set();
        EXPECT_EQ(PlayerPrefsAES::GetString("k"), row.text);
    }
}

TEST_F(PlayerPrefsAESTest, TypedGettersParseWholeTextOrGiveTheirDefault) {
    struct Row {
        std::string text;
        std::optional<int> asInt;
        std::optional<std::int64_t> asLong;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    };
    const auto none = std::nullopt;
    // An empty optional means the getter must give its default. Surrounding white space is
    // dropped, inner white space is not. Ranges are checked per type: 2147483648 is one too many
    // for int yet fits int64, and 3.5e38 is beyond float's largest value of about 3.4e38, so it
    // gives the default and not infinity. 2147483647 has no exact float and rounds to 2147483648.
    // Fractions are not cut to integers, and 1 is not a bool.
    const std::vector<Row> rows = {
        {"-5", -5, -5, -5.0f, -5.0, none},
        {"+7", 7, 7, 7.0f, 7.0, none},
        {" 42\t\r\n", 42, 42, 42.0f, 42.0, none},
        {"007", 7, 7, 7.0f, 7.0, none},
        {"1", 1, 1, 1.0f, 1.0, none},
        {"2147483647", 2147483647, 2147483647, 2147483648.0f, 2147483647.0, none},
        {"2147483648", none, 2147483648LL, 2147483648.0f, 2147483648.0, none},
        {"-9223372036854775808", none, std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0f,
         -9223372036854775808.0, none},
        {"9223372036854775808", none, none, 9223372036854775808.0f, 9223372036854775808.0, none},
        {"1.5", none, none, 1.5f, 1.5, none},
        {"+.5", none, none, 0.5f, 0.5, none},
        {"1e3", none, none, 1000.0f, 1000.0, none},
        {"-1E-05", none, none, -1e-05f, -1e-05, none},
        {"1.234568e+07", none, none, 12345680.0f, 12345680.0, none},
        {"3.5e38", none, none, none, 3.5e38, none},
        {"Infinity", none, none, FINF, DINF, none},
        {"-Infinity", none, none, -FINF, -DINF, none},
        // Another locale's spelling is not a number here.
        {"1,5", none, none, none, none, none},
        {"1.000,5", none, none, none, none, none},
        {"+-7", none, none, none, none, none},
        {"--7", none, none, none, none, none},
        {"++7", none, none, none, none, none},
        {"7a", none, none, none, none, none},
        {"7 7", none, none, none, none, none},
        {"0x10", none, none, none, none, none},
        {"1e", none, none, none, none, none},
        {"-", none, none, none, none, none},
        {"+", none, none, none, none, none},
        {".", none, none, none, none, none},
        {"", none, none, none, none, none},
        {"  ", none, none, none, none, none},
        {"True", none, none, none, none, true},
        {" TRUE ", none, none, none, none, true},
        {"true", none, none, none, none, true},
        {"\tfAlSe\n", none, none, none, none, false},
        {"Tru", none, none, none, none, none},
        {"True False", none, none, none, none, none},
        {"yes", none, none, none, none, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        PlayerPrefsAES::SetString("k", row.text);
        // None of the texts reads as -77 or -77.5, so a getter that returns these has used its
        // default.
        EXPECT_EQ(PlayerPrefsAES::GetInt("k", -77), row.asInt.value_or(-77));
        EXPECT_EQ(PlayerPrefsAES::GetLong("k", -77), row.asLong.value_or(-77));
        EXPECT_EQ(PlayerPrefsAES::GetFloat("k", -77.5f), row.asFloat.value_or(-77.5f));
        EXPECT_EQ(PlayerPrefsAES::GetDouble("k", -77.5), row.asDouble.value_or(-77.5));
        // Asked with both defaults, since one alone cannot tell a parsed false from a default
        // false. For "yes" the answers are false and true, for "True" both are true.
        EXPECT_EQ(PlayerPrefsAES::GetBool("k", false), row.asBool.value_or(false));
        EXPECT_EQ(PlayerPrefsAES::GetBool("k", true), row.asBool.value_or(true));
    }
}

TEST_F(PlayerPrefsAESTest, TypedValuesReadBack) {
    PlayerPrefsAES::SetInt("k", -5);
    EXPECT_EQ(PlayerPrefsAES::GetInt("k", 0), -5);
    EXPECT_EQ(PlayerPrefsAES::GetLong("k", 0), -5);
    EXPECT_FALSE(PlayerPrefsAES::GetBool("k", false));
    EXPECT_TRUE(PlayerPrefsAES::GetBool("k", true));

    for (int value : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}) {
        PlayerPrefsAES::SetInt("k", value);
        EXPECT_EQ(PlayerPrefsAES::GetInt("k", 3), value);
    }
    for (std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{638400000000000000},
                               std::numeric_limits<std::int64_t>::max()}) {
        PlayerPrefsAES::SetLong("k", value);
        EXPECT_EQ(PlayerPrefsAES::GetLong("k", 3), value);
    }
    for (bool value : {true, false}) {
        PlayerPrefsAES::SetBool("k", value);
        EXPECT_EQ(PlayerPrefsAES::GetBool("k", !value), value);
    }
    // Seven and fifteen digits are all that is kept.
    PlayerPrefsAES::SetFloat("k", 1.0f / 3.0f);
    // 1.0f / 3.0f is about 0.33333334, but the stored text 0.3333333 reads back as a neighbouring
    // float, so the value does not survive bit for bit.
    EXPECT_EQ(PlayerPrefsAES::GetFloat("k", 0.0f), 0.3333333f);
    PlayerPrefsAES::SetDouble("k", 1.0 / 3.0);
    EXPECT_EQ(PlayerPrefsAES::GetDouble("k", 0.0), 0.333333333333333);
    PlayerPrefsAES::SetDouble("k", std::nan(""));
    EXPECT_TRUE(std::isnan(PlayerPrefsAES::GetDouble("k", 0.0)));
}

TEST_F(PlayerPrefsAESTest, EmptyOrNeverWrittenEntriesGiveTheDefaultWithoutTheCipher) {
    PlayerPrefsAES::SetString("k", "");
    EXPECT_EQ(Raw(MD5_k), "");
    EXPECT_EQ(PlayerPrefsAES::GetString("k", "x"), "x");

    // Without key resources any use of the cipher raises, so these answers cannot have come through it.
    TempFolder noKeys;
    ScopedResourceRoot root(noKeys.Path());
    // Proves that the cipher does raise in this state; without this check the answers below would
    // show nothing.
    EXPECT_THROW(PlayerPrefsAES::SetString("other", "1"), CryptoError);
    for (const char* key : {"k", "never"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefsAES::GetString(key, "x"), "x");
        EXPECT_EQ(PlayerPrefsAES::GetInt(key, 42), 42);
        EXPECT_EQ(PlayerPrefsAES::GetLong(key, 42), 42);
        EXPECT_EQ(PlayerPrefsAES::GetFloat(key, 4.5f), 4.5f);
        EXPECT_EQ(PlayerPrefsAES::GetDouble(key, 4.5), 4.5);
        EXPECT_TRUE(PlayerPrefsAES::GetBool(key, true));
    }
    // Reading a missing key must not create an entry for it.
    EXPECT_FALSE(KeyValueStore::Default().HasKey(MD5_never));
}

TEST_F(PlayerPrefsAESTest, KeysDifferingInCaseAreDifferentEntries) {
    PlayerPrefsAES::SetString("Lang", "en");
    PlayerPrefsAES::SetString("lang", "zh");
    PlayerPrefsAES::SetInt("K", 1);
    PlayerPrefsAES::SetInt("k", 2);
    EXPECT_EQ(PlayerPrefsAES::GetString("Lang"), "en");
    EXPECT_EQ(PlayerPrefsAES::GetString("lang"), "zh");
    EXPECT_EQ(PlayerPrefsAES::GetInt("K"), 1);
    EXPECT_EQ(PlayerPrefsAES::GetInt("k"), 2);
    for (const char* digest : {MD5_Lang, MD5_lang, MD5_K, MD5_k})
        EXPECT_TRUE(KeyValueStore::Default().HasKey(digest));
}

TEST_F(PlayerPrefsAESTest, StoredValueThatIsNotCipherTextRaisesFromEveryGetter) {
    struct Row {
        std::string stored;
        std::string message;
    };
    // Two stages can fail. The first text has characters outside the Base64 alphabet. The others
    // decode, but to lengths that are no multiple of 16: 3 bytes for the four-character texts, and
    // 17 for the last one, 24 characters with a single padding sign.
    const std::vector<Row> rows = {
        {"not base64!", "not valid Base64"},
        // Plain text written under a digested name by mistake: valid Base64 of 3 bytes.
        {"True", "16-byte blocks"},
        {"QUJD", "16-byte blocks"},
        {"o4i32qXF1noTGgL7wxlfQFs=", "16-byte blocks"},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> getters = {
        {"GetString", [] { (void)PlayerPrefsAES::GetString("k", "x"); }},
        {"GetInt", [] { (void)PlayerPrefsAES::GetInt("k", 1); }},
        {"GetLong", [] { (void)PlayerPrefsAES::GetLong("k", 1); }},
        {"GetFloat", [] { (void)PlayerPrefsAES::GetFloat("k", 1); }},
        {"GetDouble", [] { (void)PlayerPrefsAES::GetDouble("k", 1); }},
        {"GetBool", [] { (void)PlayerPrefsAES::GetBool("k", true); }},
    };
    for (const Row& row : rows) {
        // Written straight to the store under the digest, since a setter would encrypt the text
        // and make it readable.
        KeyValueStore::Default().SetString(MD5_k, row.stored);
        for (const auto& [name, get] : getters) {
            SCOPED_TRACE(row.stored + " / " + name);
            // EXPECT_THROW checks the type alone, and here the message matters as well. An
            // exception of another type escapes this catch and fails the test.
            try {
                get();
                ADD_FAILURE() << "no error raised";
            } catch (const CryptoError& e) {
                EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
            }
        }
    }
}

TEST_F(PlayerPrefsAESTest, MissingKeyResourceRaisesInsteadOfGivingTheDefault) {
    PlayerPrefsAES::SetInt("k", 5);
    TempFolder noKeys;
    ScopedResourceRoot root(noKeys.Path());
    // The entry was written while the key was present, and reading it now still raises, so the key
    // is not kept from the earlier call. A default would hide a stored value.
    EXPECT_THROW((void)PlayerPrefsAES::GetInt("k", 1), CryptoError);
    EXPECT_THROW((void)PlayerPrefsAES::GetString("k", "x"), CryptoError);
    EXPECT_THROW(PlayerPrefsAES::SetInt("k", 6), CryptoError);
}
