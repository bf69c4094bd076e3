// Every asset the game's sources name is in assets/ under exactly that name,
// case and spaces included. The sources are read when the test runs, so
// screens written after this test are audited too.
#include <gtest/gtest.h>

#include <sstream>

#include "asset_audit/asset_folder.h"
#include "asset_audit/code_usage.h"

namespace asset_audit {
namespace {

std::string joined(const std::vector<std::string>& places) {
    std::string out;
    for (const std::string& place : places) out += (out.empty() ? "" : ", ") + place;
    return out;
}

TEST(AssetNamesInCode, EveryNameTheGameUsesIsAnAssetFile) {
    const CodeUsage usage = assetsTheCodeUses();
    // A scan that finds nothing would pass for the wrong reason.
    ASSERT_GT(usage.namesInCode, 50u) << "too few asset names found under " << sourceDir() << "/game";

    const std::set<std::string> files = assetFiles();
    std::ostringstream missing;
    size_t missingCount = 0;
    for (const auto& [file, places] : usage.places) {
        if (files.count(file)) continue;
        ++missingCount;
        missing << "\n  \"" << file << "\" named at " << joined(places);
    }
    std::ostringstream unexpanded;
    for (const std::string& problem : usage.problems) unexpanded << "\n  " << problem;

    EXPECT_EQ(missingCount, 0u) << missingCount << " asset names the code uses are not in assets/:" << missing.str();
    EXPECT_TRUE(usage.problems.empty()) << "names the audit cannot check:" << unexpanded.str();
}

}  // namespace
}  // namespace asset_audit
