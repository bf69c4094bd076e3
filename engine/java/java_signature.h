#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A JNI method descriptor taken apart, e.g. "(Ljava/lang/String;)V".
struct JavaSignature {
    std::vector<std::string> parameters;  // one field descriptor each
    std::string result;                   // "V" or a field descriptor

    bool returnsVoid() const { return result == "V"; }
    bool returnsObject() const { return result[0] == 'L' || result[0] == '['; }
    // The shapes the game calls with: no argument, or one string made from text.
    bool acceptsArgument(bool hasArgument) const;
};

// Nothing when the text is not a well-formed method descriptor.
std::optional<JavaSignature> parseJavaSignature(std::string_view descriptor);

}  // namespace engine
