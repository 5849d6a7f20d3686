/*
 * Checks MD5 digests of text, bytes and whole files against md5sum output, and the comparison used
 * for digests that may differ in letter case. Each table row is one input with its expected
 * result, and files are written to a temporary folder first.
 */
#include "startup/TempFolder.hpp"

#include "foundations/MD5Util.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace cw;

// Expected digests from `printf '%s' <text> | md5sum`.
TEST(MD5Util, DigestsUtf8BytesAsLowercaseHex) {
    struct Row {
        std::string text;
        std::string digest;
    };
    // "lang" and "Lang" have unrelated digests: the input's case counts, even though digests
    // themselves are compared without regard to case.
    const std::vector<Row> rows = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},     {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"lang", "7572559ca86e781ba8fe8073a0b725c6"}, {"Lang", "263ab2eac2168d940fe76675ef8b3081"},
        {"你好", "7eca689f0d3389d9dea66ae112e5cfd7"}, {"饼干消消乐", "3bc1840d92cb57b405c0550b7f15a76b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(MD5Util::GetMD5(row.text), row.digest);
        // The byte overload gets the same UTF-8 bytes, so both must agree.
        EXPECT_EQ(MD5Util::GetMD5(std::vector<std::uint8_t>(row.text.begin(), row.text.end())), row.digest);
    }
}

TEST(MD5Util, DigestsWholeFiles) {
    TempFolder folder;
    // `yes crumbwise | head -c 100000 | md5sum`: larger than one read.
    std::string big;
    // Each line is 10 bytes, so 10000 lines make the 100000 bytes that the command above cuts off.
    while (big.size() < 100000)
        big += "crumbwise\n";
    big.resize(100000);
    struct Row {
        std::string name, contents, digest;
    };
    const std::vector<Row> rows = {
        {"empty.bytes", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc.txt", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"patch.zip", big, "4df4dde504abc9f270cf834e9dd47205"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MD5Util::GetMD5ForFile(folder.Write(row.name, row.contents)), row.digest);
    }
    EXPECT_THROW(MD5Util::GetMD5ForFile(folder / "missing.zip"), std::filesystem::filesystem_error);
    // A folder must raise the same kind of error as a missing file, not the digest of empty data.
    EXPECT_THROW(MD5Util::GetMD5ForFile(folder.Path()), std::filesystem::filesystem_error);
}

TEST(MD5Util, EqualIgnoreCase) {
    struct Row {
        std::string thiz;
        std::optional<std::string> other;
        bool equal;
    };
    // An absent value equals nothing, not even the empty string, while two empty strings are
    // equal. '@' is 0x40 and '`' is 0x60, the same 0x20 apart as 'A' and 'a', so folding case by
    // setting that bit everywhere would wrongly match them.
    const std::vector<Row> rows = {
        {"7572559ca86e781ba8fe8073a0b725c6", "7572559CA86E781BA8FE8073A0B725C6", true},
        {"7572559CA86E781BA8FE8073A0B725C6", "7572559ca86e781ba8fe8073a0b725c6", true},
        {"7572559ca86e781ba8fe8073a0b725c6", "263ab2eac2168d940fe76675ef8b3081", false},
        {"7572559ca86e781ba8fe8073a0b725c6", "7572559ca86e781ba8fe8073a0b725c", false},
        {"7572559ca86e781ba8fe8073a0b725c6", std::nullopt, false},
        {"", std::nullopt, false},
        {"", "", true},
        {"饼干", "饼干", true},
        {"饼干", "饼子", false},
        // '@' and '`' sit next to the letters: only letters fold.
        {"@", "`", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.thiz + " / " + row.other.value_or("(absent)"));
        std::optional<std::string_view> other;
        // The view points into row.other, which outlives the call; an absent value is passed on as
        // absent and not as empty text.
        if (row.other) other = *row.other;
        EXPECT_EQ(MD5Util::EqualIgnoreCase(row.thiz, other), row.equal);
    }
}
