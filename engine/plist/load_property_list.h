#pragma once

#include <optional>
#include <string>

#include "engine/plist/property_list.h"

namespace engine {

// Reads an XML property list file (as written by Apple's tools: <plist> with one
// value). A missing, malformed or unexpected file is logged and gives nothing.
std::optional<PlistValue> loadPropertyList(const std::string& path);

}  // namespace engine
