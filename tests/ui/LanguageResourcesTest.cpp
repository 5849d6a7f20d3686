/*
 * Checks that atlases, sprites and fonts are taken from the current language's folder, with
 * English and then the plain path to fall back on. The fixture writes a small resource tree; a
 * case picks a language with Localization::Init, builds objects from JSON templates and reads the
 * fields that the reassigning components have set. Those components act as the object is created,
 * so the language has to be set first. Resource and template caches outlive a case and are cleared
 * on both sides of it.
 */
#include "startup/TestKeys.hpp"
#include "support/AppTest.hpp"

#include "ui/Atlas.hpp"
#include "ui/AtlasLoader.hpp"
#include "ui/ImageSpriteReassign.hpp"
#include "ui/LResources.hpp"
#include "ui/Localization.hpp"
#include "ui/TextFontReassign.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

// One drawing serves for all sprites, since the cases compare resource paths and not pictures.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"/></svg>)";

// Sprites, atlases and fonts in language folders of their own.
class LanguageResourcesTest : public test::AppTest {
protected:
    // The gaps in the tree matter as much as the files: traditional Chinese has no atlas and must
    // use the English one, and the banner has no English copy, so English ends at the plain path.
    LanguageResourcesTest() {
        for (const char* sprite :
             {"Sprites/tip_en.svg", "Sprites/tip_zh.svg", "zh/Sprites/banner.svg", "Sprites/banner.svg"})
            keys.Folder().Write(sprite, kSvg);
        // Entries pair up by position. The second sprite has no file, and the third repeats the
        // first one's name with different art, so one atlas covers both the missing and the
        // duplicate case.
        keys.Folder().Write(
            "en/Atlas/Loading.json",
            R"({"spriteAtlas":"Loading","sprites":["Sprites/tip_en","Sprites/missing","Sprites/tip_zh"],
                                "spriteNames":["loading_tips_1","loading_tips_2","loading_tips_1"]})");
        keys.Folder().Write(
            "zh/Atlas/Loading.json",
            R"({"spriteAtlas":"Loading","sprites":["Sprites/tip_zh"],"spriteNames":["loading_tips_1"]})");
        // A scene without objects lets a case pass the first scene load with nothing else
        // happening.
        keys.Folder().Write("Scenes/Empty.json", R"({"objects":[]})");
        // Cleared after the files are written, so that nothing looked up earlier, found or not,
        // hides them.
        Resources::ClearCache();
        Templates::ClearCache();
        AtlasLoader::Reset();
    }
    // What was cached came from this case's folder and would otherwise answer for the next case.
    ~LanguageResourcesTest() override {
        AtlasLoader::Reset();
        Resources::ClearCache();
        Templates::ClearCache();
    }
    // Parsing throws on malformed JSON, so a mistyped template fails the test rather than giving
    // an empty object. The object has no parent.
    static GameObject* FromTemplate(const std::string& json) {
        return Templates::Instantiate(nlohmann::ordered_json::parse(json), nullptr, "test");
    }

    TestKeyFolder keys;
};

} // namespace

// An entry whose sprite is missing is logged and left out while the rest of the atlas still loads.
// For a repeated name the first entry stands: loading_tips_1 is tip_en from position 0, not tip_zh
// from position 2.
TEST_F(LanguageResourcesTest, AnAtlasSkipsMissingSpritesAndKeepsTheFirstOfAName) {
    Localization::Init(LanguageEnum::en);
    // Capturing has to start before the load, because the error is logged while the atlas is read.
    LogCapture log;
    std::shared_ptr<const Atlas> atlas = LResources::LoadAtlas("Atlas/Loading");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetSprite("loading_tips_1"), "Sprites/tip_en");
    EXPECT_EQ(atlas->GetSprite("loading_tips_2"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null sprite for loading_tips_2"));
    // The simplified Chinese folder holds its own.
    Localization::Init(LanguageEnum::zh);
    // Same path, other language: the English atlas loaded just before must not be handed out
    // again.
    EXPECT_EQ(LResources::LoadAtlas("Atlas/Loading")->GetSprite("loading_tips_1"), "Sprites/tip_zh");
    // An array is valid JSON but no atlas, so Parse returns nothing instead of an empty atlas.
    EXPECT_FALSE(Atlas::Parse("[1]", "broken"));
}

// With an atlasPath the spriteName is looked up in that atlas; without one it is itself a resource
// path, tried in the language folder first. An unknown name or atlas empties the sprite.
TEST_F(LanguageResourcesTest, ImagesTakeTheirLanguagesSprite) {
    struct Row {
        LanguageEnum lang;
        const char* fields;
        const char* sprite;
    };
    const Row rows[] = {
        {LanguageEnum::zh, R"("atlasPath":"Atlas/Loading","spriteName":"loading_tips_1")", "Sprites/tip_zh"},
        {LanguageEnum::zht, R"("atlasPath":"Atlas/Loading","spriteName":"loading_tips_1")", "Sprites/tip_en"},
        {LanguageEnum::en, R"("atlasPath":"Atlas/Loading","spriteName":"nothing")", ""},
        {LanguageEnum::en, R"("atlasPath":"Atlas/Nowhere","spriteName":"loading_tips_1")", ""},
        {LanguageEnum::zh, R"("spriteName":"Sprites/banner")", "zh/Sprites/banner"},
        {LanguageEnum::en, R"("spriteName":"Sprites/banner")", "Sprites/banner"},
    };
    for (const Row& row : rows) {
        Localization::Init(row.lang);
        // The image starts with the sprite "old", so a row expecting an empty one also proves that
        // the component replaced it.
        GameObject* o = FromTemplate(
            std::string(R"({"name":"Art","components":[{"type":"RectTransform","sizeDelta":[5,5]},
            {"type":"Image","sprite":"old"},{"type":"ImageSpriteReassign","autoResize":true,)") +
            row.fields + "}]}");
        EXPECT_EQ(o->GetComponent<Image>()->sprite, row.sprite) << row.fields;
    }
}

// A request made before the first scene has loaded gets no immediate answer, while one made
// afterwards is answered inside the call.
TEST_F(LanguageResourcesTest, AtlasRequestsAreAnsweredOnceTheFirstSceneHasLoaded) {
    Localization::Init(LanguageEnum::zh);
    AtlasLoader::Install();
    int answers = 0;
    std::shared_ptr<const Atlas> got;
    // Shared by both requests, so the counter covers the two together.
    const auto answer = [&](std::shared_ptr<const Atlas> atlas) {
        ++answers;
        got = std::move(atlas);
    };
    AtlasLoader::Request("Atlas/Loading", answer);
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty"));
    // Started after the scene load, so the logged line belongs to the second request.
    LogCapture log;
    AtlasLoader::Request("Atlas/Loading", answer);
    // Two requests but one answer by now; the count would be two if both had been served.
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetSprite("loading_tips_1"), "Sprites/tip_zh");
    EXPECT_TRUE(log.Contains("请求图集Atlas/Loading"));
}

// Traditional Chinese has its own title font; simplified Chinese has none and gets the English
// one. The weight travels with the family, so both are compared.
TEST_F(LanguageResourcesTest, TextsTakeTheFontOfTheirLanguage) {
    keys.Folder().Write("zht/Fonts/Title.json", R"({"family":"WenQuanYi Micro Hei","bold":true})");
    keys.Folder().Write("en/Fonts/Title.json", R"({"family":"DejaVu Sans"})");
    // The two font files were written after the fixture had cleared the cache, so it is cleared
    // once more.
    Resources::ClearCache();
    const char* label =
        R"({"name":"Label","components":[{"type":"RectTransform"},{"type":"Text","font":"sans-serif"},
        {"type":"TextFontReassign","fontPath":"Fonts/Title"}]})";
    Localization::Init(LanguageEnum::zht);
    Text* text = FromTemplate(label)->GetComponent<Text>();
    EXPECT_EQ(text->font, "WenQuanYi Micro Hei");
    EXPECT_TRUE(text->bold);
    Localization::Init(LanguageEnum::zh);
    // The label is built anew because the font is chosen at creation; changing the language does
    // not touch the earlier one.
    text = FromTemplate(label)->GetComponent<Text>();
    EXPECT_EQ(text->font, "DejaVu Sans");
    EXPECT_FALSE(text->bold);
    // An installed resolver answers instead.
    ScopedConnection answering = TextFontReassign::onFontReq.Connect(
        [](std::string_view) { return std::optional<FontAsset>(FontAsset::BuiltIn()); });
    // The resolver ignores the path it is given, and its answer wins over the files that were used
    // above.
    EXPECT_EQ(FromTemplate(label)->GetComponent<Text>()->font, FontAsset::BuiltIn().family);
}

// The resolver counts how often a font is asked for, which shows which texts a rebuilt texture
// refreshes: those that are active and use the named font.
TEST_F(LanguageResourcesTest, ARebuiltFontTextureRefreshesTheActiveTextsThatUseIt) {
    int asked = 0;
    ScopedConnection answering = TextFontReassign::onFontReq.Connect([&](std::string_view path) {
        ++asked;
        return std::optional<FontAsset>(
            FontAsset{std::string(path) == "Fonts/Title" ? "Title Face" : "Body Face"});
    });
    GameObject* panel = FromTemplate(R"({"name":"Panel","components":[{"type":"TextFontFix"}],"children":[
        {"name":"Title","components":[{"type":"Text"},{"type":"TextFontReassign","fontPath":"Fonts/Title"}]},
        {"name":"Hidden","active":false,"components":[{"type":"Text"},{"type":"TextFontReassign","fontPath":"Fonts/Title"}]},
        {"name":"Body","components":[{"type":"Text"},{"type":"TextFontReassign","fontPath":"Fonts/Body"}]}]})");
    EXPECT_EQ(panel->Find("Title")->GetComponent<Text>()->font, "Title Face");
    // Building the panel asks for fonts too, so later counts are measured from here.
    const int created = asked;
    // Of the three texts, Hidden is inactive and Body uses another face, which leaves one new
    // request, from Title.
    TextFontFix::FontTextureRebuilt().Invoke("Title Face");
    EXPECT_EQ(asked, created + 1); // the active title only
    world().Destroy(panel);
    // The frame lets the destruction finish; after it the signal must no longer reach the panel's
    // TextFontFix.
    Frames(1);
    TextFontFix::FontTextureRebuilt().Invoke("Title Face");
    EXPECT_EQ(asked, created + 1);
}
