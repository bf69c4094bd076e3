/*
 * Reads the tab-separated asset list once and answers lookups from it by name, by kind or for all
 * sounds. The first lookup triggers the load, and the entries then stay in memory for the rest of
 * the run. An unreadable file or a malformed line throws out of that lookup. Paths are built from
 * the source root, so the tests do not depend on the working directory.
 */
#include "assets/manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace asset_tests {

namespace {

// An empty field between two tabs is kept, but one after a final tab is lost, so such a line comes
// out one field short.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

std::vector<ManifestEntry> load() {
    const std::string path = sourceDir() + "/tools/assetgen/manifest.txt";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<ManifestEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = splitTabs(line);
        // Checked before the fields are indexed. Their order is name, kind, size, role.
        if (f.size() != 4) throw std::runtime_error("bad manifest line: " + line);
        entries.push_back({f[0], f[1], f[2], f[3]});
    }
    return entries;
}

}  // namespace

// For "1024x768" this reads "1024" and height() reads "768". A size of "-" makes stoi throw, so
// call these for images only.
int ManifestEntry::width() const { return std::stoi(size.substr(0, size.find('x'))); }
int ManifestEntry::height() const { return std::stoi(size.substr(size.find('x') + 1)); }
double ManifestEntry::minSeconds() const { return std::stod(size.substr(0, size.find('-'))); }
// For "1.5-3s" the text after the dash is "3s", and stod stops at the letter.
double ManifestEntry::maxSeconds() const { return std::stod(size.substr(size.find('-') + 1)); }
bool ManifestEntry::isSound() const {
    return kind == "voice" || kind == "effect" || kind == "music" || kind == "countdown";
}

// The static is initialised once even when threads race for it, and references to its entries stay
// valid until the program exits.
const std::vector<ManifestEntry>& manifest() {
    static const std::vector<ManifestEntry> entries = load();
    return entries;
}

std::vector<ManifestEntry> manifestOfKind(const std::string& kind) {
    std::vector<ManifestEntry> out;
    for (const ManifestEntry& e : manifest())
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<ManifestEntry> soundEntries() {
    std::vector<ManifestEntry> out;
    for (const ManifestEntry& e : manifest())
        if (e.isSound()) out.push_back(e);
    return out;
}

// Throws for an unknown name, so callers can use the reference unchecked.
const ManifestEntry& manifestEntry(const std::string& name) {
    for (const ManifestEntry& e : manifest())
        if (e.name == name) return e;
    throw std::runtime_error("not in the manifest: " + name);
}

std::string sourceDir() { return CHALK_SOURCE_DIR; }
std::string assetPath(const std::string& name) { return sourceDir() + "/assets/" + name; }

std::string testName(const std::string& assetName) {
    std::string out;
    // The cast matters because isalnum is undefined for negative char values. Different names can
    // turn out alike: "a-b" and "a.b" both become "a_b".
    for (char c : assetName) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

}  // namespace asset_tests
