// What the menu tells the host's Java side while it is built and on the back
// key, in order, as the headless host prints the calls.
#include <gtest/gtest.h>

#include "menu_host.h"

namespace menu_test {
namespace {

// Returns the calls to the Java side from line index `from` onwards, in the order they were
// printed. rfind with position 0 matches only at the start of a line, so it works as a prefix
// test. A negative index turns into a huge size_t and gives an empty list.
std::vector<std::string> javaLinesFrom(const HostRun& run, int from) {
    std::vector<std::string> found;
    for (size_t i = static_cast<size_t>(from); i < run.lines.size(); ++i)
        if (run.lines[i].rfind("java: ", 0) == 0) found.push_back(run.lines[i]);
    return found;
}

// Where the menu's own calls begin: the splash screen's two come first.
int menuStart(const HostRun& run) { return run.indexOf(javaLine("hideMore")) + 1; }

TEST(MenuHostCalls, ABuildShowsThePromotionTwiceTurnsTheHomePopupOnAndReportsTheLanguage) {
    HostScript script;
    script.until(1.0);
    const HostRun run = runHost(script, {.lang = "fr_FR"});
    ASSERT_EQ(run.status, 0);
    // Comparing the whole list means that an extra, missing or reordered call fails the test. The
    // French locale is reported as language 1.
    EXPECT_EQ(javaLinesFrom(run, menuStart(run)), (std::vector<std::string>{
                                                      javaLine("showMore"),
                                                      javaLine("mainScreenTrue"),
                                                      javaLine("showMore"),
                                                      languageReportLine(1),
                                                  }));
    const int title = run.indexOf(effectLine("sketchwise for kids.mp3"));
    // The spoken title is an effect line, not a Java call, so the list above can't show its place;
    // its index must fall between the popup call and the language report.
    EXPECT_GT(title, run.indexOf(javaLine("mainScreenTrue"))) << "the title is spoken after the popup is on";
    EXPECT_LT(title, run.indexOf(languageReportLine(1)));
    EXPECT_GE(run.indexOf("log: My Scaleing Done 1.000000"), 0);
}

// The four dumps record the popup's state after each step: back with it closed, the tap that opens
// it, back with it open, and back once more with it closed.
TEST(MenuHostCalls, TheBackKeyAsksTheHostWithThePopupClosedAndOnlyClosesThePopupWhenItIsOpen) {
    HostScript script;
    script.until(3.0).back().dump();
    script.tap(123, 141).dump();
    script.back().dump();
    script.until(4.0).back().dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);

    const int start = menuStart(run);
    const int afterBuild = run.indexOf(languageReportLine(10));
    // The language report is the last call of the build. The list below starts right after it, so
    // the test stops here if the report is missing.
    ASSERT_GT(afterBuild, start);
    EXPECT_EQ(javaLinesFrom(run, afterBuild + 1), (std::vector<std::string>{
                                                      // back, popup closed
                                                      javaLine("getInstance"),
                                                      // the language button: the popup hides the promotion
                                                      javaLine("hideMore"),
                                                      javaLine("mainScreenFalse"),
                                                      // back, popup open: closed, no getInstance
                                                      javaLine("showMore"),
                                                      javaLine("mainScreenTrue"),
                                                      // back, popup closed again
                                                      javaLine("getInstance"),
                                                  }));
    // The script presses back three times, but the press that closes the popup does not write this
    // line.
    EXPECT_EQ(run.count("log: Back Key Click"), 2);
    const std::vector<std::string> popupStates = run.starting("state: isOpenMultiLanguage=");
    EXPECT_EQ(popupStates, (std::vector<std::string>{"state: isOpenMultiLanguage=0", "state: isOpenMultiLanguage=1",
                                                     "state: isOpenMultiLanguage=0", "state: isOpenMultiLanguage=0"}));
    EXPECT_EQ(run.scene(), "MainMenu");
}

// The first tap opens the popup, the back key closes it, and the same tap at 3.5 s has to open it
// again. A menu still ignoring touches would leave the popup closed at the dump and hideMore one
// call short.
TEST(MenuHostCalls, AfterTheBackKeyClosedThePopupTheMenuTakesTouchesAgain) {
    HostScript script;
    script.until(3.0).tap(123, 141).back().until(3.5).tap(123, 141).dump();
    const HostRun run = runHost(script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.count(javaLine("hideMore")), 3) << "the splash screen's, then one per popup";
    EXPECT_EQ(run.state("isOpenMultiLanguage"), "1");
}

}  // namespace
}  // namespace menu_test
