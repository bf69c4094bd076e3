// The property-list loader on any bytes: particle descriptions and the
// multi-language dictionary are read through it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/plist/load_property_list.h"
#include "scratch_file.h"

namespace {

// Touches every value the loader made.
size_t countValues(const engine::PlistValue& value) {
    size_t count = 1;
    if (const engine::PlistValue::Dictionary* dictionary = value.asDictionary())
        for (const auto& entry : *dictionary) count += countValues(entry.second);
    if (const engine::PlistValue::Array* array = value.asArray())
        for (const engine::PlistValue& child : *array) count += countValues(child);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    const std::string path = fuzz::writeScratchFile("input.plist", data, size);
    if (std::optional<engine::PlistValue> plist = engine::loadPropertyList(path)) countValues(*plist);
    return 0;
}
