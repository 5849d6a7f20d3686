#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcCharSet FcCharSet;

namespace cw {

// A font file and the face inside it.
struct FontFace {
    std::string file;
    int index = 0;
    bool syntheticBold = false; // bold asked for, the face has none
    bool operator==(const FontFace&) const = default;
};

// Fonts found through fontconfig and opened with SDL_ttf, cached by face and pixel size. A text
// gets the family's face when that covers all its characters, else the face fontconfig matches
// for its characters (WenQuanYi Micro Hei for Chinese on Debian).
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary* Current();
    bool Ok() const { return ok_; }

    // `family` is a fontconfig family or a generic name ("sans-serif").
    std::optional<FontFace> Match(std::string_view family, bool bold, std::string_view text);
    // nullptr (logged once) when the face cannot be opened.
    TTF_Font* Open(const FontFace& face, int pixelSize);

private:
    struct Primary {
        std::optional<FontFace> face;
        FcCharSet* charset = nullptr;
    };
    const Primary& PrimaryFor(const std::string& family, bool bold);
    std::optional<FontFace> Query(const std::string& family, bool bold, FcCharSet* needed,
                                  FcCharSet** charsetOut);

    bool ok_ = false;
    std::map<std::pair<std::string, bool>, Primary> primaries_;
    std::unordered_map<std::string, std::optional<FontFace>> fallbacks_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    FontLibrary* previous_ = nullptr;
};

} // namespace cw
