/*
 * Splits a JNI method descriptor into its parameters and result, with fieldLength measuring one
 * field descriptor at a time. parseJavaSignature gives a result only when the whole text fits;
 * "(ILjava/lang/String;)V" yields the parameters "I" and "Ljava/lang/String;" and the result "V".
 */
#include "engine/java/java_signature.h"

namespace engine {

namespace {

// Length of the field descriptor at the start of text, 0 if there is none.
size_t fieldLength(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] == '[') ++at;
    // Brackets count towards the length, so "[[I" gives 3, but brackets with no element type give
    // 0.
    if (at == text.size()) return 0;
    switch (text[at]) {
        case 'B': case 'C': case 'D': case 'F': case 'I': case 'J': case 'S': case 'Z':
            return at + 1;
        case 'L': {
            size_t end = text.find(';', at);
            // "L;" names no class and is refused.
            return (end == std::string_view::npos || end == at + 1) ? 0 : end + 1;
        }
        default:
            return 0;
    }
}

}  // namespace

bool JavaSignature::acceptsArgument(bool hasArgument) const {
    if (hasArgument) return parameters.size() == 1 && parameters[0] == "Ljava/lang/String;";
    return parameters.empty();
}

std::optional<JavaSignature> parseJavaSignature(std::string_view descriptor) {
    if (descriptor.empty() || descriptor.front() != '(') return std::nullopt;
    descriptor.remove_prefix(1);
    JavaSignature signature;
    while (!descriptor.empty() && descriptor.front() != ')') {
        size_t length = fieldLength(descriptor);
        if (length == 0) return std::nullopt;
        signature.parameters.emplace_back(descriptor.substr(0, length));
        descriptor.remove_prefix(length);
    }
    // The loop also stops when the text runs out, as with "(I", where the closing parenthesis
    // never came.
    if (descriptor.empty()) return std::nullopt;
    descriptor.remove_prefix(1);
    if (descriptor.empty()) return std::nullopt;
    // One descriptor must cover all that is left: "()II" measures 1 against 2 and fails. V is
    // allowed only here, since fieldLength gives 0 for it among the parameters.
    if (descriptor != "V" && fieldLength(descriptor) != descriptor.size()) return std::nullopt;
    signature.result = std::string(descriptor);
    return signature;
}

}  // namespace engine
