/*
 * Holds the string tables against the code and templates that use them. The helpers merge a
 * language's tables into one map, gather keys from template JSON and from source text, and pull
 * the placeholders out of a text; several tests only compare these results and need no running
 * game. The others load tables through LString and look texts up, which needs an App, since the
 * tables and the language live and die with it. Source and asset folders come from build-time
 * paths and must exist when the tests run.
 */
#include "ui/LString.hpp"
#include "ui/Localization.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

using namespace cw;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = CRUMBWISE_ASSET_DIR;
constexpr const char* kLanguages[] = {"zh", "zht", "en"};
constexpr const char* kTables[] = {"PellowText", "UIPrefabText", "ClientScriptText"};

// Exceptions are turned off, so a missing or broken file yields a discarded value, which is
// neither object nor array. Language reports that as a failure, whereas CollectTemplateKeys finds
// nothing in it and moves on.
nlohmann::ordered_json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

// Every key of a language, with its text, over its three tables.
std::map<std::string, std::string> Language(const char* lang) {
    std::map<std::string, std::string> texts;
    for (const char* table : kTables) {
        const fs::path file = kAssets / lang / (std::string(table) + ".json");
        const auto json = ReadJson(file);
        EXPECT_TRUE(json.is_object()) << file;
        if (!json.is_object()) continue;
        for (const auto& [key, value] : json.items()) {
            EXPECT_TRUE(value.is_string()) << file << " " << key;
            // The tables share one key space: in this map, the text of a later table would replace
            // the earlier one.
            EXPECT_FALSE(texts.contains(key)) << key << " is in two tables of " << lang;
            // A value of the wrong type is kept as empty text, so the key still counts as present
            // and isn't also reported as missing.
            texts[key] = value.is_string() ? value.get<std::string>() : "";
        }
    }
    return texts;
}

// Keys that templates and scenes look up, with the file that uses each.
void CollectTemplateKeys(const nlohmann::ordered_json& node, const fs::path& file,
                         std::map<std::string, std::string>& keys) {
    // Walks the whole tree, because components and children can sit at any depth. An empty Key is
    // not a lookup and is skipped, and emplace keeps the first file found for a key used in
    // several.
    if (node.is_object()) {
        if (node.contains("type") && node["type"].is_string()) {
            const std::string type = node["type"];
            if ((type == "TextLocalizedHelper" || type == "TextHelper") && node.contains("Key") &&
                node["Key"].is_string() && !node["Key"].get<std::string>().empty())
                keys.emplace(node["Key"].get<std::string>(), file.string());
        }
        for (const auto& [name, value] : node.items())
            CollectTemplateKeys(value, file, keys);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectTemplateKeys(value, file, keys);
    }
}

// Keys that code looks up by a literal text rather than an LString constant, with the file of each.
std::map<std::string, std::string> LiteralCodeKeys() {
    // Only a quoted text right after the bracket matches, so LocalizedUtil::T("QRCode_License")
    // yields QRCode_License, while a call with an LString constant yields nothing.
    static const std::regex lookup(R"re(LocalizedUtil::(?:t|T|ToLocalized)\(\s*"([^"]+)")re");
    std::map<std::string, std::string> keys;
    const fs::path sources = fs::path(CRUMBWISE_FIXTURE_DIR) / ".." / ".." / "src";
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The matches point into text, so it has to be a named string that outlives the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it)
            keys.emplace((*it)[1], entry.path().filename().string());
    }
    return keys;
}

std::map<std::string, std::string> TemplateKeys() {
    std::map<std::string, std::string> keys;
    for (const char* folder : {"Prefabs", "Scenes"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder))
            if (entry.path().extension() == ".json")
                CollectTemplateKeys(ReadJson(entry.path()), entry.path(), keys);
    return keys;
}

// The composite-format placeholders of a text by argument number ("{0}", "{1,5}" -> {0, 1}).
std::set<int> Placeholders(const std::string& text) {
    // Accepts an argument number with an optional width and an optional format after it, and
    // captures just the number.
    static const std::regex placeholder(R"(\{(\d+)(,\s*-?\d+)?(:[^}]*)?\})");
    std::set<int> found;
    // Doubled braces stand for literal ones. They are removed first, or "{{2}}" would count as
    // placeholder 2.
    const std::string unescaped = std::regex_replace(text, std::regex(R"(\{\{|\}\})"), "");
    for (std::sregex_iterator it(unescaped.begin(), unescaped.end(), placeholder), end; it != end; ++it)
        found.insert(std::stoi((*it)[1]));
    return found;
}

} // namespace

TEST(StringTablesTest, EveryKeyOfCodeAndTemplatesIsInEveryLanguage) {
    std::map<std::string, std::string> templateKeys = TemplateKeys();
    // With no keys the loops below would pass without checking anything. The literal key that
    // follows guards the source scan in the same way.
    EXPECT_FALSE(templateKeys.empty());
    const std::map<std::string, std::string> literalKeys = LiteralCodeKeys();
    EXPECT_TRUE(literalKeys.contains("DialogsDemo_Message"));
    // insert leaves existing entries alone, so a key used in both places is reported with its
    // template file.
    templateKeys.insert(literalKeys.begin(), literalKeys.end());
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        const auto texts = Language(lang);
        for (std::string_view key : LString::All()) {
            const auto it = texts.find(std::string(key));
            EXPECT_TRUE(it != texts.end()) << "code key " << key << " missing in " << lang;
            // A failed EXPECT doesn't stop the test, so the iterator must be checked again before
            // it is dereferenced.
            if (it != texts.end()) {
                EXPECT_FALSE(it->second.empty()) << key;
            }
        }
        for (const auto& [key, file] : templateKeys) {
            const auto it = texts.find(key);
            EXPECT_TRUE(it != texts.end()) << "key " << key << " of " << file << " missing in " << lang;
            if (it != texts.end()) {
                EXPECT_FALSE(it->second.empty()) << key;
            }
        }
    }
}

TEST(StringTablesTest, EveryLanguageHasTheSameKeysAndPlaceholders) {
    const auto reference = Language("en");
    for (const char* lang : {"zh", "zht"}) {
        SCOPED_TRACE(lang);
        const auto texts = Language(lang);
        for (const auto& [key, text] : reference) {
            const auto it = texts.find(key);
            if (it == texts.end()) {
                ADD_FAILURE() << key << " is in en but not in " << lang;
                continue;
            }
            // These are sets of numbers, so a translation may reorder or repeat its arguments but
            // not drop or add one.
            EXPECT_EQ(Placeholders(it->second), Placeholders(text))
                << key << ": \"" << it->second << "\" vs \"" << text << "\"";
            // The marker must be in both texts or in neither; how often it occurs is not compared.
            EXPECT_EQ(it->second.find("$$$") != std::string::npos, text.find("$$$") != std::string::npos)
                << key;
        }
        // The loop above starts from the English keys and can't see extra ones, so this checks the
        // other direction.
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(reference.contains(key)) << key << " is in " << lang << " but not in en";
    }
}

TEST(StringTablesTest, ChineseTablesAreChineseAndTheyLoadWithoutComplaint) {
    App app; // the tables and the language go with it
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        // The result is dereferenced unchecked, so each entry of kLanguages must be a code that
        // ParseLanguage knows.
        Localization::Init(*ParseLanguage(lang, false));
        LogCapture log;
        LString::Load_PellowText();
        LString::Load_UIPrefabText();
        LString::Load_ClientScriptText();
        for (const LogEntry& e : log.Entries())
            EXPECT_NE(e.level, LogLevel::Error) << e.message;
        // Tests both directions: the Chinese tables must give Chinese text for this key, and the
        // English one must not.
        EXPECT_EQ(LocalizedUtil::ContainChinese(LocalizedUtil::t(LString::Setting_Music)),
                  std::string(lang) != "en");
        // Formats that code fills with arguments show them.
        EXPECT_NE(LocalizedUtil::t(LString::GetCoin, 10).find("10"), std::string::npos);
        EXPECT_EQ(LocalizedUtil::t(LString::GetCoin, 10).find("{0}"), std::string::npos);
        // Unloads before the next round, so that a text left over from this language can't satisfy
        // the checks of the next.
        LocalizedDict::Ins().UnLoad();
    }
}

TEST(StringTablesTest, TheCheckCatchesAMissingPlaceholder) {
    // The escaped pair shrinks to a plain 2 and is ignored, while width and format don't hide the
    // numbers 1 and 3.
    EXPECT_EQ(Placeholders("Got {0} coins, {1,5} left, {{2}} literal, {3:D2}"), (std::set<int>{0, 1, 3}));
    // The Chinese text has no placeholder, so an empty set is compared with {0}; this is the
    // mismatch the table check must notice.
    EXPECT_NE(Placeholders("再收集颗星星就能领奖"), Placeholders("{0} more stars to your next reward"));
}

TEST(StringTablesTest, LStringKeysEqualTheirNames) {
    // A set drops duplicates, so equal sizes mean that no key is listed twice.
    std::set<std::string_view> unique(LString::All().begin(), LString::All().end());
    EXPECT_EQ(unique.size(), LString::All().size());
    EXPECT_EQ(LString::Kelvo_Login_Title, "Kelvo_Login_Title");
    EXPECT_EQ(LString::AIRDROP_SUPPLIES, "AIRDROP_SUPPLIES");
    EXPECT_EQ(LString::Help_Level20BeginStep1, "Help_Level20BeginStep1");
}

// A booster has one name wherever it is shown: the level popup's label is the buy popup's title, and
// the buy popup says what each booster it sells does.
TEST(StringTablesTest, ABoosterHasOneNameAndEveryBoosterADescription) {
    const std::pair<const char*, const char*> sameName[] = {{"Booster_FiveMoves", "BeginFiveMoves"},
                                                            {"Booster_Rainbow", "BeginRainbow"},
                                                            {"Booster_Bomb", "BeginBombBreaker"}};
    // Endings of the description keys: "RowBreaker" is looked up as "BoosterDes_RowBreaker".
    const char* kinds[] = {"SingleBreaker", "RowBreaker",     "ColumnBreaker", "RainbowBreaker",
                           "OvenBreaker",   "BeginFiveMoves", "BeginRainbow",  "BeginBombBreaker"};
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        const auto texts = Language(lang);
        for (const auto& [label, title] : sameName) {
            // An ASSERT, because at() below would throw for a missing key.
            ASSERT_TRUE(texts.contains(label) && texts.contains(title)) << label;
            EXPECT_EQ(texts.at(label), texts.at(title)) << label;
        }
        for (const char* kind : kinds) {
            const auto it = texts.find(std::string("BoosterDes_") + kind);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << kind;
        }
    }
}

// Every toast a player sees goes through the string tables: a literal text handed to CommonTip::Show
// would show in one language whatever the player chose.
TEST(StringTablesTest, NoToastShowsAnUntranslatedLiteral) {
    // Matches only when the first argument begins with a quote, on the same line or a following
    // one. A literal key wrapped in a LocalizedUtil call is therefore not reported.
    static const std::regex literal(R"re(CommonTip::Show\(\s*")re");
    const fs::path sources = fs::path(CRUMBWISE_FIXTURE_DIR) / ".." / ".." / "src";
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_FALSE(std::regex_search(text, literal)) << entry.path().filename();
    }
}

// The tables and the language are the running game's: a game started after one that loaded them
// finds neither, and its texts fall back to their keys until it loads its own.
TEST(StringTablesTest, ANewGameStartsWithoutThePreviousGamesTablesAndLanguage) {
    {
        // The inner scope ends this game before the second one begins; its destruction is what
        // drops the tables and the language.
        App first;
        Localization::Init(LanguageEnum::en);
        LString::Load_PellowText();
        // Makes sure the first game really had its text; otherwise falling back to the key later
        // would prove nothing.
        ASSERT_NE(LocalizedUtil::t(LString::Setting_Music), LString::Setting_Music);
    }
    App second;
    EXPECT_EQ(Localization::Language(), LanguageEnum::unkonwn);
    LogCapture log;
    EXPECT_EQ(LocalizedUtil::t(LString::Setting_Music), LString::Setting_Music);
    // The fallback isn't silent: looking up a key without its table also logs the key.
    EXPECT_TRUE(log.Contains("没有找到相应的本地化字符串:" + std::string(LString::Setting_Music)));
}
