#pragma once

#include <string>
#include <vector>

// The asset generator's list of every asset it writes (tools/assetgen/manifest.txt).
namespace asset_tests {

struct ManifestEntry {
    std::string name;
    std::string kind;  // image, voice, effect, music, countdown, particle, dictionary
    std::string size;  // "WxH" for images, "MIN-MAXs" for sounds, "-" otherwise
    std::string role;

    int width() const;
    int height() const;
    double minSeconds() const;
    double maxSeconds() const;
    bool isSound() const;
};

const std::vector<ManifestEntry>& manifest();
std::vector<ManifestEntry> manifestOfKind(const std::string& kind);
std::vector<ManifestEntry> soundEntries();
const ManifestEntry& manifestEntry(const std::string& name);

std::string sourceDir();
std::string assetPath(const std::string& name);

// A test-name-safe form of an asset name: letters and digits, the rest as '_'.
std::string testName(const std::string& assetName);

}  // namespace asset_tests
