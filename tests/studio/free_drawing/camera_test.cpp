// The camera: the gallery ring of forty, its settings keys, the two saved
// files, the share call, the two notices, failed saves and a killed process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/drawing/stroke_canvas.h"
#include "studio/free_drawing/harness/headless_game.h"
#include "studio/free_drawing/harness/picture.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/seed.h"

namespace chalk_test {
namespace {

// The log line for the call into Java that asks for the share sheet. "()V" is JNI's notation for a
// method that takes nothing and returns nothing.
constexpr char kShareCall[] = "java: com/chalkstudio/game/ChalkBridge.SaveImageAndroidJNI ()V";
// Logged once for each picture file written. An ordinary save logs it twice, first for the gallery
// file and then for the share file; a tap on a full ring logs it once.
constexpr char kCaptured[] = "log: Image Captured Successfully";
constexpr engine::Color3B kInk = kPaletteColours[0];
// The two strokes run from x 300 to 500 at heights 200 apart, so they cannot be mistaken for each
// other and both miss the picture's centre, where the seeded colours are read.
constexpr engine::Vec2 kStrokeA{400, 500};
constexpr engine::Vec2 kStrokeB{400, 300};
// Inside both notices' panels, clear of their text and icon.
constexpr engine::Vec2 kInsideNotice{200, 400};
// Well to the right of both strokes, so it shows the sheet's own ground.
constexpr engine::Vec2 kEmptySheet{800, 200};

// Slots count from 1, so slot 7 is "Photo_click_7.png".
std::string slotFile(const TempDir& data, int slot) { return data.file("Photo_click_" + std::to_string(slot) + ".png"); }

// Reads the raw bytes, so that a file can be compared before and after a run. A file that cannot
// be opened gives an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A ring part way round: `last` the slot written last, `saves` the count.
void seedRing(const TempDir& data, int last, int saves) {
    // The keys have to agree with the files written below, because the game counts the drawings
    // again from the files when it starts. With only_once_popup at 1 the saved notice has already
    // had its one showing.
    writeSettings(data.path(), {{"Photo_main", last}, {"Photo_check", saves}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    // At most forty files, however large the count. Each slot has its own colour, which later
    // tells which drawing a file or capture holds.
    for (int slot = 1; slot <= std::min(saves, 40); ++slot) writeDrawing(slotFile(data, slot), slotColour(slot));
}

// Paints a level stroke 200 wide through the middle, then lets it settle. It adds to the script it
// is given and returns the same one, so calls can be chained.
Script& paintAt(Script& script, engine::Vec2 middle) {
    return script.drag(middle - engine::Vec2{100, 0}, middle + engine::Vec2{100, 0}, 0.3).wait(0.2);
}

// Judges by a single pixel inside the panel, which must be strong in blue and weaker in red and
// green. The white sheet fails on both red and green.
bool noticeShown(const Picture& screen) {
    const Rgba p = screen.at(kInsideNotice);
    return p.b > 150 && p.r < 170 && p.g < 140;
}

// A picture that did not load counts as having no ink, so a negative answer means something only
// beside a check that the file loaded.
bool ink(const std::optional<Picture>& picture, engine::Vec2 at) { return picture && picture->at(at).nearColour(kInk, 12); }

TEST(FreeDrawingCamera, TheFirstSaveEverFillsSlotOneAndShowsTheSavedNoticeHalfASecondLater) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The two shots fall on either side of the half second after the tap.
    paintAt(script, kStrokeA).tap(kCamera).wait(0.35).shot(data.file("at-0.4.png")).wait(0.4).shot(data.file("at-0.8.png")).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("log: Check_photo===1"));
    EXPECT_TRUE(run.has("log: " + slotFile(data, 1)));
    EXPECT_EQ(run.setting("Photo_main"), 1);
    EXPECT_EQ(run.setting("Photo_check"), 1);
    EXPECT_EQ(run.setting("only_once_popup"), 1);
    EXPECT_EQ(run.setting("Drawing_comes_from_home_screen"), 1);
    EXPECT_EQ(run.count(kCaptured), 2);
    const int share = run.indexOf(kShareCall);
    ASSERT_GT(share, 0);
    // The inner indexOf finds the first captured line and the outer one searches on from the line
    // after it, which gives the second. Sharing any earlier could hand over a file that is not
    // finished.
    EXPECT_GT(share, run.indexOf(kCaptured, run.indexOf(kCaptured) + 1)) << "shared once both files are written";
    EXPECT_TRUE(run.has("audio: effect \"camera click.mp3\""));

    const auto early = Picture::load(data.file("at-0.4.png"));
    const auto late = Picture::load(data.file("at-0.8.png"));
    ASSERT_TRUE(early && late);
    EXPECT_FALSE(noticeShown(*early));
    EXPECT_TRUE(noticeShown(*late));
}

// The count and the slot are separate numbers: the slot moves on from 1 to 2 while the count,
// already the largest 32-bit int, stays put. A huge count does not make the ring full either,
// since the save still finds its slot.
TEST(FreeDrawingCamera, TheSaveCountStopsAtItsLargestInsteadOfOverflowing) {
    TempDir data;
    seedRing(data, 1, 40);
    // Writes the same four keys again with the count at its limit, leaving the forty seeded files
    // in place.
    writeSettings(data.path(), {{"Photo_main", 1}, {"Photo_check", 2147483647}, {"only_once_popup", 1},
                                {"Drawing_comes_from_home_screen", 1}});
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.6).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.setting("Photo_main"), 2);
    EXPECT_EQ(run.setting("Photo_check"), 2147483647);
}

TEST(FreeDrawingCamera, TheGalleryFileHoldsTheDrawingAloneAndTheShareFileTheWholePicture) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.2);
    runGame(data.path(), script);
    const auto gallery = Picture::load(slotFile(data, 1));
    const auto share = Picture::load(data.file("Image_Save.png"));
    ASSERT_TRUE(gallery && share);
    // The pictures are as large as the design area, 1024 by 768.
    EXPECT_EQ(gallery->width(), 1024);
    EXPECT_EQ(gallery->height(), 768);
    EXPECT_EQ(share->width(), 1024);
    EXPECT_TRUE(ink(gallery, kStrokeA));
    EXPECT_TRUE(ink(share, kStrokeA));
    // Transparent ground against the background: the sheet, and the desk
    // around it.
    for (engine::Vec2 p : {kEmptySheet, engine::Vec2{20, 20}, kCamera, swatch(1), engine::Vec2{841, 40}})
        EXPECT_EQ(gallery->at(p).a, 0) << p.x << "," << p.y;
    // The share file has the background painted in, so the spot that is transparent in the gallery
    // file is white here.
    EXPECT_TRUE(share->at(kEmptySheet).nearColour({255, 255, 255}, 4));
    EXPECT_EQ(share->at({20, 20}).a, 255);
    EXPECT_FALSE(share->at({20, 20}).nearColour({255, 255, 255}, 4)) << "the desk";
    // No controls in the shared picture.
    EXPECT_TRUE(share->at(kCamera).nearColour({255, 255, 255}, 4));
    // The wide tolerance makes this stricter, not looser: the pixel must be more than a slight
    // shade away from the swatch's colour.
    EXPECT_FALSE(share->at(swatch(1)).nearColour(kPaletteColours[0], 40));
}

// The second tap comes about 0.3 s after the first and is ignored; the third comes at about 0.5 s
// and is taken. Starting from slot 1 and count 1, two saves bring both keys to 3, with two clicks
// and two shares.
TEST(FreeDrawingCamera, TheSecondSaveShowsNoNoticeAndTheCameraRestsForFourTenthsOfASecond) {
    TempDir data;
    seedRing(data, 1, 1);
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.25).tap(kCamera).wait(0.2).tap(kCamera).wait(0.8).shot(data.file("after.png")).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.count("audio: effect \"camera click.mp3\""), 2) << "the tap at 0.3 s finds the camera resting";
    EXPECT_EQ(run.setting("Photo_main"), 3);
    EXPECT_EQ(run.setting("Photo_check"), 3);
    EXPECT_EQ(run.count(kShareCall), 2);
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(after);
    EXPECT_FALSE(noticeShown(*after));
}

// Three taps of the camera follow a ring of 39. The first fills slot 40, the second finds the ring
// full and raises the notice, and the third, after the notice is dismissed, starts again at slot
// 1.
TEST(FreeDrawingCamera, AFullRingKeepsSlotFortyUntilTheNoticeIsDismissedThenStartsAtSlotOne) {
    TempDir data;
    seedRing(data, 39, 39);
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.6).dump();                     // save 40
    paintAt(script, kStrokeB).tap(kCamera).wait(0.7).shot(data.file("full.png")).dump();  // save 41
    // The dump comes one frame after the tap and the shot 0.7 s later: the key changes at once,
    // while the notice needs time to shrink away.
    script.tap(kNotice).frames(1).dump().wait(0.7).shot(data.file("dismissed.png"));
    script.tap(kCamera).wait(0.5).dump();                                           // save 42
    const GameRun run = runGame(data.path(), script);

    // Dumps are numbered from 0 in script order: after save 40, after the refused tap, after the
    // dismissal and after the last save.
    EXPECT_EQ(run.valueInDump(0, "setting", "Photo_main"), "40");
    EXPECT_EQ(run.valueInDump(0, "setting", "Photo_check"), "40");
    EXPECT_EQ(run.valueInDump(1, "setting", "Photo_main"), "40") << "the 41st tap saves nothing";
    EXPECT_EQ(run.valueInDump(1, "setting", "Photo_check"), "40");
    EXPECT_EQ(run.valueInDump(2, "setting", "Photo_main"), "0") << "dismissing starts the ring again";
    EXPECT_EQ(run.valueInDump(3, "setting", "Photo_main"), "1");
    // The refused tap was not counted, so the last save is the 41st to be stored although it is
    // called save 42 above.
    EXPECT_EQ(run.valueInDump(3, "setting", "Photo_check"), "41");
    EXPECT_EQ(run.count("log: Check_photo===40"), 1);
    EXPECT_EQ(run.count(kShareCall), 3) << "the tap on a full ring still shares";

    const auto full = Picture::load(data.file("full.png"));
    const auto dismissed = Picture::load(data.file("dismissed.png"));
    ASSERT_TRUE(full && dismissed);
    EXPECT_TRUE(noticeShown(*full));
    EXPECT_FALSE(noticeShown(*dismissed));

    const auto slot40 = Picture::load(slotFile(data, 40));
    const auto slot1 = Picture::load(slotFile(data, 1));
    // This also shows that slot 40 loaded, which the negative check below relies on.
    EXPECT_TRUE(ink(slot40, kStrokeA));
    EXPECT_FALSE(ink(slot40, kStrokeB)) << "slot 40 keeps the 40th drawing";
    // Saving does not clear the canvas, so the later drawing holds both strokes.
    EXPECT_TRUE(ink(slot1, kStrokeA) && ink(slot1, kStrokeB)) << "the 42nd save writes slot 1";
    const auto slot2 = Picture::load(slotFile(data, 2));
    ASSERT_TRUE(slot2);
    // Seeded files are a single colour, so the centre pixel is enough to recognise one.
    EXPECT_TRUE(slot2->at({512, 384}).nearColour(slotColour(2), 2)) << "the next oldest is untouched";
}

// The flash answers every tap of the camera, also one that finds the ring
// full and saves nothing.
class FreeDrawingFlash : public ::testing::TestWithParam<int> {};

// Runs once with a ring of 5 and once with a full one of 40. The parameter is both the last slot
// and the count.
TEST_P(FreeDrawingFlash, CoversTheToolsAFewFramesAfterTheTap) {
    TempDir data;
    seedRing(data, GetParam(), GetParam());
    // A spot on a tool's picture. On the sheet a white flash over white paper could not be seen.
    constexpr engine::Vec2 kPencilPicture{841, 40};
    Script script = openBlankSheet().wait(1.5).shot(data.file("before.png"));
    script.tap(kCamera).wait(0.12).shot(data.file("flash.png")).wait(0.5).shot(data.file("after.png"));
    const GameRun run = runGame(data.path(), script);
    ASSERT_EQ(run.status, 0);
    const auto before = Picture::load(data.file("before.png"));
    const auto flash = Picture::load(data.file("flash.png"));
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(before && flash && after);
    // Without this check a spot that was white all along would pass for a flash.
    EXPECT_FALSE(before->at(kPencilPicture).nearColour({255, 255, 255}, 12)) << "the pencil shows";
    EXPECT_TRUE(flash->at(kPencilPicture).nearColour({255, 255, 255}, 12)) << "the flash lies over it";
    // Compared with the earlier shot, not with a fixed colour, so the test does not depend on how
    // the pencil is drawn.
    EXPECT_TRUE(after->at(kPencilPicture).near(before->at(kPencilPicture), 12)) << "and is gone again";
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// from one another.
INSTANTIATE_TEST_SUITE_P(Rings, FreeDrawingFlash, ::testing::Values(5, 40),
                         [](const auto& info) { return info.param == 40 ? std::string("Full") : std::string("PartWayRound"); });

// It is tapping the notice away that sets Photo_main to 0. Leaving by the back key skips that, so
// the ring is still full at 40 and no old drawing is given up unasked.
TEST(FreeDrawingCamera, LeavingWithTheFullNoticeShownKeepsTheRingFull) {
    TempDir data;
    seedRing(data, 40, 40);
    Script script = openBlankSheet().wait(1.5);
    script.tap(kCamera).wait(0.7).back().frames(2).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.lastScene(), "MainMenu");
    EXPECT_EQ(run.setting("Photo_main"), 40);
    EXPECT_EQ(run.count(kShareCall), 1);
}

// Sharing has nothing to do with the ring: a full one writes no slot and
// changes no key, yet the tap writes the share file and asks for the sheet.
TEST(FreeDrawingCamera, AFullRingStillWritesTheShareFileAndAsksForTheShareSheet) {
    TempDir data;
    seedRing(data, 40, 40);
    std::vector<std::string> slotsBefore;
    // Slot n is kept at index n - 1. The bytes are compared after the run, so even rewriting a
    // slot with the same picture encoded differently would show.
    for (int slot = 1; slot <= 40; ++slot) slotsBefore.push_back(contents(slotFile(data, slot)));
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.7).dump();
    const GameRun run = runGame(data.path(), script);

    const int share = run.indexOf(kShareCall);
    ASSERT_GT(share, 0);
    EXPECT_GT(share, run.indexOf(kCaptured)) << "shared once the file is written";
    EXPECT_EQ(run.count(kCaptured), 1) << "only the share file";
    // This line goes with storing a drawing in a slot, which does not happen here.
    EXPECT_FALSE(run.has("log: Check_photo===40"));
    const auto shared = Picture::load(data.file("Image_Save.png"));
    ASSERT_TRUE(shared);
    EXPECT_TRUE(ink(shared, kStrokeA));
    EXPECT_FALSE(std::filesystem::exists(data.file("Image_Save.png.tmp")));
    for (int slot = 1; slot <= 40; ++slot) EXPECT_EQ(contents(slotFile(data, slot)), slotsBefore[slot - 1]) << slot;
    EXPECT_EQ(run.setting("Photo_main"), 40);
    EXPECT_EQ(run.setting("Photo_check"), 40);
    EXPECT_EQ(run.setting("only_once_popup"), 1);
    EXPECT_EQ(run.setting("Drawing_comes_from_home_screen"), 1);
}

// A reopened drawing is saved as a new one. Frame index 2 opens slot 3, and with the last slot at
// 5 the save goes to slot 6 instead of back to 3.
TEST(FreeDrawingCamera, ADrawingReopenedFromTheGallerySavesIntoTheNextSlot) {
    TempDir data;
    seedRing(data, 5, 5);
    const std::string slot3Before = contents(slotFile(data, 3));
    Script script = openGallery().wait(0.3).tap(kFramePlaces[2]).wait(1.6);
    script.tap(kCamera).wait(0.3).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("log: photo_click====3"));
    EXPECT_TRUE(run.has("log: Check_photo===6"));
    EXPECT_EQ(run.setting("Photo_main"), 6);
    EXPECT_EQ(contents(slotFile(data, 3)), slot3Before) << "its own slot stays as it was";
    const auto slot6 = Picture::load(slotFile(data, 6));
    const auto share = Picture::load(data.file("Image_Save.png"));
    ASSERT_TRUE(slot6 && share);
    // Slot 3's colour in the new file proves that the reopened picture is captured along with any
    // strokes.
    EXPECT_TRUE(slot6->at({512, 384}).nearColour(slotColour(3), 2)) << "the picture is in both captures";
    EXPECT_TRUE(share->at({512, 384}).nearColour(slotColour(3), 2));
}

// The notice is still on the screen for a moment after it is dismissed, but the camera already
// works. The captures must leave it out: its spot has to be transparent in the gallery file and
// plain white in the share file.
TEST(FreeDrawingCamera, NeitherNoticeAppearsInAPictureSavedWhileItShrinks) {
    TempDir data;
    Script script = openBlankSheet().wait(1.5);
    // The saved notice: dismissed, and the camera tapped while it shrinks.
    paintAt(script, kStrokeA).tap(kCamera).wait(1.2).tap(kNotice).wait(0.05).tap(kCamera).wait(0.3).dump();
    const GameRun run = runGame(data.path(), script);
    // Unless the second tap was taken, slot 2 would not exist and the pixel checks would have
    // nothing to look at.
    ASSERT_EQ(run.setting("Photo_main"), 2) << "the camera took the touch during the shrink";
    const auto gallery = Picture::load(slotFile(data, 2));
    const auto share = Picture::load(data.file("Image_Save.png"));
    ASSERT_TRUE(gallery && share);
    EXPECT_EQ(gallery->at(kInsideNotice).a, 0);
    EXPECT_TRUE(share->at(kInsideNotice).nearColour({255, 255, 255}, 4));

    // The full notice: dismissed, and the camera tapped while it shrinks.
    TempDir full;
    seedRing(full, 40, 40);
    Script fullScript = openBlankSheet().wait(1.5);
    fullScript.tap(kCamera).wait(1.0).tap(kNotice).wait(0.05).tap(kCamera).wait(0.3).dump();
    const GameRun fullRun = runGame(full.path(), fullScript);
    // The ring is reset when the notice is tapped, not when it has finished shrinking, so a tap of
    // the camera 0.05 s later already saves into slot 1.
    ASSERT_EQ(fullRun.setting("Photo_main"), 1);
    const auto slot1 = Picture::load(slotFile(full, 1));
    const auto fullShare = Picture::load(full.file("Image_Save.png"));
    ASSERT_TRUE(slot1 && fullShare);
    EXPECT_EQ(slot1->at(kInsideNotice).a, 0);
    EXPECT_TRUE(fullShare->at(kInsideNotice).nearColour({255, 255, 255}, 4));
}

TEST(FreeDrawingCamera, AGalleryFileThatCannotBeWrittenIsAFailedSaveWithNoShare) {
    TempDir data;
    // A directory where the picture's temporary file would go.
    std::filesystem::create_directory(slotFile(data, 1) + ".tmp");
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(1.0).shot(data.file("after.png")).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("log: Image Capture Failed: Photo_click_1.png"));
    // A failed gallery save ends the work of that tap, so no share file is reported either. This
    // differs from a full ring, where no slot is due and sharing goes ahead.
    EXPECT_FALSE(run.has(kCaptured));
    EXPECT_FALSE(run.has(kShareCall));
    EXPECT_FALSE(std::filesystem::exists(slotFile(data, 1)));
    EXPECT_EQ(run.setting("Photo_main"), 0);
    EXPECT_EQ(run.setting("Photo_check"), 0);
    EXPECT_EQ(run.setting("only_once_popup"), 0) << "the notice waits for a save that works";
    const auto after = Picture::load(data.file("after.png"));
    ASSERT_TRUE(after);
    EXPECT_FALSE(noticeShown(*after));
}

// Here the picture itself can be written, and it is the last step, the rename into place, that
// fails on a directory with something in it. The keys must move only after that step, or they
// would point at a slot without a drawing.
TEST(FreeDrawingCamera, ADrawingThatCannotTakeItsSlotLeavesTheKeysAsTheyWere) {
    TempDir data;
    seedRing(data, 2, 2);
    // Something the finished picture cannot be renamed over.
    std::filesystem::create_directories(slotFile(data, 3) + "/in-the-way");
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(1.0).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has("log: Image Capture Failed: Photo_click_3.png"));
    EXPECT_FALSE(run.has(kShareCall));
    EXPECT_EQ(run.setting("Photo_main"), 2);
    EXPECT_EQ(run.setting("Photo_check"), 2);
    // A second launch that does nothing but start and dump, so its values come from what is on the
    // disk and not from the first run's memory.
    const GameRun restarted = runGame(data.path(), Script().wait(2.5).dump());
    EXPECT_EQ(restarted.setting("Photo_main"), 2) << "the stored keys too";
    EXPECT_FALSE(std::filesystem::exists(slotFile(data, 3) + ".tmp"));
}

// The drawing matters more than its counters: the next launch counts them
// again from the files.
TEST(FreeDrawingCamera, KeysThatCannotBeStoredStillLetTheDrawingIn) {
    TempDir data;
    seedRing(data, 2, 2);
    // Something the settings file cannot be written through.
    std::filesystem::create_directories(data.file("settings.txt.tmp") + "/in-the-way");
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(1.0).dump();
    const GameRun run = runGame(data.path(), script);
    // The failure is logged and nothing more: the picture is already in its slot, and the save and
    // the share carry on.
    EXPECT_TRUE(run.has("log: Design_Lanscape: the gallery keys could not be stored"));
    EXPECT_EQ(run.count(kCaptured), 2) << "the drawing, then the share file";
    EXPECT_TRUE(run.has(kShareCall));
    ASSERT_TRUE(Picture::load(slotFile(data, 3)));
    // Clears the way so that the next launch can store its settings again.
    std::filesystem::remove_all(data.file("settings.txt.tmp"));
    const GameRun restarted = runGame(data.path(), Script().wait(2.5).dump());
    // The stored keys still said 2, and it is the file in slot 3 that brings both to 3.
    EXPECT_EQ(restarted.setting("Photo_main"), 3) << "counted again from the files";
    EXPECT_EQ(restarted.setting("Photo_check"), 3);
}

TEST(FreeDrawingCamera, AShareFileThatCannotBeWrittenIsNotShared) {
    TempDir data;
    seedRing(data, 2, 2);
    const std::string stale = "an older picture";
    std::ofstream(data.file("Image_Save.png")) << stale;
    // A directory at the temporary name makes the write fail while the older picture stays
    // readable, which is the case where sharing would send out the wrong drawing.
    std::filesystem::create_directory(data.file("Image_Save.png.tmp"));
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.3).dump();
    const GameRun run = runGame(data.path(), script);
    EXPECT_EQ(run.count(kCaptured), 1) << "the gallery file was saved";
    // The gallery save comes first and stands by itself, so the failed share file does not undo
    // it.
    EXPECT_EQ(run.setting("Photo_main"), 3);
    EXPECT_TRUE(run.has("log: Image Capture Failed: Image_Save.png"));
    EXPECT_FALSE(run.has(kShareCall)) << "no share of the stale file";
    EXPECT_EQ(contents(data.file("Image_Save.png")), stale);
}

// The torn file lies at the temporary name and not in the slot, so it is neither counted as a
// drawing nor in the way of a new one.
TEST(FreeDrawingCamera, ATornFileLeftByAnEarlierKillDoesNotStopTheSave) {
    TempDir data;
    std::ofstream(slotFile(data, 1) + ".tmp") << "\x89PNG half a pic";
    Script script = openBlankSheet().wait(1.5);
    paintAt(script, kStrokeA).tap(kCamera).wait(0.3);
    const GameRun run = runGame(data.path(), script);
    EXPECT_TRUE(run.has(kShareCall));
    EXPECT_TRUE(ink(Picture::load(slotFile(data, 1)), kStrokeA));
    EXPECT_FALSE(std::filesystem::exists(slotFile(data, 1) + ".tmp"));
}

// A process killed right after a save: on the next start the keys describe
// the files that are there.
class FreeDrawingKilled : public ::testing::TestWithParam<const char*> {};

TEST_P(FreeDrawingKilled, KeysAndFilesAgreeOnRestart) {
    TempDir data;
    seedRing(data, 7, 7);
    Script script = openBlankSheet().wait(1.5);
    // The long wait keeps the game running, so that the kill is what ends it and not the end of
    // the script.
    paintAt(script, kStrokeA).tap(kCamera).wait(30);
    // The process is killed when the given line appears. The first captured line belongs to the
    // gallery file, so that case stops the game before it reaches the share call.
    const GameRun killed = runGame(data.path(), script, {.lang = "en", .killAfter = GetParam()});
    ASSERT_TRUE(killed.killed);

    const GameRun restarted = runGame(data.path(), Script().wait(2.5).dump());
    // Seven seeded drawings and the new one make 8, wherever the kill fell.
    EXPECT_EQ(restarted.setting("Photo_main"), 8);
    EXPECT_EQ(restarted.setting("Photo_check"), 8);
    EXPECT_TRUE(ink(Picture::load(slotFile(data, 8)), kStrokeA)) << "slot 8 holds the drawing the keys point to";
    // The earlier slots must still load and show their own colours, so the restart neither moves
    // nor replaces them.
    for (int slot = 1; slot <= 7; ++slot)
        EXPECT_TRUE(Picture::load(slotFile(data, slot))->at({512, 384}).nearColour(slotColour(slot), 2));
}

// Index 0 is the kill after the gallery file and index 1 the one after the share call, so the
// names depend on the order of the values.
INSTANTIATE_TEST_SUITE_P(Moments, FreeDrawingKilled, ::testing::Values(kCaptured, kShareCall),
                         [](const auto& info) { return std::string(info.index == 0 ? "AfterTheGalleryFile" : "AfterTheShareCall"); });

}  // namespace
}  // namespace chalk_test
