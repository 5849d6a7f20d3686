/*
 * Checks the way text goes to the screen: choosing a font face for a string, breaking the string
 * into lines, fitting its size to a rectangle and drawing the lines. Faces come from the
 * FontLibrary of the test's presentation, and the TTF_Font opened from one is handed to
 * TextLayout, which measures, lays out and renders with it. Line widths in the cases are measured
 * with the same font rather than written as pixels, so they follow its metrics. The checks on face
 * names do depend on the installed fonts.
 */
#include "support/UiTest.hpp"

#include "engine/core/Utf8.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLayout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace cw;

namespace {

class Texts : public test::UiTest {
protected:
    FontLibrary& fonts() { return presentation->Fonts(); }
    // Only the file name is compared, since font folders differ between systems. No match gives an
    // empty name, which fails the comparison instead of reading a missing face.
    std::string FileOf(std::string_view family, bool bold, std::string_view text) {
        auto face = fonts().Match(family, bold, text);
        return face ? std::filesystem::path(face->file).filename().string() : "";
    }
    // The match is used without a check, so the text must be one that some face covers.
    TTF_Font* Font(std::string_view text, int px = 40) {
        return fonts().Open(*fonts().Match("sans-serif", false, text), px);
    }
    // The line ends are byte offsets, so the text must be the very string that was laid out. The
    // space or newline at a break belongs to neither line.
    static std::vector<std::string> Lines(std::string_view text, const TextLayoutResult& r) {
        std::vector<std::string> out;
        for (const auto& l : r.lines)
            out.emplace_back(text.substr(l.begin, l.end - l.begin));
        return out;
    }
};

TEST_F(Texts, FontconfigGivesChineseTextAChineseFont) {
    struct Case {
        const char* text;
        bool bold;
        const char* file;
    };
    // These names hold where DejaVu Sans and WenQuanYi Micro Hei are installed and fontconfig
    // prefers them.
    const Case cases[] = {
        {"Crumbwise", false, "DejaVuSans.ttf"},
        {"Taps: 12 — OK!", false, "DejaVuSans.ttf"},
        {"Crumbwise", true, "DejaVuSans-Bold.ttf"},
        {"饼干消消乐", false, "wqy-microhei.ttc"},           // simplified
        {"餅乾消消樂", false, "wqy-microhei.ttc"},           // traditional
        {"Crumbwise 饼干消消乐", false, "wqy-microhei.ttc"}, // mixed: one face that has both
        {"第3关", true, "wqy-microhei.ttc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileOf("sans-serif", c.bold, c.text), c.file) << c.text;
    auto bold = fonts().Match("sans-serif", true, "饼干");
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->syntheticBold); // the Chinese face has no bold of its own
    // Latin text gets a real bold file, so nothing has to be thickened.
    EXPECT_FALSE(fonts().Match("sans-serif", true, "abc")->syntheticBold);
}

TEST_F(Texts, ChineseGlyphsAreRealGlyphsNotMissingBoxes) {
    TTF_Font* font = Font("饼干消消乐餅乾消消樂");
    ASSERT_NE(font, nullptr);
    // One font, matched for both scripts at once, must hold them all. Next decodes the code point
    // at pos, so each string starts again from 0.
    for (std::string_view s : {"饼", "干", "消", "乐", "餅", "乾", "樂"}) {
        size_t pos = 0;
        EXPECT_NE(TTF_GlyphIsProvided32(font, Utf8::Next(s, pos)), 0) << s;
    }
}

TEST_F(Texts, LinesBreakAtSpacesBetweenChineseCharactersAndInsideOverlongWords) {
    TTF_Font* latin = Font("abc");
    TTF_Font* cjk = Font("饼");
    auto width = [](TTF_Font* f, const char* s) { return TextLayout::Measure(f, s); };
    struct Case {
        TTF_Font* font;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // Width 0 means no limit, so only newlines break. The 1 or 2 pixels added leave room for
    // rounding. Eight m's at the width of three give 3, 3 and 2; five Chinese characters at the
    // width of two give 2, 2 and 1.
    const Case cases[] = {
        {latin, "one two three", 0, {"one two three"}},
        {latin, "one two\nthree", 0, {"one two", "three"}},
        {latin, "one two three", width(latin, "one two") + 2, {"one two", "three"}},
        {latin, "one two three", width(latin, "three") + 2, {"one", "two", "three"}},
        {latin, "mmmmmmmm", width(latin, "mmm") + 1, {"mmm", "mmm", "mm"}},
        {cjk, "饼干消消乐", width(cjk, "饼干") + 1, {"饼干", "消消", "乐"}},
        {cjk, "第3关 Crumb", width(cjk, "Crumb") + 2, {"第3关", "Crumb"}},
        {latin, "a\n\nb", 0, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto layout = TextLayout::Lay(c.font, c.text, c.width);
        EXPECT_EQ(Lines(c.text, layout), c.lines);
        for (const auto& l : layout.lines) {
            if (c.width > 0) {
                EXPECT_LE(l.width, c.width);
            }
        }
        // Empty lines count in the height: "a\n\nb" is three lines high.
        EXPECT_EQ(layout.height, static_cast<int>(c.lines.size()) * layout.lineHeight);
    }
}

// The usual rules of CJK line breaking: no line starts with closing punctuation (the character before
// it moves down with it) and none ends with opening punctuation; a lone short last line is evened out.
TEST_F(Texts, LinesNeverStartWithClosingOrEndWithOpeningPunctuation) {
    TTF_Font* latin = Font("abc");
    TTF_Font* cjk = Font("饼");
    auto width = [](TTF_Font* f, const char* s) { return TextLayout::Measure(f, s); };
    struct Case {
        TTF_Font* font;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // In the first case three characters fit, but the comma would then start line two, so the
    // third character moves down with it. In the third case the opening bracket would end line one
    // and moves down, and the closing one then pulls a character onto line three. In the last,
    // "go!" would stand alone, so "can do it" joins it.
    const Case cases[] = {
        {cjk, "饼干消，消乐", width(cjk, "饼干消") + 1, {"饼干", "消，消", "乐"}},
        {cjk, "饼干消。", width(cjk, "饼干消") + 1, {"饼干", "消。"}},
        {cjk, "饼干「消消」乐", width(cjk, "饼干「") + 1, {"饼干", "「消", "消」乐"}},
        {cjk, "餅乾消！消樂", width(cjk, "餅乾消") + 1, {"餅乾", "消！消", "樂"}},
        {latin, "Keep going, you can do it go!", width(latin, "Keep going, you can do it") + 2,
         {"Keep going, you", "can do it go!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto layout = TextLayout::Lay(c.font, c.text, c.width);
        EXPECT_EQ(Lines(c.text, layout), c.lines);
        for (const auto& l : layout.lines)
            EXPECT_LE(l.width, c.width);
    }
}

TEST_F(Texts, BestFitShrinksLongTextsToTheirRectangleAndKeepsShortOnesAtMaxSize) {
    GameObject* canvas = MakeCanvas();
    struct Case {
        const char* text;
        Vector2 rect;
        int expectedMax; // the size must be at most this
        int expectedMin; // and at least this
    };
    // "OK" must reach the maximum of 60 exactly. The longer texts get a range, because their size
    // depends on the font's metrics.
    const Case cases[] = {
        {"OK", {400, 200}, 60, 60},
        {"A rather long caption for a small button", {300, 80}, 30, 10},
        {"饼干消消乐饼干消消乐", {300, 60}, 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* t = MakeRect("t", canvas, {}, c.rect)->gameObject()->AddComponent<Text>();
        t->text = c.text;
        t->bestFit = true;
        t->minSize = 10;
        t->maxSize = 60;
        Layout();
        const int size = t->FittedFontSize();
        EXPECT_LE(size, c.expectedMax);
        EXPECT_GE(size, c.expectedMin);
        const Vector2 preferred = t->PreferredSize();
        EXPECT_LE(preferred.x, c.rect.x + 1e-3f);
        EXPECT_LE(preferred.y, c.rect.y + 1e-3f);
        // One size up would not fit.
        if (size < 60) {
            // Best fit is switched off so that fontSize counts. At 60 this check is left out,
            // since there the maximum set the size and not the rectangle.
            t->bestFit = false;
            t->fontSize = size + 1;
            const Vector2 bigger = t->PreferredSize();
            EXPECT_TRUE(bigger.x > c.rect.x || bigger.y > c.rect.y);
        }
        world().DestroyImmediate(t->gameObject());
    }
}

TEST_F(Texts, RenderedLinesAreAlignedInTheirBlock) {
    TTF_Font* font = Font("Wide line\nx");
    const std::string text = "Wide line\nx";
    const auto layout = TextLayout::Lay(font, text, 0);
    for (int align : {0, 1, 2}) {
        SDL_Surface* s = TextLayout::Render(font, text, layout, align);
        ASSERT_NE(s, nullptr);
        // Where the second, short line's ink starts across the block.
        int first = s->w;
        SDL_LockSurface(s);
        // Rows before lineHeight belong to the first, wide line and are skipped.
        for (int y = layout.lineHeight; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // The pitch is in bytes and a pixel has four, hence the division. The top byte is
                // the alpha; above 128 counts as ink, so faint smoothed edges do not.
                const uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                if ((p >> 24) > 128) first = std::min(first, x);
            }
        SDL_UnlockSurface(s);
        const int free = layout.width - layout.lines[1].width;
        const int expected = align == 0 ? 0 : align == 1 ? free / 2 : free;
        // A glyph's ink may start a little inside its line, so 3 pixels are allowed.
        EXPECT_NEAR(first, expected, 3) << "align " << align;
        SDL_FreeSurface(s);
    }
}

} // namespace
