#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace cw {

// One laid-out line: a byte range of the text and its width in pixels.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    int width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    int width = 0;      // widest line
    int height = 0;     // all lines
    int lineHeight = 0; // line advance
    int ascent = 0;
};

// Line breaking and drawing of a text in one font. Lines break at newlines and, when a width is
// given, between words, or between any two characters of Chinese, Japanese or Korean text; a word
// wider than a line is broken where it must.
class TextLayout {
public:
    static TextLayoutResult Lay(TTF_Font* font, std::string_view text, int maxWidth, float lineSpacing = 1);
    static int Measure(TTF_Font* font, std::string_view text);
    // The lines in white on transparent, each aligned in the block (0 left, 1 centre, 2 right);
    // with `outline` > 0 the glyphs grown by that many pixels, the block as much larger.
    static SDL_Surface* Render(TTF_Font* font, std::string_view text, const TextLayoutResult& layout,
                               int align, int outline = 0);
};

} // namespace cw
