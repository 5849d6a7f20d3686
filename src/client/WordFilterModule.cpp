/*
 * Masks listed words in a text, tolerating a few foreign characters between a word's letters.
 * Ready loads the list and Filter applies it; without a list Filter only trims, if asked, and
 * copies the text. Matching runs on decoded code points, so positions and gaps count characters
 * and not bytes. A case-folded copy is searched while the original is edited beside it, which
 * keeps the case of unmasked text.
 */
#include "client/WordFilterModule.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/resources/Resources.hpp"

#include <algorithm>
#include <utility>

namespace cw {
namespace {

// Utf8::Next moves `pos` forward itself, which is why the loop has no step.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();)
        out += Utf8::Next(text, pos);
    return out;
}

// Case is ignored for Latin letters; Han and kana have none.
char32_t Fold(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// Folding maps one character to one character, so an index into the folded text is valid in the
// original too.
std::u32string Fold(std::u32string text) {
    for (char32_t& c : text)
        c = Fold(c);
    return text;
}

std::u32string WithoutAll(std::u32string word, const std::u32string& part) {
    // An empty part would be found at every position and erase nothing, so the loop would never
    // end.
    if (part.empty()) return word;
    for (std::size_t at = word.find(part); at != std::u32string::npos; at = word.find(part, at))
        word.erase(at, part.size());
    return word;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " ab " the first non-blank is at 1 and the last at 2, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The first and last positions of `word` in `text` from `from` on, or npos when a character is
// missing: the first character anywhere after `from`, each next one within `deep` + 1 of the last.
std::pair<std::size_t, std::size_t> FindWord(const std::u32string& text, const std::u32string& word,
                                             std::size_t from, int deep) {
    // `word` must not be empty; Filter skips empty words before calling.
    const std::size_t first = text.find(word[0], from);
    if (first == std::u32string::npos) return {first, first};
    std::size_t last = first;
    const std::size_t reach = static_cast<std::size_t>(std::max(deep, 0)) + 1;
    for (std::size_t i = 1; i < word.size(); ++i) {
        // With `deep` 1 the reach is 2: after a hit at position 3, positions 4 and 5 are tried, so
        // one foreign character may lie between.
        const std::size_t end = std::min(text.size(), last + 1 + reach);
        std::size_t found = std::u32string::npos;
        for (std::size_t p = last + 1; p < end; ++p)
            if (text[p] == word[i]) {
                found = p;
                break;
            }
        if (found == std::u32string::npos) return {found, found};
        last = found;
    }
    return {first, last};
}

} // namespace

bool WordFilterModule::Filter(std::string_view content, std::string& result, int filter_deep, bool check_only,
                              bool bTrim, std::string_view replace_str) const {
    if (bTrim) content = Trimmed(content);
    std::u32string text = Decode(content);
    bool replaced = false;
    if (filterWords) {
        const std::u32string replacement = Decode(replace_str);
        const std::u32string foldedReplacement = Fold(replacement);
        // `text` and `folded` must stay equal in length, since matches found in one are cut out of
        // the other.
        std::u32string folded = Fold(text);
        for (const std::string& listed : *filterWords) {
            const std::u32string word = WithoutAll(Fold(Decode(listed)), foldedReplacement);
            // Blank lines of the list end up here, as do words made up only of the replacement.
            if (word.empty()) continue;
            for (std::size_t from = 0;;) {
                const auto [first, last] = FindWord(folded, word, from, filter_deep);
                if (first == std::u32string::npos) break;
                if (check_only) {
                    // The caller gets the unmasked content, trimmed if that was asked for.
                    result = std::string(content);
                    return true;
                }
                // Characters in the gaps are masked too: the word "ab" found in "a-b" gives "***".
                std::u32string mask;
                for (std::size_t i = first; i <= last; ++i)
                    mask += replacement;
                text.replace(first, last - first + 1, mask);
                folded.replace(first, last - first + 1, Fold(mask));
                // The mask may be longer than the match: three characters with a two-character
                // replacement become six, and the search resumes after all six.
                from = first + mask.size();
                replaced = true;
            }
        }
    }
    // The content has been decoded by now, so `result` may be the very string that `content`
    // views.
    result.clear();
    for (char32_t c : text)
        Utf8::Append(result, c);
    return replaced;
}

void WordFilterModule::Ready() {
    auto text = Resources::LoadText(txtName);
    // On failure `filterWords` stays as it was.
    if (!text) {
        Log::Warning("[WordFilter] no word list \"{}\"", txtName);
        return;
    }
    std::vector<std::string> words;
    std::string_view rest = *text;
    for (;;) {
        const std::size_t end = rest.find("\r\n");
        // For the last line `end` is npos and the rest is taken whole. A trailing "\r\n" therefore
        // leaves an empty word, which Filter skips.
        words.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    filterWords = std::move(words);
}

} // namespace cw
