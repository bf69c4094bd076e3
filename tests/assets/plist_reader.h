#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace asset_tests {

// A property-list value as the tests see it: the XML element's name and its content.
struct PlistNode {
    // A dictionary's key and value. (A std::pair of a type still being
    // defined is not allowed, and Clang refuses it.)
    struct Entry;

    std::string type;            // dict, array, string, real, integer, true, false
    std::string text;            // for string, real and integer
    std::vector<Entry> entries;  // dict, in file order
    std::vector<PlistNode> items;  // array

    const PlistNode* find(const std::string& key) const;
};

struct PlistNode::Entry {
    std::string first;
    PlistNode second;
};

// Parses an XML property list with libxml2, validating it against its DTD; nothing when
// the file is missing, malformed, invalid or not a plist.
std::optional<PlistNode> readPlist(const std::string& path);

}  // namespace asset_tests
