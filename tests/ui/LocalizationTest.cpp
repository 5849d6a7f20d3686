/*
 * Checks how a language is chosen, how resources and string tables are found for it, and how
 * looked-up texts are formatted and put on screen. The fixture gives a case its own resource
 * folder and store. The usual path is to write a table, call Localization::Init, load the table
 * into the shared LocalizedDict and read it through LocalizedUtil. The order counts: the language
 * decides which file a load finds, and a cached file hides a newer one until the cache is cleared.
 */
#include "startup/TestKeys.hpp"
#include "support/AppTest.hpp"

#include "foundations/PlayerPrefsAES.hpp"
#include "startup/ModMenu.hpp"
#include "ui/LResources.hpp"
#include "ui/LString.hpp"
#include "ui/Localization.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/ShowByLang.hpp"
#include "ui/TextFontReassign.hpp"
#include "ui/TextLocalizedHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

// A resource folder of its own, a store of its own, an empty dictionary and no language.
class LocalizationTest : public test::AppTest {
protected:
    // The three copies of Hello differ in text, so a result tells which folder it came from.
    // OnlyEnglish and OnlyPlain each exist in one place, to stop the search at a known step, and
    // there is no zht folder at all.
    LocalizationTest() {
        keys.Folder().Write("zh/Hello.txt", "zh hello");
        keys.Folder().Write("en/Hello.txt", "en hello");
        keys.Folder().Write("Hello.txt", "plain hello");
        keys.Folder().Write("en/OnlyEnglish.txt", "en only");
        keys.Folder().Write("OnlyPlain.txt", "plain only");
        Resources::ClearCache();
        std::filesystem::create_directories(store.Path());
        KeyValueStore::SetDefaultFolder(store.Path());
    }
    // Device answers, store folder and caches belong to the process, not to the app, so they are
    // put back here.
    ~LocalizationTest() override {
        Device::ClearOverrides();
        KeyValueStore::SetDefaultFolder({});
        Resources::ClearCache();
        Templates::ClearCache();
    }
    // Clearing the cache is part of writing: without it a path loaded earlier could still give its
    // old text.
    void Write(std::string_view name, std::string_view text) {
        keys.Folder().Write(name, text);
        Resources::ClearCache();
    }
    // Sets nothing but the language in the overrides; the other fields keep the defaults of a new
    // Overrides.
    static void SetDevice(SystemLanguage lang) {
        cw::Device::Overrides o;
        o.language = lang;
        cw::Device::SetOverrides(o);
    }

    // Resource files are written here under the paths that the loads look for.
    TestKeyFolder keys;
    TempFolder store;
};

// Turns a missing text into a visible marker, so that it compares as a string and cannot be
// mistaken for an empty file.
std::string Found(const std::optional<std::string>& text) {
    return text.value_or("<none>");
}

} // namespace

// Traditional Chinese has no Hello and gets the English one, while unkonwn has an empty prefix and
// goes straight to the plain file. A path found nowhere gives no text instead of an error.
TEST_F(LocalizationTest, ResourcesComeFromTheLanguageThenEnglishThenThePlainPath) {
    struct Row {
        LanguageEnum lang;
        const char* path;
        const char* expected;
    };
    const Row rows[] = {
        {LanguageEnum::zh, "Hello", "zh hello"},      {LanguageEnum::zht, "Hello", "en hello"},
        {LanguageEnum::en, "Hello", "en hello"},      {LanguageEnum::unkonwn, "Hello", "plain hello"},
        {LanguageEnum::zh, "OnlyEnglish", "en only"}, {LanguageEnum::zht, "OnlyPlain", "plain only"},
        {LanguageEnum::zh, "Nowhere", "<none>"},
    };
    for (const Row& row : rows) {
        Localization::Init(row.lang);
        EXPECT_EQ(Found(LResources::LoadText(row.path)), row.expected)
            << LanguageName(row.lang) << " " << row.path;
    }
    EXPECT_EQ(Localization::LanguagePath().at(LanguageEnum::zht), "zht/");
    EXPECT_EQ(Localization::LanguagePath().at(LanguageEnum::unkonwn), "");
    // The last row left simplified Chinese as the current language, hence the zh/ prefix.
    EXPECT_EQ(Localization::ConvertAssetPath("Prefabs/Tip"), "zh/Prefabs/Tip");
}

// The asynchronous load differs from LoadText: after the language folder it tries the plain path
// and skips English. So Hello resolves to the plain file, and OnlyEnglish is not found although
// en/ holds it. The callback receives the path, not the content.
TEST_F(LocalizationTest, TheLoadedLaterFallsBackWithoutEnglish) {
    Localization::Init(LanguageEnum::zht);
    std::vector<std::string> got;
    LResources::LoadAsync("Hello",
                          [&](std::optional<std::string> path) { got.push_back(path.value_or("-")); });
    LResources::LoadAsync("OnlyEnglish",
                          [&](std::optional<std::string> path) { got.push_back(path.value_or("-")); });
    // Both answers are in after one frame, in the order they were asked for.
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"Hello", "-"}));
}

// Listeners are told the old language and the new one, and by then Language() must give the new
// one.
TEST_F(LocalizationTest, SettingTheLanguageLogsAndTellsListeners) {
    // Done before the listener is added, so that the old language is known and just one change is
    // recorded.
    Localization::Init(LanguageEnum::en);
    std::vector<std::pair<LanguageEnum, LanguageEnum>> changes;
    const int id = Localization::OnLanguageChanged().AddListener(
        [&](LanguageEnum from, LanguageEnum to) { changes.emplace_back(from, to); });
    LogCapture log;
    Localization::Init(LanguageEnum::zht);
    // The listener refers to a local vector, so it has to be removed before the test returns.
    Localization::OnLanguageChanged().RemoveListener(id);
    EXPECT_TRUE(log.Contains("设置语言:zht"));
    EXPECT_EQ(changes,
              (std::vector<std::pair<LanguageEnum, LanguageEnum>>{{LanguageEnum::en, LanguageEnum::zht}}));
    EXPECT_EQ(Localization::Language(), LanguageEnum::zht);
}

// The three tables sit in the language, English and plain folders, so each one is found at a
// different step of the search, yet all end up in one dictionary. Shared is in the first and the
// last table and takes the value "last".
TEST_F(LocalizationTest, TablesLoadInOrderAndTheLaterWinsARepeatedKey) {
    Write("zht/PellowText.json", R"({"Hello":"你好","Shared":"first"})");
    Write("en/UIPrefabText.json", R"({"Button":"OK"})");
    Write("ClientScriptText.json", R"({"Shared":"last","Empty":""})");
    Localization::Init(LanguageEnum::zht);
    LogCapture log;
    LString::Load_PellowText();
    LString::Load_UIPrefabText();
    LString::Load_ClientScriptText();
    EXPECT_EQ(LocalizedUtil::t("Hello"), "你好");
    EXPECT_EQ(LocalizedUtil::t("Button"), "OK");
    EXPECT_EQ(LocalizedUtil::t("Shared"), "last");
    int repeated = 0;
    for (const LogEntry& e : log.Entries())
        if (e.level == LogLevel::Error && e.message.find("发现重复的key") != std::string::npos) ++repeated;
    // Only Shared occurs twice, so the replacement must be reported once and for no other key.
    EXPECT_EQ(repeated, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "发现重复的keyShared,将替换该key对应的值"));

    // A missing table is logged and the others stay.
    LocalizedDict::Ins().Load("NoSuchTable");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到当前语言对应的资源NoSuchTable"));
    // A failed load must leave the entries of the earlier tables alone.
    EXPECT_EQ(LocalizedUtil::T("Hello"), "你好");
    LocalizedDict::Ins().UnLoad();
    // With the dictionary emptied, a lookup gives back the key itself.
    EXPECT_EQ(LocalizedUtil::ToLocalized("Hello"), "Hello");
}

// Placeholders follow the .NET style: {index,width:format}. A key that is missing, or whose text
// is empty, comes back as the key and is logged as an error.
TEST_F(LocalizationTest, LookupFormatsRestoresLineBreaksAndFallsBackToTheKey) {
    Write(
        "en/PellowText.json",
        R"({"Two":"Hello$$$world","One":"Got {0} coins","Pair":"{0} of {1}","Empty":"","Braces":"{{0}} is {0}","Formats":"{0:D3}|{1,5}|{1,-5}|{2:F1}"})");
    Localization::Init(LanguageEnum::en);
    LString::Load_PellowText();
    // The lookups run while the rows are being built, so capturing has to start before them.
    LogCapture log;
    struct Row {
        std::string got;
        const char* expected;
    };
    // Called without arguments, the text is not formatted and keeps its {0}; surplus arguments are
    // ignored. In the Formats row D3 pads 7 to 007, width 5 right-aligns "ab", width -5
    // left-aligns it, and F1 rounds 2.75 to 2.8.
    const Row rows[] = {
        {LocalizedUtil::t("Two"), "Hello\r\nworld"},
        {LocalizedUtil::t("One", 10), "Got 10 coins"},
        {LocalizedUtil::t("One"), "Got {0} coins"},
        // Fewer arguments than the text asks for: what is missing stays as written.
        {LocalizedUtil::t("Pair", "3"), "3 of {1}"},
        {LocalizedUtil::t("Pair", 3, 5, 7), "3 of 5"},
        {LocalizedUtil::t("Braces", "x"), "{0} is x"},
        {LocalizedUtil::t("Formats", 7, "ab", 2.75), "007|   ab|ab   |2.8"},
        {LocalizedUtil::t("Missing"), "Missing"},
        {LocalizedUtil::t("Missing", 1), "Missing"},
        {LocalizedUtil::t("Empty"), "Empty"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到相应的本地化字符串:Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到相应的本地化字符串:Empty"));
}

// Translators' texts reach Format unchecked, so unclosed braces, empty or negative indexes and
// huge indexes, widths or precisions must not throw.
TEST_F(LocalizationTest, BrokenFormatsNeverCrash) {
    for (const char* format : {"{", "}", "{0", "{x}", "{0,}", "{0:}", "{99999999}", "{0,-}", "{-1}",
                               "{0:D999}", "{1,99999}", "}{", "{{{0}}}"}) {
        const LArg args[] = {LArg("a")};
        EXPECT_NO_THROW((void)LocalizedUtil::Format(format, args)) << format;
    }
    const LArg one[] = {LArg("a")};
    // An unclosed placeholder stays in the text as written.
    EXPECT_EQ(LocalizedUtil::Format("{0", one), "{0");
    // The outer pairs of braces are escapes for single ones and the inner pair is the placeholder:
    // {{ gives {, {0} gives a, }} gives }.
    EXPECT_EQ(LocalizedUtil::Format("{{{0}}}", one), "{a}");
}

TEST_F(LocalizationTest, NewlineHelpersAndChineseTest) {
    // A carriage return followed by a line feed counts as one break, not two; either of them alone
    // counts as well.
    EXPECT_EQ(LocalizedUtil::ReplaceNewLine("a\r\nb\rc\nd"), "a$$$b$$$c$$$d");
    // Restoring writes \r\n whatever the break was before, so a round trip does not keep a lone
    // \n.
    EXPECT_EQ(LocalizedUtil::RecoverNewLine("a$$$b"), "a\r\nb");
    // A single Chinese character among other text is enough; kana and symbols such as ★ or ¥ do
    // not count.
    EXPECT_TRUE(LocalizedUtil::ContainChinese("Level 第1关"));
    EXPECT_TRUE(LocalizedUtil::ContainChinese("餅乾"));
    EXPECT_FALSE(LocalizedUtil::ContainChinese("Crumbwise ★ ¥6"));
    EXPECT_FALSE(LocalizedUtil::ContainChinese("ひらがな"));
    // The lead byte E4 announces three bytes but only two are there, so the check must stop at the
    // end of the string.
    EXPECT_FALSE(LocalizedUtil::ContainChinese("\xE4\xB8")); // cut short: not text at all
}

// Two answers are compared per row. SystemLang reports the language found, even French or
// Vietnamese; ChooseLanguage then starts in English for those, as it does for a device language
// that has no match. The row with "fr\n" also shows that a trailing line break in the file is
// ignored.
TEST_F(LocalizationTest, ThePackagedLanguageFileWinsOverTheDevice) {
    struct Row {
        const char* file; // nullptr: none packaged
        SystemLanguage device;
        LanguageEnum system;
        LanguageEnum started;
    };
    const Row rows[] = {
        {"zht", SystemLanguage::English, LanguageEnum::zht, LanguageEnum::zht},
        {"fr\n", SystemLanguage::ChineseSimplified, LanguageEnum::fr, LanguageEnum::en},
        {nullptr, SystemLanguage::French, LanguageEnum::fr, LanguageEnum::en},
        {nullptr, SystemLanguage::Chinese, LanguageEnum::zh, LanguageEnum::zh},
        {nullptr, SystemLanguage::ChineseTraditional, LanguageEnum::zht, LanguageEnum::zht},
        {nullptr, SystemLanguage::Vietnamese, LanguageEnum::vi, LanguageEnum::en},
        {nullptr, SystemLanguage::German, LanguageEnum::unkonwn, LanguageEnum::en},
        // A packaged file naming no language leaves the choice to the device.
        {"Klingon", SystemLanguage::ChineseTraditional, LanguageEnum::zht, LanguageEnum::zht},
        // The packaged name is case-sensitive.
        {"ZHT", SystemLanguage::English, LanguageEnum::en, LanguageEnum::en},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file ? row.file : "no file");
        // Takes away the previous row's file, since rows without one must see none; removing a
        // file that is not there is no error.
        std::filesystem::remove(keys.Folder() / "StreamingAssets/language.txt");
        if (row.file) Write("StreamingAssets/language.txt", row.file);
        // Write clears the cache as well, but it is skipped in rows without a file, where the last
        // language text could otherwise still be cached.
        Resources::ClearCache();
        SetDevice(row.device);
        EXPECT_EQ(Localization::SystemLang(), row.system);
        EXPECT_EQ(ModMenu::ChooseLanguage(), row.started);
    }
}

// The device is set to traditional Chinese, so a fallback (zht) can be told from an accepted
// choice (en or zh). A code the game does not offer, the name unkonwn and an empty entry all count
// as no choice.
TEST_F(LocalizationTest, TheStoredChoiceIgnoresCaseAndAnUnknownOneFallsBack) {
    SetDevice(SystemLanguage::ChineseTraditional);
    struct Row {
        const char* stored;
        LanguageEnum started;
    };
    for (const Row& row :
         {Row{"EN", LanguageEnum::en}, Row{"zh", LanguageEnum::zh}, Row{"de", LanguageEnum::zht},
          Row{"unkonwn", LanguageEnum::zht}, Row{"", LanguageEnum::zht}}) {
        PlayerPrefsAES::SetString(ModMenu::kLangKey, row.stored);
        EXPECT_EQ(ModMenu::ChooseLanguage(), row.started) << row.stored;
    }
}

// StartLanguage also decides which fonts are used: under zht a resolver is connected that answers
// for one font path. Going through zh to en afterwards shows that the change is undone and does
// not pile up.
TEST_F(LocalizationTest, StartingTraditionalChineseSwapsTheDisplayFont) {
    Write("zht/Fonts/MontserratAlternates.json", R"({"family":"Montserrat Alternates","bold":true})");
    Write("en/Fonts/Body.json", R"({"family":"DejaVu Sans"})");
    auto* menu = GameObject::Create("Menu")->AddComponent<ModMenu>();
    GameObject* title = GameObject::Create("Title");
    menu->goTitle = title;
    menu->StartLanguage(LanguageEnum::zht);
    EXPECT_FALSE(title->ActiveSelf()); // the title art is simplified Chinese only
    ASSERT_TRUE(TextFontReassign::onFontReq.Connected());
    // The built-in font is given although a zht file for this path exists, so the resolver comes
    // before the files.
    EXPECT_EQ(TextFontReassign::Request("Fonts/MontserratAlternates"), FontAsset::BuiltIn());
    // For other paths the search by folder still applies; with no zht file, the English Body is
    // found.
    EXPECT_EQ(TextFontReassign::Request("Fonts/Body"), (FontAsset{"DejaVu Sans", false}));
    menu->StartLanguage(LanguageEnum::zh);
    EXPECT_TRUE(title->ActiveSelf());
    menu->StartLanguage(LanguageEnum::en);
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_FALSE(TextFontReassign::onFontReq.Connected());
    // With the resolver gone the files decide again, and neither en/ nor the plain path has this
    // font.
    EXPECT_EQ(TextFontReassign::Request("Fonts/MontserratAlternates"), std::nullopt);
}

// A helper replaces its label's text when the object is created, provided that its Platform is All
// or the running one. Here Android matches and Ios does not, so the Ios label keeps its authored
// text.
TEST_F(LocalizationTest, ScreenTextsTakeTheirKeysWhenCreated) {
    Write("zh/PellowText.json", R"({"Title":"标题"})");
    Localization::Init(LanguageEnum::zh);
    LString::Load_PellowText();
    // Built from templates, as screens are: the helpers act once, with their fields set.
    const auto make = [](const char* platform, bool withText) {
        nlohmann::ordered_json tree = {{"name", "Label"}, {"components", nlohmann::ordered_json::array()}};
        // The Text is listed before the helper, which needs to find it on the same object.
        if (withText) tree["components"].push_back({{"type", "Text"}, {"text", "authored"}});
        tree["components"].push_back(
            {{"type", "TextLocalizedHelper"}, {"Key", "Title"}, {"Platform", platform}});
        return Templates::Instantiate(tree, nullptr, "test");
    };
    EXPECT_EQ(make("All", true)->GetComponent<cw::Text>()->text, "标题");
    EXPECT_EQ(make("Android", true)->GetComponent<cw::Text>()->text, "标题");
    EXPECT_EQ(make("Ios", true)->GetComponent<cw::Text>()->text, "authored");
    LogCapture log;
    // Without a Text the helper logs an error, and the object is still built.
    make("All", false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到Text组件"));

    // TextHelper fills only an empty text.
    GameObject* o = GameObject::Create("Helper");
    auto* text = o->AddComponent<cw::Text>();
    auto* helper = o->AddComponent<TextHelper>();
    helper->Key = "Title";
    // The component was added before Key was set, so Awake is called by hand once the field is in
    // place.
    helper->Awake();
    EXPECT_EQ(text->text, "标题");
    text->text = "kept";
    // The text is no longer empty, so a second Awake must leave it alone.
    helper->Awake();
    EXPECT_EQ(text->text, "kept");
}

// An object is visible when show equals whether the current language is in langs. With langs
// holding zh alone, show false hides it in zh and shows it in en; show true does the opposite.
TEST_F(LocalizationTest, ShowByLangShowsOrHidesByTheCurrentLanguage) {
    struct Row {
        LanguageEnum lang;
        bool show;
        bool visible;
    };
    const Row rows[] = {
        {LanguageEnum::zh, false, false}, {LanguageEnum::zht, false, true}, {LanguageEnum::en, false, true},
        {LanguageEnum::zh, true, true},   {LanguageEnum::en, true, false},
    };
    for (const Row& row : rows) {
        Localization::Init(row.lang);
        GameObject* self = GameObject::Create("Self");
        GameObject* other = GameObject::Create("Other");
        auto* byLang = self->AddComponent<ShowByLang>();
        byLang->langs = {LanguageEnum::zh};
        byLang->show = row.show;
        byLang->Awake();
        EXPECT_EQ(self->ActiveSelf(), row.visible) << LanguageName(row.lang) << row.show;
        // With targets given, the component switches those and no longer its own object.
        byLang->Targets = {Handle<GameObject>(other)};
        // The first Awake may have hidden this object. Made active again, it shows by staying so
        // that the second Awake acted on the target alone.
        self->SetActive(true);
        byLang->Awake();
        EXPECT_EQ(other->ActiveSelf(), row.visible);
        EXPECT_TRUE(self->ActiveSelf());
    }
}

// Tables are parsed once and kept: what a later load gets must still follow the text on disk.
TEST_F(LocalizationTest, AStringTableLoadedAgainFollowsItsChangedTextAndComplainsAsTheFirstLoadDid) {
    // Each step writes a text, empties the dictionary and loads again, so the content can come
    // from this load only.
    Localization::Init(LanguageEnum::en);
    LocalizedDict& dict = LocalizedDict::Ins();
    struct Step {
        const char* text;
        std::map<std::string, std::string, std::less<>> expected;
        const char* error; // logged by the load; empty: none
    };
    // The second step repeats the first, so an already parsed table must give the same entries.
    // The third changes the text, and the broken text comes twice because its error has to be
    // logged again even when nothing changed. The last step returns to the first text, which must
    // not bring back anything of the broken one.
    const Step steps[] = {
        {R"({"a": "one", "b": "two"})", {{"a", "one"}, {"b", "two"}}, ""},
        {R"({"a": "one", "b": "two"})", {{"a", "one"}, {"b", "two"}}, ""},
        {R"({"a": "uno"})", {{"a", "uno"}}, ""},
        {"not a table", {}, "is not a JSON object of strings"},
        {"not a table", {}, "is not a JSON object of strings"},
        {R"({"a": "one", "b": "two"})", {{"a", "one"}, {"b", "two"}}, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        Write("en/Table.json", step.text);
        dict.UnLoad();
        // A new capture per step keeps an earlier step's error from counting for this one.
        LogCapture log;
        dict.Load("Table");
        EXPECT_EQ(dict.Dict, step.expected);
        EXPECT_EQ(log.Contains(LogLevel::Error, step.error), *step.error != '\0');
    }
    // A second load into the same dictionary still reports the keys it replaces.
    LogCapture log;
    // There was no UnLoad after the last step, so both keys are still there and loading the same
    // table replaces them.
    dict.Load("Table");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "发现重复的key"));
}
