// Every picture of the manifest decodes with its size, and the pictures meet what the
// screens' layout expects of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


#include "assets/image_reader.h"
#include "assets/manifest.h"

namespace asset_tests {
namespace {

// A picture that fails to decode is reported and comes back as 0 by 0 with no pixels, so the
// calling test goes on. Size checks then fail as well, but a loop over the pixels has nothing to
// check.
Picture load(const std::string& name) {
    std::optional<Picture> picture = readPicture(assetPath(name));
    if (!picture) ADD_FAILURE() << name << " does not decode";
    return picture.value_or(Picture{});
}

// Each image entry of the manifest becomes a test of its own, so one bad picture does not hide the
// others.
class EveryPicture : public testing::TestWithParam<ManifestEntry> {};

TEST_P(EveryPicture, DecodesWithTheSizeOfItsRole) {
    const ManifestEntry& entry = GetParam();
    std::optional<Picture> picture = readPicture(assetPath(entry.name));
    // Has to end the test on failure, because the size checks read through the optional.
    ASSERT_TRUE(picture) << entry.name << " is missing or does not decode";
    EXPECT_EQ(picture->width, entry.width()) << entry.name;
    EXPECT_EQ(picture->height, entry.height()) << entry.name;
}

// gtest accepts only letters, digits and underscores in these names, so a file name with a dot
// cannot be used as it is.
INSTANTIATE_TEST_SUITE_P(Assets, EveryPicture, testing::ValuesIn(manifestOfKind("image")),
                         [](const auto& info) { return testName(info.param.name); });

// The design size is 1024 by 768, and these pictures must match it exactly, not merely cover it.
TEST(PictureLayout, FullWindowArtHasTheDesignSize) {
    for (const char* name : {"splash_tulmora.png", "main_screen_background.png", "level_screen_Bg.png",
                             "drawing_back_ground.png", "drawing_main_objects_1.png", "twoPlayerBg.png",
                             "Complete_PopupBg.png", "levelcomplated_Transperent_Layer.png",
                             "levelcomplated_pop_up.png", "alertbg.png", "cameraFlash.jpg"}) {
        Picture p = load(name);
        EXPECT_EQ(p.width, 1024) << name;
        EXPECT_EQ(p.height, 768) << name;
    }
}

TEST(PictureLayout, BackgroundsAreOpaque) {
    for (const char* name : {"splash_tulmora.png", "main_screen_background.png", "level_screen_Bg.png",
                             "drawing_back_ground.png", "twoPlayerBg.png", "alertbg.png",
                             "player1LavelCopmlite.png", "player2LavelCopmlite.png"}) {
        Picture p = load(name);
        // Counted first and checked once, so a picture with many see-through pixels gives one
        // message rather than thousands.
        std::size_t seeThrough = 0;
        for (std::uint32_t px : p.pixels) seeThrough += Picture::alpha(px) != 255;
        EXPECT_EQ(seeThrough, 0u) << name;
    }
}

TEST(PictureLayout, BlockersAreFullyTransparent) {
    for (const char* name : {"levelcomplated_Transperent_Layer.png", "Popup_Transperent.png"}) {
        Picture p = load(name);
        // Without this, a picture that failed to load would pass the pixel loop by having no
        // pixels.
        ASSERT_FALSE(p.pixels.empty()) << name;
        // In premultiplied form a fully transparent pixel is zero in all its channels, so one
        // comparison covers alpha and colour.
        for (std::uint32_t px : p.pixels) ASSERT_EQ(px, 0u) << name;
    }
}

TEST(PictureLayout, PopupButtonCoversTheWindowAtItsScale) {
    // shown at scale (1.5, 1) in the middle of the window
    Picture p = load("Popup_Transperent.png");
    // At 1.5 times its width the picture needs at least 683 pixels to reach 1024; the height is
    // not scaled and needs the full 768.
    EXPECT_GE(p.width * 1.5, 1024.0);
    EXPECT_GE(p.height, 768);
}

TEST(PictureLayout, BrushesAndParticleTexturesAreWhiteWithAlpha) {
    // premultiplied white: every channel equals alpha, so the tint alone gives the colour
    for (const char* name : {"White_Dot.png", "blurbrush.png", "particle_star.png", "particle_confetti.png"}) {
        Picture p = load(name);
        // Counts pixels with any alpha at all. More than a fifth must be painted, so an almost
        // empty picture fails, and fewer than all, so a filled square does too.
        std::size_t painted = 0;
        for (std::uint32_t px : p.pixels) {
            const int a = Picture::alpha(px);
            ASSERT_EQ(Picture::red(px), a) << name;
            ASSERT_EQ(Picture::green(px), a) << name;
            ASSERT_EQ(Picture::blue(px), a) << name;
            painted += a > 0;
        }
        EXPECT_GT(painted, p.pixels.size() / 5) << name;
        EXPECT_LT(painted, p.pixels.size()) << name << " should have transparent corners";
    }
}

TEST(PictureLayout, PencilDotIsHardAndBrushDotSoft) {
    Picture hard = load("White_Dot.png"), soft = load("blurbrush.png");
    // Both lambdas read the middle row. In a 64 by 64 picture the centre is column 32 and halfway
    // is column 48, half the radius towards the right edge.
    auto centre = [](const Picture& p) { return Picture::alpha(p.pixels[p.height / 2 * p.width + p.width / 2]); };
    auto halfway = [](const Picture& p) { return Picture::alpha(p.pixels[p.height / 2 * p.width + p.width * 3 / 4]); };
    // The pencil is fully opaque at both points. The brush stays under half alpha even at its
    // centre and is weaker further out.
    EXPECT_EQ(centre(hard), 255);
    EXPECT_EQ(halfway(hard), 255);
    EXPECT_LT(centre(soft), 128);
    EXPECT_LT(halfway(soft), centre(soft));
}

TEST(PictureLayout, PencilDotHasASmoothRimAndBrushDotAFullBody) {
    Picture hard = load("White_Dot.png"), soft = load("blurbrush.png");
    // Alpha along the row through the centre, from the centre to the right edge.
    auto radius = [](const Picture& p) {
        std::vector<int> alphas;
        for (int x = p.width / 2; x < p.width; ++x)
            alphas.push_back(Picture::alpha(p.pixels[p.height / 2 * p.width + x]));
        return alphas;
    };
    const std::vector<int> rim = radius(hard);
    // partial counts the pixels that are neither clear nor opaque, and steepest is the largest
    // drop between neighbours. A hard edge such as 255, 255, 0 gives partial 0 and steepest 255,
    // and fails both limits below.
    int partial = 0, steepest = 0;
    for (std::size_t i = 1; i < rim.size(); ++i) {
        EXPECT_LE(rim[i], rim[i - 1]) << "the rim only falls, at " << i;
        steepest = std::max(steepest, rim[i - 1] - rim[i]);
        partial += rim[i] > 0 && rim[i] < 255;
    }
    // Shrunk to the smallest brush the rim still spans a couple of pixels.
    EXPECT_GE(partial, 6);
    // A drop from 255 to 0 in steps of at most 64 takes four steps or more, so the edge cannot be
    // a sudden jump.
    EXPECT_LE(steepest, 64);
    // A dab, not a faint felt-tip: the body keeps its alpha to half the radius.
    const std::vector<int> dab = radius(soft);
    // The middle of the list is half the radius out: with 32 entries it is entry 16. The halving
    // is in whole numbers, so a centre of 101 asks for at least 50.
    EXPECT_GE(dab[dab.size() / 2], dab[0] / 2);
}

TEST(PictureLayout, SwatchIsGreyscaleSoTheTintColoursIt) {
    Picture p = load("drawing_White_.png");
    double sum = 0;
    std::size_t opaque = 0;
    for (std::uint32_t px : p.pixels) {
        ASSERT_EQ(Picture::red(px), Picture::green(px));
        ASSERT_EQ(Picture::green(px), Picture::blue(px));
        // Only opaque pixels count towards the brightness. Premultiplying darkens the others:
        // white at alpha 128 is stored as 128 and would pull the mean down.
        if (Picture::alpha(px) == 255) {
            sum += Picture::red(px);
            ++opaque;
        }
    }
    // Also keeps the division below from having zero opaque pixels under it.
    ASSERT_GT(opaque, p.pixels.size() / 2);
    // Red alone is enough for the mean, since the loop has shown the three channels to be equal.
    EXPECT_GT(sum / opaque, 200.0) << "mostly white";
}

// Sizes are compared within a group only; the groups may differ from one another. Equal sizes let
// one picture take another's place without shifting or resizing what is on screen.
TEST(PictureLayout, PicturesThatStandInForEachOtherShareOneSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"White_Dot.png", "blurbrush.png"},
        {"level_complated_Star.png", "level_complated_Star_black.png"},
        {"Chinese.png", "French.png", "German.png", "Spanish.png", "Russian.png", "Korian.png", "japanese.png",
         "Dutch.png", "Arabic.png", "Hindi.png", "English.png"},
        {"Language_0.png", "Language_1.png", "Language_2.png", "Language_3.png", "Language_4.png", "Language_5.png",
         "Language_6.png", "Language_7.png", "Language_8.png", "Language_9.png", "Language_10.png"},
        {"level_complated_number_1.png", "level_complated_number_2.png", "level_complated_number_3.png"},
        {"player1LavelCopmlite.png", "player2LavelCopmlite.png"},
        {"btn_sound-on.png", "btn_sound-off.png"},
        {"main_Sound_On.png", "main_Sound_Off.png"},
    };
    for (const auto& group : groups) {
        // The first picture sets the size for its group. If it fails to load, its size is 0 by 0
        // and the rest of the group fails against it.
        Picture first = load(group.front());
        for (const std::string& name : group) {
            Picture p = load(name);
            EXPECT_EQ(p.width, first.width) << name << " vs " << group.front();
            EXPECT_EQ(p.height, first.height) << name << " vs " << group.front();
        }
    }
}

// The scales are per axis, because several buttons are squeezed in width only.
struct ShownAt {
    const char* name;
    double scaleX, scaleY;  // the smallest scale the screen shows it at
};

// The limit applies to the size on screen, not in the file. At a scale of 0.8 a picture must be at
// least 113 pixels wide, at 0.5 it must be 180, and at the 1.1 height scale 82 pixels are enough.
TEST(PictureLayout, ButtonsAreTouchTargetsOfAtLeast90Units) {
    const ShownAt buttons[] = {
        {"btn_setting.png", 0.8, 1},       {"btn_menu.png", 0.8, 1},           {"btn_sound-on.png", 0.8, 1},
        {"btn_sound-off.png", 0.8, 1},     {"btn_privios.png", 0.8, 1},        {"btn_Camera.png", 0.8, 1},
        {"btn_Home.png", 0.8, 1},          {"btn_next.png", 0.8, 1},           {"btn_Next_2.png", 0.8, 0.8},
        {"btn_gallery.png", 0.8, 0.8},     {"PopUp_Close.png", 1, 1},          {"Mainscreen_play.png", 0.8, 1},
        {"Mainscreen_multy.png", 0.8, 1},  {"main_Sound_On.png", 0.8, 1},      {"main_Sound_Off.png", 0.8, 1},
        {"mainscreen_2_Player.png", 0.8, 1}, {"mainscreen_Edit.png", 0.8, 1}, {"Mainscreen_History_.png", 0.8, 1.1},
        {"Language_0.png", 0.5, 0.5},      {"close_button.png", 1, 1},         {"drawing_size-increaser.png", 1, 1},
    };
    for (const ShownAt& b : buttons) {
        Picture p = load(b.name);
        EXPECT_GE(p.width * b.scaleX, 90.0) << b.name;
        EXPECT_GE(p.height * b.scaleY, 90.0) << b.name;
    }
}

TEST(PictureLayout, ButtonsDrawnForTheirSquashLookSquareOnScreen) {
    // shown at an x scale of 0.8 and a y scale of 1: 1.25 times as wide as high
    for (const char* name : {"btn_setting.png", "btn_menu.png", "btn_privios.png", "btn_Camera.png", "btn_Home.png",
                             "btn_next.png", "Mainscreen_play.png", "mainscreen_2_Player.png"}) {
        Picture p = load(name);
        // A picture of 125 by 100 gives exactly 1. The tolerance of 0.02 leaves room for rounding:
        // at a height of 100, widths from 123 to 127 pass.
        EXPECT_NEAR(p.width * 0.8 / p.height, 1.0, 0.02) << name;
    }
}

TEST(PictureLayout, ResultPaperHoldsTheDrawingAtItsScale) {
    // the captured window at 0.3, centred 170 right and 160 up from the paper's corner
    Picture p = load("level_complated_Paper_.png");
    // The drawing is 307.2 by 230.4 on the paper. Centred at (170, 160) it reaches from 16.4 to
    // 323.6 across and from 44.8 to 275.2 up, so the paper must be at least 324 by 276. The two
    // lower bounds depend on the placement alone, not on the picture.
    const double w = 1024 * 0.3, h = 768 * 0.3;
    EXPECT_GE(170 - w / 2, 0.0);
    EXPECT_LE(170 + w / 2, p.width);
    EXPECT_GE(160 - h / 2, 0.0);
    EXPECT_LE(160 + h / 2, p.height);
}

// A quarter of 1024 by 768 is 256 by 192, so the drawing extends 128 and 96 from its centre at
// (140, 100). That leaves margins of 12 and 4 on the near sides and asks for a frame of at least
// 268 by 196.
TEST(PictureLayout, GalleryFrameHoldsAQuarterSizeDrawing) {
    Picture p = load("color_view_Brown_Paper_new.png");
    EXPECT_GE(140 - 128, 0);
    EXPECT_LE(140 + 128, p.width);
    EXPECT_GE(100 - 96, 0);
    EXPECT_LE(100 + 96, p.height);
}

// The panel is exactly half of the 1024 wide window and its full height. The frame is compared by
// size only; where it is placed on the panel is not checked here.
TEST(PictureLayout, RaceResultPanelCoversItsHalfAndTheFrameFitsOnIt) {
    Picture panel = load("player1LavelCopmlite.png"), frame = load("VS_Page_Updated.png");
    EXPECT_EQ(panel.width, 512);
    EXPECT_EQ(panel.height, 768);
    EXPECT_LE(frame.width, panel.width);
    EXPECT_LE(frame.height, panel.height);
}

// One flag is enough, since the test of shared sizes holds the others to the same size. Together
// with the 90 unit touch target this keeps a flag from 180 to 399 pixels wide and from 180 to 299
// high.
TEST(PictureLayout, PopupFlagsFitTheirGridAtHalfSize) {
    // columns 200 units apart, rows at least 150 apart
    Picture p = load("Language_0.png");
    EXPECT_LT(p.width * 0.5, 200.0);
    EXPECT_LT(p.height * 0.5, 150.0);
}

}  // namespace
}  // namespace asset_tests
