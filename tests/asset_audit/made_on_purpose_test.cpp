// Every file in assets/ is there on purpose: the code names it, another
// asset names it, it is a generator source or configuration, or one of the
// generators lists it for a screen still being written. Files of the last
// kind are listed, not failed; a file nobody made on purpose fails.
#include <gtest/gtest.h>

#include <iostream>

#include "asset_audit/asset_folder.h"
#include "asset_audit/code_usage.h"
#include "asset_audit/name_expansion.h"

namespace asset_audit {
namespace {

std::string lines(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += "\n  " + name;
    return out;
}

std::string commaSeparated(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

TEST(AssetFolder, EveryFileIsMadeOnPurpose) {
    const CodeUsage usage = assetsTheCodeUses();
    const std::map<std::string, std::string> manifest = manifestKinds();
    const std::set<std::string> textures = particleTextures();
    const std::set<std::string> pictures = pictureFamilyFiles();

    std::vector<std::string> manifestNotYetUsed, picturesNotYetUsed, nobodysFiles;
    for (const std::string& file : assetFiles()) {
        if (usage.places.count(file) || isSourceOrLicence(file) || textures.count(file)) continue;
        if (manifest.count(file)) {
            manifestNotYetUsed.push_back(file + " (" + manifest.at(file) + ")");
        } else if (pictures.count(file)) {
            picturesNotYetUsed.push_back(file);
        } else {
            nobodysFiles.push_back(file);
        }
    }

    RecordProperty("manifest_entries_no_code_uses", commaSeparated(manifestNotYetUsed));
    RecordProperty("picture_files_no_code_uses", commaSeparated(picturesNotYetUsed));
    std::cout << manifestNotYetUsed.size() << " asset generator entries no code uses yet:" << lines(manifestNotYetUsed)
              << "\n"
              << picturesNotYetUsed.size() << " picture generator files no code uses yet:" << lines(picturesNotYetUsed)
              << "\n";

    EXPECT_TRUE(nobodysFiles.empty()) << "files in assets/ that no code, asset or generator accounts for:"
                                      << lines(nobodysFiles);
}

}  // namespace
}  // namespace asset_audit
