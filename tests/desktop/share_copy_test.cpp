#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/desktop/desktop_java.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDirectory(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string("chalk-share-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SharePicture, CopiesUnderNewNamesAndNeverOverwrites) {
    fs::path dir = freshDirectory("copy");
    fs::path source = dir / "Image_Save.png";
    std::ofstream(source, std::ios::binary) << "first";
    fs::path pictures = dir / "Pictures" / "nested";

    std::string first = copySharePicture(source.string(), pictures.string());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(contents(first), "first");

    std::ofstream(source, std::ios::binary | std::ios::trunc) << "second";
    std::string second = copySharePicture(source.string(), pictures.string());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(contents(first), "first");
    EXPECT_EQ(contents(second), "second");
    fs::remove_all(dir);
}

TEST(SharePicture, AMissingPictureCopiesNothing) {
    fs::path dir = freshDirectory("missing");
    EXPECT_EQ(copySharePicture((dir / "Image_Save.png").string(), (dir / "Pictures").string()), "");
    EXPECT_FALSE(fs::exists(dir / "Pictures"));
    fs::remove_all(dir);
}
