/*
 * Typed reads of a PlistValue that give nothing, or null, when it holds another kind or lacks the
 * entry.
 */
#include "engine/plist/property_list.h"

namespace engine {

std::optional<int64_t> PlistValue::asInteger() const {
    // No conversion takes place: a real 3.0 is not an integer here.
    if (const int64_t* value = std::get_if<int64_t>(&data_)) return *value;
    return std::nullopt;
}

std::optional<bool> PlistValue::asBool() const {
    if (const bool* value = std::get_if<bool>(&data_)) return *value;
    return std::nullopt;
}

std::optional<double> PlistValue::asNumber() const {
    if (const double* value = std::get_if<double>(&data_)) return *value;
    // Integers beyond 2^53 may be rounded.
    if (const int64_t* value = std::get_if<int64_t>(&data_)) return static_cast<double>(*value);
    return std::nullopt;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const Dictionary* dictionary = asDictionary();
    if (!dictionary) return nullptr;
    auto found = dictionary->find(key);
    // Points into this value's own dictionary, so it is valid only while that entry exists. The
    // null answer for a missing key must be checked before chaining another find().
    return found == dictionary->end() ? nullptr : &found->second;
}

const PlistValue* PlistValue::at(size_t index) const {
    const Array* array = asArray();
    if (!array || index >= array->size()) return nullptr;
    return &(*array)[index];
}

}  // namespace engine
