// The audit reads asset names out of C++ text and expands the formats; a
// slip here would hide a missing asset, so both are checked on small texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "asset_audit/name_expansion.h"
#include "asset_audit/source_names.h"

namespace asset_audit {
namespace {

// The expected names stand in source order; what is printed when the case fails.
struct ScanCase {
    const char* what;
    const char* source;
    std::vector<std::string> names;
};

// Drops the file and line, which have a test of their own, so the cases compare names alone.
std::vector<std::string> namesIn(const char* source) {
    std::vector<std::string> names;
    for (const NameInCode& n : assetNamesInSource(source, "x.cpp")) names.push_back(n.name);
    return names;
}

TEST(SourceNames, FindsTheNamesAsTheCompilerSeesThem) {
    const ScanCase cases[] = {
        {"a plain literal", R"(addSprite(this, "btn_menu.png");)", {"btn_menu.png"}},
        {"every asset ending", R"(f("a.jpg"); f("b.mp3"); f("c.m4a"); f("d.wav"); f("e.plist"); f("f.ttf");)",
         {"a.jpg", "b.mp3", "c.m4a", "d.wav", "e.plist", "f.ttf"}},
        {"endings are case-sensitive and final", R"(f("A.PNG"); f("a.png.txt"); f("a.png "); #include "x.h")", {}},
        {"spaces and apostrophes kept", R"(play("it's easy.mp3"); play("very intelligent .mp3");)",
         {"it's easy.mp3", "very intelligent .mp3"}},
        {"line comments skipped", "// \"old.png\"\nf(\"new.png\"); // \"gone.png\"", {"new.png"}},
        {"block comments skipped", "/* \"old.png\"\n \"older.png\" */ f(\"new.png\");", {"new.png"}},
        {"adjacent literals joined", R"(f("level_" "screen_" "1.png");)", {"level_screen_1.png"}},
        {"escapes decoded", R"(f("say \"hi\".mp3");)", {"say \"hi\".mp3"}},
        {"a quote in a character literal starts nothing", R"(c == '"' ? f("a.png") : f("b.png");)",
         {"a.png", "b.png"}},
        {"digit separators are no character literals", R"(n = 1'000; f("a.png"); m = 2'0;)", {"a.png"}},
        {"raw and prefixed literals", R"(f(R"x(raw.png)x"); f(u8"wide.png");)", {"raw.png", "wide.png"}},
        {"a format stays a format", R"(snprintf(b, n, "level_screen_%d.png", k);)", {"level_screen_%d.png"}},
        {"a number added between two literals", R"(return "Photo_click_" + std::to_string(slot) + ".png";)",
         {"Photo_click_%d.png"}},
        {"a text added between two literals", R"(return std::string("cut_") + stem + "_image_1.png";)",
         {"cut_%s_image_1.png"}},
        {"an ending added to a value", R"(return name + ".png";)", {".png"}},
        {"a prefix in an earlier statement is not joined", R"(a = "x_"; b = n + ".png";)", {".png"}},
    };
    // Whole lists are compared, so a name found too often, or one that should have been skipped,
    // fails a case just as a missing one does.
    for (const ScanCase& c : cases) EXPECT_EQ(namesIn(c.source), c.names) << c.what;
}

TEST(SourceNames, GivesTheLineOfEachName) {
    const std::vector<NameInCode> names =
        assetNamesInSource("/* a\n b */\nf(\"a.png\");\n\n  g(R\"(x\ny)\", \"b.png\");\n", "game/x.cpp");
    // Stops the test here if the count is off, since the checks below index both entries.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].line, 3);
    EXPECT_EQ(names[1].line, 6);  // after the raw literal's line break
    EXPECT_EQ(names[1].file, "game/x.cpp");
}

// The count is exact, and for a numbered format the two names are mostly its first and last files.
struct ExpansionCase {
    const char* name;
    size_t files;
    const char* oneFile;  // two of the files it stands for
    const char* otherFile;
};

// The count and the sample names work together: a range of the right length but shifted by one
// passes the count and fails on a name. Language_%d.png shows why both are needed, as its 11 files
// run from 0 to 10 while the other numbered families here start at 1.
TEST(NameExpansion, FillsInTheNumbersAndStemsTheGameUses) {
    const ExpansionCase cases[] = {
        {"btn_menu.png", 1, "btn_menu.png", "btn_menu.png"},
        {"level_screen_%d.png", 30, "level_screen_1.png", "level_screen_30.png"},
        {"VS_main_%d.png", 30, "VS_main_1.png", "VS_main_30.png"},
        {"Language_%d.png", 11, "Language_0.png", "Language_10.png"},
        {"main_object_%d.png", 5, "main_object_1.png", "main_object_5.png"},
        {"CountDown_SOund%d.m4a", 4, "CountDown_SOund1.m4a", "CountDown_SOund4.m4a"},
        {"cut_owl_image_%d.png", 9, "cut_owl_image_1.png", "cut_owl_image_9.png"},
        {"cut_kitty_image_%d.png", 5, "cut_kitty_image_1.png", "cut_kitty_image_5.png"},
        {"cut_big_kitty_pot_image_%d.png", 5, "cut_big_kitty_pot_image_1.png", "cut_big_kitty_pot_image_5.png"},
        // the thirty pictures' 117 steps, small and big apart
        {"cut_%s_image_%d.png", 117, "cut_apple_image_1.png", "cut_whale_image_2.png"},
        {"cut_big_%s_image_%d.png", 117, "cut_big_apple_image_1.png", "cut_big_whale_image_2.png"},
    };
    for (const ExpansionCase& c : cases) {
        const Expansion e = expandName(c.name);
        // The problem text is checked as well, since it is what tells a usable expansion from a
        // refused one.
        EXPECT_EQ(e.problem, "") << c.name;
        EXPECT_EQ(e.files.size(), c.files) << c.name;
        for (const char* file : {c.oneFile, c.otherFile})
            EXPECT_NE(std::find(e.files.begin(), e.files.end(), file), e.files.end()) << c.name << " " << file;
    }
}

// Covers the ways a name can be refused: a family with no known range, a number format with a
// width, an ending without a stem, a "%s" outside the picture families, another conversion, and a
// known family with the wrong ending.
TEST(NameExpansion, SaysWhatItCannotExpand) {
    for (const char* name : {"unknown_%d.png", "level_screen_%02d.png", ".png", "%s.mp3", "pic_%f.png",
                             "cut_%s_image_%d.jpg"}) {
        const Expansion e = expandName(name);
        EXPECT_NE(e.problem, "") << name;
        // A refused name must give no files at all, so a caller cannot take a partial list for the
        // answer.
        EXPECT_TRUE(e.files.empty()) << name;
    }
}

// Matching is on the text as the code writes it. The format "Photo_click_%d.png" is known as
// written at run time, but the filled-in "Photo_click_1.png" is not, and "image_save.png" differs
// from "Image_Save.png" by case alone.
TEST(NameExpansion, KnowsTheFilesWrittenAtRunTime) {
    for (const char* name : {"Image_save_photo.png", "Photo_click_%d.png", "Image_Save.png", "Photo_click_1001%d.png"})
        EXPECT_TRUE(isWrittenAtRunTime(name)) << name;
    for (const char* name : {"image_save.png", "Photo_click_1.png", "btn_menu.png"})
        EXPECT_FALSE(isWrittenAtRunTime(name)) << name;
}

// The 117 steps exist small and big, which makes 234 step images; with 30 picker and 30 race
// pictures the set holds 294. As it is a set, two families producing the same file name would
// lower the count.
TEST(NameExpansion, PictureFamiliesHoldEveryStepAndPicture) {
    const std::set<std::string> files = pictureFamilyFiles();
    EXPECT_EQ(files.size(), 234u + 30u + 30u);
    EXPECT_TRUE(files.count("cut_big_kitty_pot_image_5.png"));
    // The kitty's big images use the stem kitty_pot while its small ones use kitty, so a plain
    // big_kitty file must not appear. The owl has 9 steps, so a tenth would mean the range runs
    // over.
    EXPECT_FALSE(files.count("cut_big_kitty_image_1.png"));
    EXPECT_FALSE(files.count("cut_owl_image_10.png"));
}

}  // namespace
}  // namespace asset_audit
