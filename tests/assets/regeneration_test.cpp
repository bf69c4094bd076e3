// The committed assets are exactly what the generator makes from the sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/manifest.h"

namespace asset_tests {
namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Regeneration, GeneratorReproducesEveryCommittedAssetByteForByte) {
    const std::filesystem::path out = std::filesystem::path(CHALK_BINARY_DIR) / "asset-regeneration";
    std::filesystem::remove_all(out);
    // From an empty home, as on a machine where none of the generator's tools ran
    // before: no cache, setting or state a tool keeps there may change a byte.
    const std::filesystem::path home = std::filesystem::path(CHALK_BINARY_DIR) / "asset-regeneration-home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string command = "env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR HOME='" + home.string() +
                                "' '" + sourceDir() + "/tools/assetgen/generate' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<std::string> names = {"LICENSES"};
    for (const ManifestEntry& e : manifest()) names.push_back(e.name);
    for (const std::string& name : names) {
        const std::filesystem::path made = out / name;
        ASSERT_TRUE(std::filesystem::exists(made)) << "the generator did not write " << name;
        EXPECT_TRUE(contents(made) == contents(assetPath(name)))
            << name << " differs from what the generator makes: run tools/assetgen/generate --out assets";
    }
    std::size_t written = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(out)) ++written;
    EXPECT_EQ(written, names.size()) << "the generator writes files the manifest does not list";
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace asset_tests
