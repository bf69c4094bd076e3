// The flag of the current language, whole: every languageId shows its own
// picture, and 11 (a device language the game has no texts for) shows English.
#include <gtest/gtest.h>

#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "engine/system/device_language.h"
#include "menu_host.h"
#include "menu_stage.h"

namespace menu_test {
namespace {

class LanguageFlagTest : public MenuStage {
protected:
    // Sizes are compared with the texture's own contentSize, so pictures of differing sizes pass
    // the same check, while place and scale are fixed numbers. Call openMenu() first: menu is null
    // until then.
    void expectWholeFlag(const char* picture) {
        const engine::Sprite* flag = menu->languageFlag;
        EXPECT_EQ(pictureOf(flag), picture);
        const engine::Size pictureSize = flag->texture()->contentSize();
        EXPECT_EQ(flag->textureRect(), (engine::Rect{{0, 0}, pictureSize})) << "nothing of the picture cropped";
        EXPECT_EQ(flag->contentSize(), pictureSize);
        EXPECT_EQ(flag->position(), (engine::Vec2{500, 585}));
        EXPECT_FLOAT_EQ(flag->scaleX(), 0.9f);
        EXPECT_FLOAT_EQ(flag->scaleY(), 0.9f);
    }
};

TEST_F(LanguageFlagTest, AChosenLanguageShowsItsOwnFlag) {
    // Indexed by languageId, so the order matters, and each name has to match the asset's file
    // name to the letter: id 5 expects "Korian.png".
    const char* const pictures[] = {"Chinese.png", "French.png", "German.png",   "Spanish.png",
                                    "Russian.png", "Korian.png", "japanese.png", "Dutch.png",
                                    "Arabic.png",  "Hindi.png",  "English.png"};
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    for (int id = 0; id <= 10; ++id) {
        SCOPED_TRACE("language " + std::to_string(id));
        // Both keys are written after SetUp() has put them back to false and 0, and before
        // openMenu() builds the menu.
        settings.setBool(kIsLocalAppLanguage, true);
        settings.setInt(kMyLanguageCode, id);
        openMenu();
        EXPECT_EQ(languageId, id) << "the stored choice wins over the device's English";
        expectWholeFlag(pictures[id]);
        // Restages by hand so that no menu or setting carries over to the next id. The SetUp()
        // after id 10 is matched by the TearDown() gtest itself runs.
        TearDown();
        SetUp();
    }
}

TEST_F(LanguageFlagTest, ADeviceLanguageWithoutTextsShowsTheEnglishFlag) {
    // Replaces the "en" from SetUp(). kIsLocalAppLanguage is still false here, so no stored choice
    // competes with the device code.
    engine::setDeviceLanguageCode("it_IT");
    openMenu();
    EXPECT_EQ(languageId, 11);
    expectWholeFlag("English.png");
}

TEST(LanguageFlagOnTheHost, TheHostIsToldTheLanguageEvenWhenItIsOneWithoutTexts) {
    HostScript script;
    script.until(0.5).dump();
    const HostRun run = runHost(script, {.lang = "pt_BR"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.state("LanguageID"), "11");
    EXPECT_EQ(run.count(languageReportLine(11)), 1);
}

}  // namespace
}  // namespace menu_test
