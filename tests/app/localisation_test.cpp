/*
 * Checks translatedText() against a made-up dictionary whose texts show which entry was picked,
 * and at the end against the shipped one. The fixture writes the made-up dictionary into its own
 * directory and points the file system there. A test then sets the device's language code and the
 * stored choice, looks up a key and compares the text and, in places, languageId and the log
 * lines. The language code and the settings are process-wide state, so the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/device_language.h"
#include "game/app/game_state.h"
#include "game/app/translations.h"
#include "engine/files/file_system.h"
#include "engine/settings/settings_store.h"
#include "engine/system/device_language.h"
#include "shell_fixture.h"

namespace {

using shell_test::TempDir;

constexpr char kSavedNotice[] = "Drawing saved successfully. Check it here Gallery icon";

// A dictionary whose texts name their entry: "text 0" ... "text 10"; "short"
// has only three entries and "holed" no string at entry 5.
std::string testDictionary() {
    std::string texts;
    for (int i = 0; i <= 10; ++i) texts += "<string>text " + std::to_string(i) + "</string>";
    std::string holed;
    // The integer holds the place of entry 5, so the later texts keep their numbers and entry 10
    // still reads "holed 10".
    for (int i = 0; i <= 10; ++i) holed += i == 5 ? "<integer>5</integer>" : "<string>holed " + std::to_string(i) + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>greeting</key><array>" + texts + "</array>"
           "<key>short</key><array><string>a</string><string>b</string><string>c</string></array>"
           "<key>holed</key><array>" + holed + "</array>"
           "<key>not a list</key><string>x</string>"
           "</dict></plist>\n";
}

class LocalisationTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // ShellTest::SetUp() points the asset directory at the shipped files, so the switch to the
        // test's own directory has to come after it.
        assets.write("MultiLanguage.plist", testDictionary());
        engine::FileSystem::instance().setAssetDirectory(assets.path());
        choose(false, 0);
    }
    void TearDown() override {
        engine::setDeviceLanguageCode("");
        choose(false, 0);
        ShellTest::TearDown();
    }
    // Flag and code are stored separately, so a test can switch the choice off and leave a code
    // behind.
    static void choose(bool chosen, int code) {
        engine::SettingsStore& settings = engine::SettingsStore::instance();
        settings.setBool(kIsLocalAppLanguage, chosen);
        settings.setInt(kMyLanguageCode, code);
    }

    TempDir assets;
};

TEST_F(LocalisationTest, EachDeviceLanguageShowsItsEntryAndTheOnesWithoutTextsShowEnglish) {
    const std::pair<const char*, int> devices[] = {
        {"zh", 0}, {"fr", 1}, {"de", 2}, {"es", 3}, {"ru", 4}, {"ko", 5}, {"ja", 6}, {"nl", 7},
        {"ar", 8}, {"en", 10}, {"it", 10}, {"hu", 10}, {"pt", 10}, {"pl", 10},
    };
    for (const auto& [code, entry] : devices) {
        engine::setDeviceLanguageCode(code);
        // Cleared for each device, because en, it, hu, pt and pl would otherwise add up their
        // "LanguageID 10" lines.
        recorder.clear();
        EXPECT_EQ(translatedText("greeting"), "text " + std::to_string(entry)) << code;
        EXPECT_EQ(recorder.logCount("LanguageID " + std::to_string(entry)), 1u) << code;
        EXPECT_EQ(recorder.logCount("String text " + std::to_string(entry)), 1u) << code;
    }
    // Italian shows entry 10 but has an id of its own, 11, so languageId can differ from the entry
    // shown.
    engine::setDeviceLanguageCode("it");
    translatedText("greeting");
    EXPECT_EQ(languageId, 11) << "the lookup brings LanguageID up to date";
}

TEST_F(LocalisationTest, TheChosenLanguageWinsAndAChangedDeviceCountsAtTheNextLookup) {
    engine::setDeviceLanguageCode("fr");
    // No device code in the test above leads to entry 9, so this text has to come from the stored
    // choice.
    choose(true, 9);
    EXPECT_EQ(translatedText("greeting"), "text 9");
    EXPECT_EQ(languageId, 9);
    // The 9 stays stored, but with the flag off French decides again and gives entry 1.
    choose(false, 9);
    EXPECT_EQ(translatedText("greeting"), "text 1");
    engine::setDeviceLanguageCode("ja");
    EXPECT_EQ(translatedText("greeting"), "text 6");
}

TEST_F(LocalisationTest, ACorruptStoredCodeIsIgnored) {
    engine::setDeviceLanguageCode("de");
    // The dictionary's entries run from 0 to 10, so 11 lies just past the end and -1 just before
    // the start. With each of them the German device decides (entry 2), and the lookup logs one
    // line about MyLanguageCode.
    for (int code : {11, 57, -1}) {
        choose(true, code);
        recorder.clear();
        EXPECT_EQ(translatedText("greeting"), "text 2") << code;
        EXPECT_EQ(languageId, 2) << code;
        EXPECT_EQ(recorder.logCount("MyLanguageCode"), 1u) << code;
    }
}

TEST_F(LocalisationTest, WhatIsMissingFallsBackToEnglishThenToTheKey) {
    engine::setDeviceLanguageCode("ko");
    struct Case {
        const char* key;
        std::string text;
    };
    // Korean is entry 5 and English entry 10. "short" ends at entry 2, so both are out of its
    // range and the key itself comes back.
    const Case cases[] = {
        {"holed", "holed 10"},    // no text at Korean's entry
        {"short", "short"},       // neither Korean nor English
        {"missing", "missing"},   // no such key
        {"not a list", "not a list"},
    };
    for (const Case& c : cases) {
        recorder.clear();
        EXPECT_EQ(translatedText(c.key), c.text) << c.key;
        EXPECT_GE(recorder.logCount(c.key), 1u) << "a log line names " << c.key;
    }
    engine::FileSystem::instance().setAssetDirectory(assets.path() + "nowhere/");
    EXPECT_EQ(translatedText("greeting"), "greeting") << "no dictionary at all";
}

TEST_F(LocalisationTest, TheFileIsReadAtEveryLookup) {
    engine::setDeviceLanguageCode("en");
    const std::string first = translatedText("greeting");
    EXPECT_EQ(translatedText("greeting"), first);
    // This list has entry 0 alone, so a dictionary kept from the first lookup would give itself
    // away by still answering "text 10".
    assets.write("MultiLanguage.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>greeting</key>"
                                        "<array><string>new</string></array></dict></plist>");
    EXPECT_EQ(translatedText("greeting"), "greeting") << "the new file has no English entry";
}

TEST_F(LocalisationTest, TheShippedDictionaryHasTheSavedNoticeInEveryLanguage) {
    engine::FileSystem::instance().setAssetDirectory(shell_test::assetDirectory());
    engine::setDeviceLanguageCode("en");
    const std::string english = translatedText(kSavedNotice);
    EXPECT_NE(english, kSavedNotice);
    for (int language = 0; language <= 10; ++language) {
        choose(true, language);
        const std::string text = translatedText(kSavedNotice);
        // A failed lookup returns its key, so a text unlike the key proves that an entry was
        // found, and one unlike the English text proves that the language did not fall back.
        EXPECT_NE(text, kSavedNotice) << language;
        if (language != 10) {
            EXPECT_NE(text, english) << language;
        }
    }
    choose(false, 0);
    engine::setDeviceLanguageCode("pt");
    EXPECT_EQ(translatedText(kSavedNotice), english);
}

}  // namespace
