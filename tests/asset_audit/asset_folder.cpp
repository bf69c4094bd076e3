/*
 * Lists what is in the assets folder and who accounts for it, for the audit to compare. Nothing is
 * cached: each call reads the disk again, below the source directory fixed at build time.
 */
#include "asset_audit/asset_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/plist/load_property_list.h"

namespace asset_audit {

namespace fs = std::filesystem;

std::string sourceDir() { return CHALK_SOURCE_DIR; }
std::string assetsDir() { return sourceDir() + "/assets"; }

std::set<std::string> assetFiles() {
    std::set<std::string> files;
    // Forward slashes on every platform let these paths be compared with the names in the code and
    // the manifest. A missing folder throws.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assetsDir()))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), assetsDir()).generic_string());
    return files;
}

bool isSourceOrLicence(const std::string& file) {
    return file.starts_with("source/") || file == "LICENSES";
}

// Reads the first two tab-separated fields of a line and ignores the rest. A line without a tab
// gets an empty kind, and the last of several equal names wins.
std::map<std::string, std::string> manifestKinds() {
    const std::string path = sourceDir() + "/tools/assetgen/manifest.txt";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<std::string, std::string> kinds;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, kind;
        std::getline(fields, name, '\t');
        std::getline(fields, kind, '\t');
        kinds[name] = kind;
    }
    return kinds;
}

std::set<std::string> particleTextures() {
    std::set<std::string> textures;
    for (const std::string& file : assetFiles()) {
        if (!file.ends_with(".plist")) continue;
        const std::optional<engine::PlistValue> plist = engine::loadPropertyList(assetsDir() + "/" + file);
        // Files that do not load, or whose texture is absent or not a string, add nothing.
        if (!plist) continue;
        // The particle systems take their texture from this key.
        if (const engine::PlistValue* texture = plist->find("texture"))
            if (const std::string* name = texture->asString()) textures.insert(*name);
    }
    return textures;
}

}  // namespace asset_audit
