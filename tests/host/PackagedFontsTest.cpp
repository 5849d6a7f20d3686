#include "host/android/PackagedFonts.hpp"

#include "startup/TempFolder.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace cw;

namespace {

// The face fontconfig picks for `family` covering `text` under the configuration file `config`
// alone, without touching the process's own fontconfig state.
std::string Match(const std::filesystem::path& config, const char* family, const std::u32string& text) {
    FcConfig* fc = FcConfigCreate();
    std::string file;
    if (FcConfigParseAndLoad(fc, reinterpret_cast<const FcChar8*>(config.c_str()), FcTrue) &&
        FcConfigBuildFonts(fc)) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcCharSet* chars = FcCharSetCreate();
        for (char32_t c : text)
            FcCharSetAddChar(chars, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcConfigSubstitute(fc, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(fc, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(chars);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(fc);
    return file;
}

} // namespace

// The Android build's fonts, as the APK ships them: Latin and CJK texts each find a shipped face,
// also from a folder whose name needs escaping in the configuration.
TEST(PackagedFonts, TheShippedFacesServeLatinAndChineseTexts) {
    TempFolder folder;
    const std::filesystem::path fonts = folder / "files & <assets>" / "fonts";
    std::filesystem::create_directories(fonts);
    for (const char* face : {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf", "wqy/wqy-microhei.ttc"})
        std::filesystem::copy_file(std::filesystem::path("/usr/share/fonts/truetype") / face,
                                   fonts / std::filesystem::path(face).filename());
    ASSERT_TRUE(PackagedFonts::WriteConfig(folder / "fonts.conf", fonts, folder / "cache"));
    EXPECT_EQ(Match(folder / "fonts.conf", "sans-serif", U"Level 3"), (fonts / "DejaVuSans.ttf").string());
    EXPECT_EQ(Match(folder / "fonts.conf", "sans-serif", U"饼干消消乐"),
              (fonts / "wqy-microhei.ttc").string());
    EXPECT_EQ(Match(folder / "fonts.conf", "WenQuanYi Micro Hei", U"餅乾"),
              (fonts / "wqy-microhei.ttc").string());
}
