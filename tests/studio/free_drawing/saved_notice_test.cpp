// The saved notice's label: the localised text, at 25 points for German and
// Russian and 30 for the others. The notice is photographed in the game and
// its text measured against the same text laid out here at both sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/autorelease_pool.h"
#include "engine/files/file_system.h"
#include "engine/plist/load_property_list.h"
#include "engine/scene/text_label.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"

namespace chalk_test {
namespace {

// Each case runs the game in one language, saves from a blank sheet by tapping the camera, and
// measures how wide the notice's white text comes out in the screenshot. The same text is then
// looked up in the property list and laid out in the test process at both font sizes, which gives
// the two widths to compare with. The language ID is checked first, because it selects the text on
// which both widths rest.
constexpr char kNoticeKey[] = "Drawing saved successfully. Check it here Gallery icon";

struct NoticeCase {
    const char* lang;
    int languageId;
    float fontSize;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.lang << " (" << c.languageId << ")"; }

std::string noticeText(int languageId) {
    const auto dictionary = engine::loadPropertyList(std::string(CHALK_ASSETS_DIR) + "/MultiLanguage.plist");
    if (!dictionary) return {};
    // The entry under the key is indexed by language ID. A missing file, key or index, or a value
    // that is no string, ends as an empty text, which the test rejects before measuring.
    const engine::PlistValue* texts = dictionary->find(kNoticeKey);
    const engine::PlistValue* text = texts ? texts->at(static_cast<std::size_t>(languageId)) : nullptr;
    return text && text->asString() ? *text->asString() : std::string();
}

float laidOutWidth(const std::string& text, float fontSize) {
    engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
    // The width is copied out before the pool is drained, so nothing reads the label afterwards.
    const float width = engine::TextLabel::create(text, "Arial Rounded MT Bold", fontSize)->contentSize().width;
    engine::AutoreleasePool::instance().drain();
    return width;
}

// Width of the white text on the notice's panel, in pixels.
int inkWidth(const Picture& screen) {
    // Both start values lie outside the scanned columns, so the first white pixel sets both. With
    // no white pixel the result is -1 - 1024 + 1 = -1024, which fails the comparison.
    int left = 1024, right = -1;
    for (float y = 430; y <= 500; ++y)
        for (float x = 130; x <= 894; ++x) {
            const Rgba p = screen.at({x, y});
            if (p.r > 220 && p.g > 220 && p.b > 220) {
                left = std::min(left, static_cast<int>(x));
                right = std::max(right, static_cast<int>(x));
            }
        }
    // Both end columns count: text from column 200 to 699 is 500 wide.
    return right - left + 1;
}

class FreeDrawingSavedNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(FreeDrawingSavedNotice, ShowsTheLocalisedTextAtItsLanguagesSize) {
    const NoticeCase& c = GetParam();
    TempDir data;
    Script script = openBlankSheet().wait(1.5).tap(kCamera).wait(1.0).shot(data.file("notice.png")).dump();
    const GameRun run = runGame(data.path(), script, {.lang = c.lang, .killAfter = {}});
    ASSERT_EQ(run.state("LanguageID"), std::to_string(c.languageId));
    const std::string text = noticeText(c.languageId);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(run.has("log: String " + text));

    const auto screen = Picture::load(data.file("notice.png"));
    ASSERT_TRUE(screen);
    const int measured = inkWidth(*screen);
    const float expected = laidOutWidth(text, c.fontSize);
    const float other = laidOutWidth(text, c.fontSize == 25 ? 30 : 25);
    EXPECT_LT(std::fabs(measured - expected), std::fabs(measured - other));
    // For an expected width of 500 this allows 20 either way, well under the step between 25 and
    // 30 points.
    EXPECT_NEAR(measured, expected, 0.04 * expected) << "the text at " << c.fontSize << " points";
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeDrawingSavedNotice,
                         ::testing::Values(NoticeCase{"de", 2, 25}, NoticeCase{"ru", 4, 25},
                                           NoticeCase{"en", 10, 30}, NoticeCase{"fr", 1, 30}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
}  // namespace chalk_test
