/*
 * Runs the word filter over a table of texts and compares both the returned flag and the text
 * written to the result. Each case puts its word list on a fresh filter before calling Filter; two
 * further tests cover check-only calls and a filter without a list.
 */
#include "client/WordFilterModule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cw {
namespace {

struct FilterCase {
    const char* name;
    std::vector<std::string> words;
    std::string content;
    // How many other characters may stand between two neighbouring characters of a word. With 1,
    // "a-b-c" matches "abc" and its gaps are masked too, giving five stars, while "a--b-c" has a
    // gap of two and stays.
    int deep;
    bool trim;
    std::string replace;
    std::string expected;
    bool replaced;
};

class WordFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(WordFilterCases, MasksListedWords) {
    const FilterCase& c = GetParam();
    WordFilterModule filter;
    filter.filterWords = c.words;
    std::string result;
    EXPECT_EQ(filter.Filter(c.content, result, c.deep, false, c.trim, c.replace), c.replaced);
    EXPECT_EQ(result, c.expected);
}

// Replaced text is not scanned again: "aa" with "xa" gives "xaxa" and ends. The replacement is
// also taken out of a listed word, so "a*b" matches "ab", and "*" becomes empty and is skipped.
INSTANTIATE_TEST_SUITE_P(
    Filter, WordFilterCases,
    ::testing::Values(
        FilterCase{"GapsWithinTheDepth", {"abc"}, "a-b-c", 1, false, "*", "*****", true},
        FilterCase{"GapTooWide", {"abc"}, "a--b-c", 1, false, "*", "a--b-c", false},
        FilterCase{"EveryOccurrence", {"bad"}, "bad and BAD", 0, false, "*", "*** and ***", true},
        FilterCase{"CaseIgnored", {"Cookie"}, "cOOKIE jar", 0, false, "#", "###### jar", true},
        FilterCase{"ChineseWords", {"坏蛋"}, "你是坏蛋吗", 0, false, "*", "你是**吗", true},
        FilterCase{"ChineseWithGap", {"坏蛋"}, "坏的蛋", 1, false, "*", "***", true},
        FilterCase{"MultiByteReplacement", {"ab"}, "xaby", 0, false, "口", "x口口y", true},
        FilterCase{"SelfMatchingReplacementEnds", {"a"}, "aa", 0, false, "xa", "xaxa", true},
        FilterCase{"ReplacementTakenOutOfTheWord", {"a*b"}, "ab", 0, false, "*", "**", true},
        FilterCase{"EmptyWordsSkipped", {"", "*"}, "text", 0, false, "*", "text", false},
        FilterCase{"TrimmedFirst", {"x"}, "  y  ", 0, true, "*", "y", false},
        FilterCase{"NoMatchKeepsText", {"zzz"}, "饼干 cookie", 2, false, "*", "饼干 cookie", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordFilterTest, CheckOnlyTellsWithoutReplacing) {
    WordFilterModule filter;
    filter.filterWords = std::vector<std::string>{"abc"};
    std::string result;
    EXPECT_TRUE(filter.Filter("xa-b-cx", result, 1, true));
    EXPECT_EQ(result, "xa-b-cx");
    EXPECT_FALSE(filter.Filter("nothing", result, 1, true));
}

TEST(WordFilterTest, WithoutAListNothingIsFiltered) {
    WordFilterModule filter;
    std::string result;
    EXPECT_FALSE(filter.Filter("abc", result));
    EXPECT_EQ(result, "abc");
}

} // namespace
} // namespace cw
