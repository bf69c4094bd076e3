#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// One value of an XML property list: dictionary, array, string, integer, real
// or boolean. <date> and <data> are kept as their text.
class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue>;
    using Data = std::variant<Dictionary, Array, std::string, int64_t, double, bool>;

    PlistValue() = default;  // an empty dictionary
    // Built straight from one alternative: no Data temporary is moved about,
    // which GCC 12 at -O3 wrongly takes for a read of uninitialised memory.
    template <class Alternative>
        requires std::is_constructible_v<Data, Alternative&&> &&
                 (!std::is_same_v<std::remove_cvref_t<Alternative>, PlistValue>)
    PlistValue(Alternative&& value) : data_(std::forward<Alternative>(value)) {}

    const Data& data() const { return data_; }

    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&data_); }
    const Array* asArray() const { return std::get_if<Array>(&data_); }
    const std::string* asString() const { return std::get_if<std::string>(&data_); }
    std::optional<int64_t> asInteger() const;
    std::optional<bool> asBool() const;
    // An integer or a real, as a real.
    std::optional<double> asNumber() const;

    // The entry of a dictionary or an array; null when absent or of another kind.
    const PlistValue* find(const std::string& key) const;
    const PlistValue* at(size_t index) const;

    bool operator==(const PlistValue&) const = default;

private:
    Data data_;
};

}  // namespace engine
