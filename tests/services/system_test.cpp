/*
 * Checks how the device language is chosen from the host's code or the environment, and where
 * message boxes go with and without a host handler. The host's code and the handler are
 * process-wide and outlive a test, so the tests that set them clear them again before ending.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/system/device_language.h"
#include "engine/system/message_box.h"
#include "environment_override.h"

namespace {

using engine::DeviceLanguage;

// Letter case is ignored and only the part before a separator counts, so es-MX is Spanish and RU
// is Russian, while fra is not taken for fr. Codes outside the thirteen, such as pl and hi, fall
// back to English, as do C, POSIX and the empty string.
TEST(DeviceLanguage, RecognisesThirteenLanguagesByTheirTwoLetterCode) {
    struct Case {
        const char* code;
        DeviceLanguage language;
    } cases[] = {
        {"en", DeviceLanguage::English},       {"zh_CN.UTF-8", DeviceLanguage::Chinese},
        {"fr", DeviceLanguage::French},        {"it_IT", DeviceLanguage::Italian},
        {"de_DE.UTF-8@euro", DeviceLanguage::German}, {"es-MX", DeviceLanguage::Spanish},
        {"nl", DeviceLanguage::Dutch},         {"RU", DeviceLanguage::Russian},
        {"ko_KR", DeviceLanguage::Korean},     {"ja", DeviceLanguage::Japanese},
        {"hu", DeviceLanguage::Hungarian},     {"pt_BR", DeviceLanguage::Portuguese},
        {"ar_EG", DeviceLanguage::Arabic},     {"pl_PL", DeviceLanguage::English},
        {"hi", DeviceLanguage::English},       {"C", DeviceLanguage::English},
        {"POSIX", DeviceLanguage::English},    {"", DeviceLanguage::English},
        {"fra", DeviceLanguage::English},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::languageFromCode(c.code), c.language) << c.code;
}

TEST(DeviceLanguage, TheHostsCodeWinsOverTheEnvironment) {
    chalk_test::EnvironmentOverride all("LC_ALL", nullptr);
    // An empty variable must be passed over like an absent one, so that LANG decides.
    chalk_test::EnvironmentOverride messages("LC_MESSAGES", "");
    chalk_test::EnvironmentOverride lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(engine::deviceLanguage(), DeviceLanguage::Japanese);
    {
        chalk_test::EnvironmentOverride first("LC_ALL", "ko_KR.UTF-8");
        EXPECT_EQ(engine::deviceLanguage(), DeviceLanguage::Korean);
        engine::setDeviceLanguageCode("nl");
        EXPECT_EQ(engine::deviceLanguage(), DeviceLanguage::Dutch);
        // An empty code withdraws the host's choice and lets the environment decide again.
        engine::setDeviceLanguageCode("");
        EXPECT_EQ(engine::deviceLanguage(), DeviceLanguage::Korean);
    }
    // The inner LC_ALL override has ended with its block, so no variable names a language now.
    chalk_test::EnvironmentOverride none("LANG", nullptr);
    EXPECT_EQ(engine::deviceLanguage(), DeviceLanguage::English);
}

TEST(MessageBox, WithoutAHandlerGoesToStandardError) {
    testing::internal::CaptureStderr();
    engine::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "messagebox: AdColony Video Compelte: AdColony Video Compelte\n");
}

TEST(MessageBox, TheHostsHandlerGetsCallsFromAnyThread) {
    std::vector<std::pair<std::string, std::string>> shown;
    std::mutex mutex;
    // The handler receives the text first, but the pairs are stored title first.
    engine::setMessageBoxHandler([&](const std::string& text, const std::string& title) {
        std::lock_guard<std::mutex> lock(mutex);
        shown.emplace_back(title, text);
    });
    std::thread host([] { engine::showMessageBox("AdColony ad Available", "AdColony ad Available"); });
    // Joining before the next call fixes the order of the two entries.
    host.join();
    engine::showMessageBox("Saved to ~/Pictures", "Share");
    // The handler refers to locals of this test, so it must be removed before they go out of
    // scope.
    engine::setMessageBoxHandler(nullptr);

    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"AdColony ad Available", "AdColony ad Available"}, {"Share", "Saved to ~/Pictures"}}));
}

}  // namespace
