/*
 * Breaks a text into lines that fit a pixel width and paints those lines into one picture. Lay
 * splits the text at newlines and hands each paragraph to LayParagraph, which asks SDL_ttf how
 * many characters fit and then steps back to an allowed break. Lines are byte ranges, so Render
 * must get the same text and font that Lay measured. Render changes the font's outline setting
 * while it works and puts it back to 0 for later measuring.
 */
#include "engine/ui/TextLayout.hpp"

#include "engine/core/Utf8.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace cw {
namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Closing punctuation, which no line may start with (the usual CJK rule, applied to Latin marks too).
bool ClosesText(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U",.!?;:)]}%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u301E"
        U"\u30FC\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Opening punctuation, which no line may end with.
bool OpensText(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF08\uFF3B\uFF5B";
    return kOpening.find(c) != std::u32string_view::npos;
}

// A line may break between `prev` and `c`: at a space or beside a CJK character, unless that puts a
// closing mark at a line's start or an opening mark at a line's end.
bool MayBreak(char32_t prev, char32_t c) {
    // The bans come first and win over a space or a CJK neighbour. A break falls before a space,
    // not after it; LayParagraph then drops the space from both lines.
    if (ClosesText(c) || OpensText(prev)) return false;
    return IsSpace(c) || Utf8::IsCjk(c) || Utf8::IsCjk(prev);
}

// Where a line may end, the last place before `fitEnd` (or at it).
size_t LastBreak(std::string_view s, size_t begin, size_t fitEnd) {
    // For "hello world" with eight bytes fitting, the result is 5, where the space is; npos means
    // no break was found.
    size_t best = std::string_view::npos;
    size_t pos = begin;
    char32_t prev = 0;
    while (pos < fitEnd) {
        const size_t here = pos;
        const char32_t c = Utf8::Next(s, pos);
        if (here > begin && MayBreak(prev, c)) best = here;
        prev = c;
    }
    // The character after the fitting part may start a new line too.
    if (fitEnd < s.size()) {
        size_t next = fitEnd;
        // If just the five bytes of "hello" fit, the space after them makes 5 a valid break.
        if (MayBreak(prev, Utf8::Next(s, next))) best = fitEnd;
    }
    return best;
}

size_t SkipSpaces(std::string_view s, size_t pos, size_t end) {
    while (pos < end) {
        size_t next = pos;
        if (!IsSpace(Utf8::Next(s, next))) break;
        pos = next;
    }
    return pos;
}

// Steps back by whole characters, since a space may take several bytes in UTF-8.
size_t TrimSpaces(std::string_view s, size_t begin, size_t end) {
    while (end > begin) {
        const size_t prev = Utf8::Previous(s, end);
        size_t p = prev;
        if (!IsSpace(Utf8::Next(s, p))) break;
        end = prev;
    }
    return end;
}

} // namespace

int TextLayout::Measure(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return w;
}

namespace {

// The lines of one paragraph (no newline inside) at most `maxWidth` wide (0: one line).
std::vector<TextLine> LayParagraph(TTF_Font* font, std::string_view text, size_t paragraph, size_t lineEnd,
                                   int maxWidth) {
    std::vector<TextLine> lines;
    size_t pos = paragraph;
    // Runs at least once, so an empty paragraph still yields a line and blank lines keep their
    // height.
    do {
        size_t stop = lineEnd;
        if (maxWidth > 0 && pos < lineEnd) {
            const std::string rest(text.substr(pos, lineEnd - pos));
            int extent = 0, count = 0;
            TTF_MeasureUTF8(font, rest.c_str(), maxWidth, &extent, &count);
            const size_t fit = Utf8::Advance(text, pos, static_cast<size_t>(std::max(count, 0)));
            if (fit < lineEnd) {
                const size_t brk = LastBreak(text, pos, fit);
                // With no break to use, the word is cut where it stops fitting, but at least one
                // character is taken; otherwise a width narrower than a glyph would loop forever.
                stop = brk != std::string_view::npos && brk > pos
                           ? brk
                           : std::max(fit, Utf8::Advance(text, pos, 1));
            }
        }
        // Spaces at a wrap vanish: "hello world" broken at 5 shows bytes 0 to 5, and the next line
        // begins at 6. Unwrapped text keeps its spaces.
        const size_t shown = maxWidth > 0 ? TrimSpaces(text, pos, stop) : stop;
        lines.push_back({pos, shown, TextLayout::Measure(font, text.substr(pos, shown - pos))});
        pos = maxWidth > 0 ? SkipSpaces(text, stop, lineEnd) : stop;
    } while (pos < lineEnd);
    return lines;
}

} // namespace

TextLayoutResult TextLayout::Lay(TTF_Font* font, std::string_view text, int maxWidth, float lineSpacing) {
    TextLayoutResult out;
    if (!font) return out;
    out.lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    out.ascent = TTF_FontAscent(font);
    size_t paragraph = 0;
    // Including text.size() gives an empty text one line, and a final newline an empty last line.
    while (paragraph <= text.size()) {
        size_t end = text.find('\n', paragraph);
        if (end == std::string_view::npos) end = text.size();
        // Drops the carriage return of a CRLF line ending.
        const size_t lineEnd = end > paragraph && text[end - 1] == '\r' ? end - 1 : end;
        std::vector<TextLine> lines = LayParagraph(font, text, paragraph, lineEnd, maxWidth);
        // A short last line ("go!" alone) reads as a leftover: the narrowest width that keeps the
        // number of lines evens them out instead.
        if (lines.size() >= 2 && lines.back().width * 4 < maxWidth) {
            // With maxWidth 400, a last line of 90 pixels leads here (360 is below 400), and
            // widths from 200 to 400 are searched. high holds a width known to keep the line
            // count, so the final layout cannot gain a line.
            int low = maxWidth / 2, high = maxWidth;
            while (low < high) {
                const int mid = low + (high - low) / 2;
                if (LayParagraph(font, text, paragraph, lineEnd, mid).size() == lines.size())
                    high = mid;
                else
                    low = mid + 1;
            }
            lines = LayParagraph(font, text, paragraph, lineEnd, high);
        }
        out.lines.insert(out.lines.end(), lines.begin(), lines.end());
        paragraph = end + 1;
    }
    for (const TextLine& l : out.lines)
        out.width = std::max(out.width, l.width);
    out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
    return out;
}

// Returns a new surface the caller must free, or null when there is nothing to draw or the block
// cannot be created.
SDL_Surface* TextLayout::Render(TTF_Font* font, std::string_view text, const TextLayoutResult& layout,
                                int align, int outline) {
    if (!font || layout.width <= 0 || layout.lines.empty()) return nullptr;
    const int pad = std::max(outline, 0);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width + 2 * pad, layout.height + 2 * pad,
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // White with zero alpha: only the alpha channel carries the shape of the glyphs.
    SDL_FillRect(block, nullptr, 0x00ffffffu);
    TTF_SetFontOutline(font, pad);
    SDL_LockSurface(block);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // Blank lines have no glyphs but still take up their row, since y0 is counted from i.
        if (line.end <= line.begin) continue;
        const std::string piece(text.substr(line.begin, line.end - line.begin));
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) continue;
        // A 120-pixel line in a 200-pixel layout starts at 40 when centred and at 80 on the right.
        // An outline needs no extra shift, because the outlined glyph picture already includes the
        // padding.
        const int x0 = align == 1   ? (layout.width - line.width) / 2
                       : align == 2 ? layout.width - line.width
                                    : 0;
        const int y0 = static_cast<int>(i) * layout.lineHeight;
        // Lines may overlap a little (tight spacing, tall glyphs): keep the stronger coverage.
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int by = y0 + y;
            if (by < 0 || by >= block->h) continue;
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) +
                                                    static_cast<size_t>(by) * block->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int bx = x0 + x;
                if (bx < 0 || bx >= block->w) continue;
                // Coverage 200 against 90 stays 200, where plain copying would let the empty
                // pixels of one line erase the glyphs of another.
                const uint32_t a = std::max(src[x] >> 24, dst[bx] >> 24);
                dst[bx] = (a << 24) | 0x00ffffffu;
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    SDL_UnlockSurface(block);
    // Measuring with the same font would otherwise count the outline in its widths.
    TTF_SetFontOutline(font, 0);
    return block;
}

} // namespace cw
