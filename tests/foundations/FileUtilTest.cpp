/*
 * Checks the file versions of the AES and DES helpers, and the plain file reader, against real
 * files in temporary folders. What a helper writes is read back directly and compared with known
 * cipher text, then decrypted through the matching read call. File trouble must raise
 * filesystem_error and unusable contents CryptoError, so a caller can tell the two apart.
 */
#include "startup/TempFolder.hpp"
#include "startup/TestKeys.hpp"

#include "foundations/AESFileUtil.hpp"
#include "foundations/CryptoError.hpp"
#include "foundations/DESFileUtil.hpp"
#include "foundations/FileIO.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <string>
#include <vector>

using namespace cw;

namespace {

// Copies the characters byte for byte, for the calls that take or return byte vectors.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The UTF-8 byte order mark, three bytes that some editors put at the start of a text file.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

} // namespace

// Cipher texts are the openssl known answers of AESUtilTest and DESUtilTest.
TEST(AESFileUtil, FilesHoldBase64CipherText) {
    using namespace testkeys;
    struct Row {
        std::string plain, cipher;
    };
    // Empty text encrypts to nothing, so its file is empty and must still read back as empty text.
    const std::vector<Row> rows = {
        {"", ""},
        {"Crumbwise level12", "o4i32qXF1noTGgL7wxlfQFuLYY30Eld8CUpp1vZNKzc="},
        {"饼干消消乐", "OkBE5xmknUKRRAOdaKR9KQ=="},
    };
    TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plain);
        AESFileUtil::WriteAllText(folder / "text.dat", row.plain, AES128, AESIV);
        // Reads the file without decrypting, so an error made the same way in writing and reading
        // cannot cancel out.
        EXPECT_EQ(folder.Read("text.dat"), row.cipher);
        EXPECT_EQ(AESFileUtil::ReadAllText(folder / "text.dat", AES128, AESIV), row.plain);

        AESFileUtil::WriteAllBytes(folder / "bytes.dat", Bytes(row.plain), AES128, AESIV);
        // The byte form stores Base64 as well, so both files hold the same contents.
        EXPECT_EQ(folder.Read("bytes.dat"), row.cipher);
        EXPECT_EQ(AESFileUtil::ReadAllBytes(folder / "bytes.dat", AES128, AESIV), Bytes(row.plain));

        // An editor's byte order mark does not spoil the text form.
        folder.Write("bom.dat", std::string(BOM) + row.cipher);
        EXPECT_EQ(AESFileUtil::ReadAllText(folder / "bom.dat", AES128, AESIV), row.plain);
    }
}

TEST(AESFileUtil, MissingFileAndCorruptContentsRaiseDistinctErrors) {
    TempFolder folder;
    using namespace testkeys;
    EXPECT_THROW(AESFileUtil::ReadAllText(folder / "missing.dat", AES128, AESIV),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(AESFileUtil::ReadAllBytes(folder / "missing.dat", AES128, AESIV),
                 std::filesystem::filesystem_error);
    // Writing does not create missing parent folders; it fails instead.
    EXPECT_THROW(AESFileUtil::WriteAllText(folder / "no/such/folder.dat", "x", AES128, AESIV),
                 std::filesystem::filesystem_error);
    // The file exists and can be read, but the space in this text is not a Base64 character, so
    // the failure is one of contents.
    folder.Write("plain.dat", "Crumbwise level12");
    EXPECT_THROW(AESFileUtil::ReadAllText(folder / "plain.dat", AES128, AESIV), CryptoError);
    EXPECT_THROW(AESFileUtil::ReadAllBytes(folder / "plain.dat", AES128, AESIV), CryptoError);
}

TEST(DESFileUtil, DefaultFormsUseTheDESKeyResource) {
    // Supplies the DESKey resource for the default calls, so it must outlive all of them.
    TestKeyFolder keys;
    TempFolder folder;
    const std::string plain = R"({"Server":"http://127.0.0.1:8080"})";
    const std::string cipher = "WTIY5rcJzJavHkNy2+23TV6yt5lK0fuNmjyamzrZLv9hxk9BxRpgyg==";

    DESFileUtil::DefaultWrite(folder / "ClientConfig", plain);
    EXPECT_EQ(folder.Read("ClientConfig"), cipher);
    EXPECT_EQ(DESFileUtil::DefaultRead(folder / "ClientConfig"), plain);

    folder.Write("config.json", plain);
    // Encrypts from one file to another. The result must equal what DefaultWrite stores for the
    // same text.
    DESFileUtil::DefaultEncrypt(folder / "config.json", folder / "config.des");
    EXPECT_EQ(folder.Read("config.des"), cipher);
    DESFileUtil::DefaultDecrypt(folder / "config.des", folder / "config.back.json");
    EXPECT_EQ(folder.Read("config.back.json"), plain);

    folder.Write("bom.des", std::string(BOM) + cipher);
    EXPECT_EQ(DESFileUtil::DefaultRead(folder / "bom.des"), plain);
    // config.json still holds plain JSON, which is not Base64.
    EXPECT_THROW(DESFileUtil::DefaultRead(folder / "config.json"), CryptoError);
    EXPECT_THROW(DESFileUtil::DefaultRead(folder / "missing.des"), std::filesystem::filesystem_error);
}

TEST(DESFileUtil, ExplicitKeyFormsStoreBase64TextOrRawBytes) {
    TempFolder folder;
    using namespace testkeys;
    DESFileUtil::WriteAllText(folder / "text.des", "abcdefg", DES, DESIV);
    EXPECT_EQ(folder.Read("text.des"), "eQ6C+EwpmHE=");
    EXPECT_EQ(DESFileUtil::ReadAllText(folder / "text.des", DES, DESIV), "abcdefg");

    // The bytes include no zero, so building the string from a literal keeps all 16 of them.
    const std::string raw = "\x8c\xa0\x8b\x23\x24\xb9\x6c\xe3\xe2\xd4\xc8\x4b\x6b\xd6\xc8\xa9";
    DESFileUtil::WriteAllBytes(folder / "bytes.des", Bytes("Crumbwis"), DES, DESIV);
    // Unlike the AES byte form, this file holds the 16 raw cipher bytes and not their Base64 text.
    EXPECT_EQ(folder.Read("bytes.des"), raw);
    EXPECT_EQ(DESFileUtil::ReadAllBytes(folder / "bytes.des", DES, DESIV), Bytes("Crumbwis"));
    // Raw bytes are not Base64: the text form must not accept them.
    EXPECT_THROW(DESFileUtil::ReadAllText(folder / "bytes.des", DES, DESIV), CryptoError);
}

TEST(FileIO, ReadsEveryByteAndTellsAMissingFileFromAFolder) {
    TempFolder folder;
    // Counts "0,1,2,..." past 100000 bytes. The text does not repeat in a fixed period, so a lost
    // or doubled chunk would show up in the comparison.
    const std::string big = [] {
        std::string text;
        for (int i = 0; text.size() < 100000; ++i) text += std::to_string(i) + ",";
        return text;
    }();
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The explicit length 3 keeps the NUL inside the string; without it the text would end after
    // the a.
    const Row rows[] = {{"empty.txt", ""}, {"nul.bin", std::string("a\0b", 3)}, {"big.txt", big}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        folder.Write(row.name, row.bytes);
        EXPECT_EQ(FileIO::ReadAll(folder / row.name), row.bytes);
    }
    // The escape \xBF ends here because t is not a hex digit. Text starting with a to f would be
    // read as part of the escape.
    folder.Write("bom.txt", "\xEF\xBB\xBFtext");
    // ReadAll returns the mark as ordinary bytes, while ReadText drops it.
    EXPECT_EQ(FileIO::ReadAll(folder / "bom.txt"), "\xEF\xBB\xBFtext");
    EXPECT_EQ(FileIO::ReadText(folder / "bom.txt"), "text");
    std::filesystem::create_directory(folder / "dir");
    // On Linux a folder can be opened for reading and fails only when read, so it takes more than
    // a check of the open call to report it.
    const std::pair<const char*, std::errc> failures[] = {
        {"missing.txt", std::errc::no_such_file_or_directory}, {"dir", std::errc::is_a_directory}};
    for (const auto& [name, code] : failures) {
        SCOPED_TRACE(name);
        try {
            FileIO::ReadAll(folder / name);
            ADD_FAILURE() << "read";
        } catch (const std::filesystem::filesystem_error& e) {
            // Two error_code values are equal only if number and category both match, so ReadAll
            // must raise codes of the generic category.
            EXPECT_EQ(e.code(), std::make_error_code(code));
            // The error must also name the path that failed.
            EXPECT_EQ(e.path1(), folder / name);
        }
    }
}
