/*
 * Checks what the engine reports about the machine it runs on: language, screen, safe area,
 * battery and model. The first tests feed locale strings to the pure mapping functions; later ones
 * go through the environment, overrides, an open presentation and a made-up power supply folder.
 * Overrides are static state shared by the tests, so those that read real values clear them first,
 * and the one that sets them clears them again.
 */
#include "support/AppTest.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/platform/Device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

using namespace cw;

namespace {

// Letter case does not matter, and the script or region may sit in either argument. Chinese
// without a region stays plain Chinese, "in" is the old code for Indonesian, and "zht" shows that
// a language must match as a whole, not by its first letters.
TEST(Device, LocalesMapToLanguages) {
    struct Case {
        const char* language;
        const char* region;
        SystemLanguage expected;
    } cases[] = {
        {"zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "SG", SystemLanguage::ChineseSimplified},
        {"zh", "Hans", SystemLanguage::ChineseSimplified},
        {"zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh", "HK", SystemLanguage::ChineseTraditional},
        {"zh", "mo", SystemLanguage::ChineseTraditional},
        {"ZH", "Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", "", SystemLanguage::ChineseTraditional},
        {"zh_Hans", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "", SystemLanguage::Chinese},
        {"en", "US", SystemLanguage::English},
        {"en", "", SystemLanguage::English},
        {"fr", "CA", SystemLanguage::French},
        {"vi", "VN", SystemLanguage::Vietnamese},
        {"in", "ID", SystemLanguage::Indonesian},
        {"pt", "BR", SystemLanguage::Portuguese},
        {"eo", "", SystemLanguage::Unknown},
        {"", "", SystemLanguage::Unknown},
        {"zht", "", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " / " << c.region);
        EXPECT_EQ(Device::LanguageFromLocale(c.language, c.region), c.expected);
    }
}

// The encoding after the dot and the modifier after the @ are dropped before the lookup:
// "de_DE@euro" is read as de and DE. C and POSIX count as English, but an empty locale stays
// Unknown.
TEST(Device, PosixLocalesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::LanguageFromPosix(c.locale), c.expected);
    }
}

// Plain and simplified Chinese share the tag zh-Hans, so a tag cannot be turned back into exactly
// one language; the names do stay distinct.
TEST(Device, LanguagesHaveTagsAndNames) {
    struct Case {
        SystemLanguage language;
        const char* tag;
        const char* name;
    } cases[] = {
        {SystemLanguage::Chinese, "zh-Hans", "Chinese"},
        {SystemLanguage::ChineseSimplified, "zh-Hans", "ChineseSimplified"},
        {SystemLanguage::ChineseTraditional, "zh-Hant", "ChineseTraditional"},
        {SystemLanguage::English, "en", "English"},
        {SystemLanguage::French, "fr", "French"},
        {SystemLanguage::Vietnamese, "vi", "Vietnamese"},
        {SystemLanguage::Unknown, "", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Device::TagOf(c.language), c.tag);
        EXPECT_EQ(Device::NameOf(c.language), c.name);
    }
}

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // Variables missing from values are unset, so the locale of the machine running the tests
    // cannot leak into a case.
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // Copied into a string because setenv may invalidate what getenv returned. An empty
            // optional means the variable was not set, which differs from set but empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            auto it = values.find(name);
            if (it == values.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
    }
    // Runs on any way out of the scope, so a failed assertion still restores the variables.
    ~LocaleEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// LC_ALL and LC_MESSAGES win over LANG. LANGUAGE is a list whose first known entry counts: in
// "eo:vi" the first is unknown, so the answer is Vietnamese.
TEST(Device, LanguageComesFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage expected;
    } cases[] = {
        {{{"LANG", "zh_TW.UTF-8"}}, SystemLanguage::ChineseTraditional},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_CN.UTF-8"}}, SystemLanguage::ChineseSimplified},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, SystemLanguage::Japanese},
        {{{"LANG", "eo.UTF-8"}, {"LANGUAGE", "fr:en"}}, SystemLanguage::French},
        {{{"LANG", "C.UTF-8"}}, SystemLanguage::English}, // SDL finds none: the variables decide
        {{{"LANGUAGE", "eo:vi"}, {"LANG", "eo.UTF-8"}}, SystemLanguage::Vietnamese},
        {{}, SystemLanguage::Unknown},
    };
    // A language override left in place would hide the environment.
    Device::ClearOverrides();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.env.contains("LANG") ? c.env.at("LANG") : "(no LANG)"));
        // Has to live until both checks are done; it restores the old values at the end of each
        // round, before the next case saves them.
        LocaleEnvironment env(c.env);
        EXPECT_EQ(Device::Language(), c.expected);
        EXPECT_EQ(Device::LanguageTag(), Device::TagOf(c.expected));
    }
}

TEST(Device, OverridesReplaceEachFact) {
    Device::SetOverrides({.language = SystemLanguage::ChineseTraditional,
                          .screen = ScreenSize{1080, 2400},
                          .safeArea = ScreenRect{0, 80, 1080, 2200},
                          .batteryLevel = 0.35f,
                          .model = "Pixel 7"});
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Device::LanguageTag(), "zh-Hant");
    EXPECT_EQ(Device::Screen(), (ScreenSize{1080, 2400}));
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 80, 1080, 2200}));
    EXPECT_FLOAT_EQ(Device::BatteryLevel(), 0.35f);
    EXPECT_EQ(Device::Model(), "Pixel 7");

    // Without its own override the safe area is the whole (overridden) screen.
    Device::Overrides screenOnly;
    // SetOverrides replaces the whole set, so the safe area given above is gone and the new screen
    // fills in: {0, 0, 720, 1280}.
    screenOnly.screen = ScreenSize{720, 1280};
    Device::SetOverrides(screenOnly);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));

    Device::ClearOverrides();
    // No presentation is open here, so the screen falls back to the reference size.
    EXPECT_EQ(Device::Screen(), (ScreenSize{1080, 1920}));
    EXPECT_NE(Device::Model(), "Pixel 7");
    EXPECT_FALSE(Device::Model().empty());
    // The real level depends on the machine, so just its range can be checked.
    EXPECT_GE(Device::BatteryLevel(), 0.0f);
    EXPECT_LE(Device::BatteryLevel(), 1.0f);
}

class DeviceScreen : public test::AppTest {};

TEST_F(DeviceScreen, IsTheWindowOrTheHeadlessView) {
    Device::ClearOverrides();
    EXPECT_EQ(Device::Screen(), (ScreenSize{1080, 1920})); // no presentation: the reference screen
    {
        // headless goes out of scope with this block, before the window is opened, so the two
        // presentations do not compete for the reported screen.
        std::string error;
        auto headless = Presentation::Open(*app, PresentationOptions::Headless(720, 1280), &error);
        ASSERT_NE(headless, nullptr) << error;
        EXPECT_EQ(Device::Screen(), (ScreenSize{720, 1280}));
        EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    }
    std::string error;
    // A landscape window: the whole window counts, not just the game view inside its bars.
    auto window = Presentation::Open(*app, PresentationOptions::Offscreen(640, 360), &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(Device::Screen(), (ScreenSize{640, 360}));
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 640, 360}));
}

// Each case builds a small folder tree in the layout Linux uses for power supplies, one folder per
// supply, and has it read back. Capacity is a percentage: in the first case BAT0 comes before BAT1
// by name, though listed after it, and 75 becomes 0.75.
TEST(Device, BatteryIsReadFromThePowerSupplyFolder) {
    struct Supply {
        std::string name, type, capacity;
    };
    struct Case {
        const char* what;
        std::vector<Supply> supplies;
        std::optional<float> expected;
    } cases[] = {
        {"first battery by name",
         {{"AC", "Mains", ""}, {"BAT1", "Battery", "40"}, {"BAT0", "Battery", "75"}},
         0.75f},
        {"mains only", {{"AC", "Mains", ""}}, std::nullopt},
        {"unreadable capacity skipped", {{"BAT0", "Battery", "full"}, {"BAT1", "Battery", "12"}}, 0.12f},
        {"over 100 clamped", {{"BAT0", "Battery", "104"}}, 1.0f},
        {"no folder", {}, std::nullopt},
    };
    // The process id keeps test runs that overlap from sharing a folder.
    const auto root = std::filesystem::temp_directory_path() / ("cw_power_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the supplies of the previous case; with none to create, the root itself does not
        // exist.
        std::filesystem::remove_all(root);
        for (const Supply& s : c.supplies) {
            std::filesystem::create_directories(root / s.name);
            // The temporary stream closes at the end of the statement, so the text is written out
            // before the folder is read.
            std::ofstream(root / s.name / "type") << s.type << "\n";
            // An empty capacity means no such file at all, as for the mains supply.
            if (!s.capacity.empty()) std::ofstream(root / s.name / "capacity") << s.capacity << "\n";
        }
        const std::optional<float> level = Device::BatteryFromSysfs(root);
        // Stops the test on a mismatch, so the expected value is not dereferenced when it is
        // empty.
        ASSERT_EQ(level.has_value(), c.expected.has_value());
        if (level) {
            EXPECT_FLOAT_EQ(*level, *c.expected);
        }
    }
    std::filesystem::remove_all(root);
}

} // namespace
