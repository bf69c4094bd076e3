// The committed pictures, tables and trace lines are what the generator
// makes from the picture sources today, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "tables/picture_lines.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as stored, line endings included. A file that cannot be opened
// reads as an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator into a fresh temporary directory for the test, so the committed files are
// read but not written.
class RegeneratedPictures : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/picturegen-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern must be a writable array, and it holds
        // the real directory name only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const std::string command = "/usr/bin/python3 " + pictureSourceDir() + "/tools/picturegen/picturegen.py" +
                                    " --out " + (dir_ / "assets").string() + " --tables " + (dir_ / "tables").string() +
                                    " --lines " + (dir_ / "picture_lines.txt").string();
        // A generator that exits with an error ends the set-up here; the test body is then
        // skipped, while TearDown still removes the directory.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(RegeneratedPictures, MatchTheCommittedFilesByteForByte) {
    const fs::path source = pictureSourceDir();
    int pngs = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "assets")) {
        const fs::path committed = fs::path(pictureAssetsDir()) / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed;
        // Compared inside EXPECT_TRUE so that a failure prints the file name and not the bytes of
        // two pictures.
        EXPECT_TRUE(contents(entry.path()) == contents(committed)) << entry.path().filename() << " differs";
        ++pngs;
    }
    // The loop walks what the generator wrote, so a picture it stopped making shows up in this
    // count alone.
    EXPECT_EQ(pngs, 294);
    for (const char* table : {"lesson_step_table.h", "lesson_step_table.cpp", "lesson_path_table.h", "lesson_path_table.cpp",
                              "race_path_table.h", "race_path_table.cpp"}) {
        EXPECT_TRUE(contents(dir_ / "tables" / table) == contents(source / "game/tables" / table)) << table;
    }
    EXPECT_TRUE(contents(dir_ / "picture_lines.txt") == contents(source / "tests/tables/data/picture_lines.txt"));
}

}  // namespace
