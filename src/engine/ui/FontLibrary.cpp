/*
 * Chooses a font for a piece of text and opens it at a size. Match asks fontconfig for the
 * family's primary face and, if that lacks a character, for a face that suits the whole text; Open
 * turns the chosen face into an SDL_ttf font. Results of each step are cached, and the library
 * owns the opened fonts, so their pointers end with it.
 */
#include "engine/ui/FontLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Utf8.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace cw {
namespace {

FontLibrary* g_current = nullptr;
constexpr size_t kMaxFallbacks = 2048;

// Spaces and control characters need no glyph, so a font without them must not trigger a fallback.
bool Visible(char32_t c) {
    return c > 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

} // namespace

FontLibrary::FontLibrary() : previous_(g_current) {
    // If fontconfig fails, TTF_Init is not called. With ok_ false, Match and Open return nothing
    // and the destructor skips TTF_Quit.
    ok_ = FcInit() && TTF_Init() == 0;
    if (!ok_) Log::Error("[Text] fonts unavailable: {}", TTF_GetError());
    g_current = this;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit. Failed opens are stored as null and skipped.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    for (auto& [key, p] : primaries_)
        if (p.charset) FcCharSetDestroy(p.charset);
    if (ok_) TTF_Quit();
    if (g_current == this) g_current = previous_;
}

FontLibrary* FontLibrary::Current() {
    return g_current;
}

std::optional<FontFace> FontLibrary::Query(const std::string& family, bool bold, FcCharSet* needed,
                                           FcCharSet** charsetOut) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return std::nullopt;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (needed) FcPatternAddCharSet(pattern, FC_CHARSET, needed);
    // Fontconfig expects both substitutions before a match: they apply the user's rules and fill
    // in what the pattern leaves open. The match is the closest font, not necessarily the family
    // asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // Bold is faked only when the match is lighter than demibold: a regular face gets it, a
        // demibold one is used as it is.
        face = FontFace{reinterpret_cast<const char*>(file), index, bold && weight < FC_WEIGHT_DEMIBOLD};
        FcCharSet* cs = nullptr;
        // A copy, because the match's own set goes when the pattern is destroyed; whoever receives
        // it must destroy it.
        if (charsetOut && FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch)
            *charsetOut = FcCharSetCopy(cs);
    }
    FcPatternDestroy(match);
    return face;
}

const FontLibrary::Primary& FontLibrary::PrimaryFor(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    if (auto it = primaries_.find(key); it != primaries_.end()) return it->second;
    Primary p;
    p.face = Query(family, bold, nullptr, &p.charset);
    if (!p.face) Log::Error("[Text] no font for \"{}\"", family);
    // A failed query is stored too, so its error is logged once for a family and weight.
    return primaries_.emplace(std::move(key), std::move(p)).first->second;
}

std::optional<FontFace> FontLibrary::Match(std::string_view familyView, bool bold, std::string_view text) {
    if (!ok_) return std::nullopt;
    const std::string family = familyView.empty() ? "sans-serif" : std::string(familyView);
    const Primary& primary = PrimaryFor(family, bold);
    bool covered = true;
    for (size_t pos = 0; pos < text.size() && covered;) {
        const char32_t c = Utf8::Next(text, pos);
        // One missing character is enough to look for another face for the whole text. Without a
        // charset, any visible character counts as missing.
        if (Visible(c) && (!primary.charset || !FcCharSetHasChar(primary.charset, c))) covered = false;
    }
    if (covered) return primary.face;

    // The byte in between keeps bold and regular apart and marks where the family ends, so "A"
    // with "Bc" differs from "AB" with "c".
    std::string key = family + (bold ? "\x01" : "\x02") + std::string(text);
    if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second;
    FcCharSet* needed = FcCharSetCreate();
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = Utf8::Next(text, pos);
        if (Visible(c)) FcCharSetAddChar(needed, c);
    }
    auto face = Query(family, bold, needed, nullptr);
    FcCharSetDestroy(needed);
    // Emptied whole to bound memory; dropped entries are simply looked up again.
    if (fallbacks_.size() > kMaxFallbacks) fallbacks_.clear();
    fallbacks_.emplace(std::move(key), face);
    return face ? face : primary.face;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
    if (!ok_ || pixelSize <= 0) return nullptr;
    // The sign separates fake bold from plain: 24 and -24 are two fonts, since the style is set on
    // the font object itself. The check above keeps sizes positive, so the two cannot clash.
    auto key = std::make_tuple(face.file, face.index, pixelSize * (face.syntheticBold ? -1 : 1));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        Log::Error("[Text] cannot open font {}: {}", face.file, TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // Null is stored as well, so a file that does not open is not tried and logged again at that
    // size.
    fonts_.emplace(std::move(key), font);
    return font;
}

} // namespace cw
