/*
 * Turns string keys and arguments into the text shown to the player. The t overloads pass the key
 * on to LocalizedDict. Format walks a template once, hands each opening brace to ParsePlaceholder,
 * runs the chosen argument through ApplyFormat and pads the result. The newline pair and the
 * Chinese test stand apart from that path. The only state kept here is the compiled pattern, built
 * on first use.
 */
#include "ui/LocalizedUtil.hpp"

#include "ui/LocalizedDict.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

namespace cw {
namespace {

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string matches at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct Placeholder {
    size_t index = 0;
    int alignment = 0;
    std::string_view format;
    size_t end = 0; // one past the closing brace
};

// Parses "{index[,alignment][:format]}" starting at the opening brace; nothing when it is not one.
std::optional<Placeholder> ParsePlaceholder(std::string_view f, size_t open) {
    Placeholder p;
    size_t i = open + 1;
    auto skipBlanks = [&] {
        while (i < f.size() && f[i] == ' ')
            ++i;
    };
    // No blanks are skipped before the index, so "{0 }" is a placeholder and "{ 0}" is not.
    const size_t digits = i;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9')
        ++i;
    // At most six digits, so the conversion below cannot overflow and its result needs no check.
    if (i == digits || i - digits > 6) return std::nullopt;
    std::from_chars(f.data() + digits, f.data() + i, p.index);
    skipBlanks();
    if (i < f.size() && f[i] == ',') {
        ++i;
        skipBlanks();
        const size_t start = i;
        if (i < f.size() && f[i] == '-') ++i;
        const size_t numberStart = i;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9')
            ++i;
        // The sign is not counted. Four digits bound the padding to 9999 characters and let Format
        // negate the value without overflow.
        if (i == numberStart || i - numberStart > 4) return std::nullopt;
        std::from_chars(f.data() + start, f.data() + i, p.alignment);
        skipBlanks();
    }
    if (i < f.size() && f[i] == ':') {
        // The format runs to the first closing brace, so it cannot contain one itself.
        const size_t close = f.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        p.format = f.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= f.size() || f[i] != '}') return std::nullopt;
    p.end = i + 1;
    return p;
}

// The whole text must be a number: "12" gives 12, while "12 px" and an empty text give nothing.
std::optional<double> AsNumber(const std::string& text) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Inserts commas from the right, so the positions still to be visited do not shift. For
// "-1234567.50" the dot is at 8: commas go in at 5 and then at 2, giving "-1,234,567.50". The loop
// stops at sign + 3, so no comma lands right after the minus.
std::string Grouped(std::string digits) {
    const size_t sign = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    size_t dot = digits.find('.');
    if (dot == std::string::npos) dot = digits.size();
    for (size_t at = dot; at > sign + 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// The standard numeric formats the tables use; any other format leaves the text as it is.
std::string ApplyFormat(const std::string& text, std::string_view format) {
    if (format.empty()) return text;
    // Clearing this bit makes "d3" and "D3" the same format.
    const char kind = static_cast<char>(format[0] & ~0x20); // upper case
    int precision = -1;
    if (format.size() > 1) {
        auto [ptr, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        // Everything after the letter must be the precision: "F2x" leaves the text as it is, and
        // so does a precision above 30.
        if (ec != std::errc() || ptr != format.data() + format.size() || precision > 30) return text;
    }
    const std::optional<double> number = AsNumber(text);
    if (!number) return text;
    switch (kind) {
    // The sign is left out of the zero padding: -7 with "D3" has one digit and a width of 3, so it
    // becomes "-007". A number with a fraction is returned unchanged.
    case 'D': {
        if (std::floor(*number) != *number) return text;
        const auto whole = static_cast<long long>(*number);
        const std::string digits = std::to_string(whole < 0 ? -whole : whole);
        const size_t width = precision < 0 ? 0 : static_cast<size_t>(precision);
        return (whole < 0 ? "-" : "") + std::string(width > digits.size() ? width - digits.size() : 0, '0') +
               digits;
    }
    case 'F':
        // Without a precision, F and N use two decimals.
        return fmt::format("{:.{}f}", *number, precision < 0 ? 2 : precision);
    case 'N':
        return Grouped(fmt::format("{:.{}f}", *number, precision < 0 ? 2 : precision));
    default:
        return text;
    }
}

// Skips UTF-8 continuation bytes (10xxxxxx), so alignment counts code points and not bytes.
size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

const pcre2_code* ChinesePattern() {
    static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        const std::string_view pattern = LocalizedUtil::RegexChineseStr;
        return std::unique_ptr<pcre2_code, CodeDeleter>(
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          PCRE2_UTF | PCRE2_ALT_BSUX, &error, &offset, nullptr));
    }();
    return code.get();
}

} // namespace

LArg::LArg(double value) {
    // Whole values below 1e15 in size go through an integer, so 3.0 gives "3" and negative zero
    // gives "0". The finite test and the size limit keep the cast within the range of long long.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
        text_ = fmt::format("{}", static_cast<long long>(value));
    else
        text_ = fmt::format("{}", value);
}

std::string LocalizedUtil::t(std::string_view key) {
    return LocalizedDict::Ins().Localized(key);
}

std::string LocalizedUtil::t(std::string_view key, std::span<const LArg> args) {
    return LocalizedDict::Ins().Localized(key, args);
}

// Inserted values are not scanned again, so braces inside an argument come out as they are.
std::string LocalizedUtil::Format(std::string_view f, std::span<const LArg> args) {
    std::string out;
    out.reserve(f.size());
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::optional<Placeholder> p = ParsePlaceholder(f, i);
        if (!p || p->index >= args.size()) {
            // A valid placeholder without an argument is copied whole. After a malformed one only
            // the brace is copied, and scanning goes on with the next character.
            const size_t end = p ? p->end : i + 1;
            out += f.substr(i, end - i);
            i = end;
            continue;
        }
        std::string value = ApplyFormat(args[p->index].Text(), p->format);
        // The width applies to the formatted text and never cuts it: 2.5 with "{0,5:F1}" becomes
        // "2.5" and gets two blanks in front.
        const size_t width = static_cast<size_t>(p->alignment < 0 ? -p->alignment : p->alignment);
        const size_t length = Utf8Length(value);
        if (length < width) {
            const std::string pad(width - length, ' ');
            value = p->alignment < 0 ? value + pad : pad + value;
        }
        out += value;
        i = p->end;
    }
    return out;
}

std::string LocalizedUtil::ReplaceNewLine(std::string_view text) {
    // The pair has to go first, or each "\r\n" would turn into two placeholders.
    std::string out = ReplaceAll(std::string(text), "\r\n", NEWLINE_PLACEHOLDER);
    out = ReplaceAll(std::move(out), "\r", NEWLINE_PLACEHOLDER);
    return ReplaceAll(std::move(out), "\n", NEWLINE_PLACEHOLDER);
}

// Each placeholder becomes "\r\n" whichever line break it replaced, so "\n" does not survive a
// round trip.
std::string LocalizedUtil::RecoverNewLine(std::string_view text) {
    return ReplaceAll(std::string(text), NEWLINE_PLACEHOLDER, "\r\n");
}

bool LocalizedUtil::ContainChinese(std::string_view text) {
    const pcre2_code* code = ChinesePattern();
    if (!code || text.empty()) return false;
    // Sized from the pattern, so a successful match returns a positive count and not the 0 that
    // means too little room.
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    const int rc =
        pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
    pcre2_match_data_free(match);
    // Invalid UTF-8 makes the match fail with an error code: such text holds no Chinese we can show.
    return rc > 0;
}

} // namespace cw
