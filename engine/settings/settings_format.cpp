/*
 * Writes settings as checksummed lines and reads them back. formatSettings() sends its lines
 * through appendLine(); parseSettings() reverses that for each line, with checkedBody() verifying
 * and removing the sum, splitWords() cutting the body and unescapeKey() restoring the key. Parsing
 * stops at the first bad line and returns the values gathered until then together with the
 * problem.
 */
#include "engine/settings/settings_format.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/settings/crc32.h"

namespace engine {

namespace {

constexpr std::string_view kHeader = "chalkstudio-settings 1";

// Keys are written without spaces or line breaks so that a line splits cleanly.
std::string escapeKey(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        // The key "my key%" becomes "my%20key%25". The percent sign must be escaped too, or
        // unescapeKey() would take it for the start of a code. As c is unsigned, UTF-8 bytes above
        // 0x7f are kept as they are.
        if (c <= ' ' || c == '%' || c == 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the text: in "a%2" the sign is at index 1, and 1 + 2 reaches
        // the size 3, so the key is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "%2x" is caught
        // only by comparing the end.
        if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

void appendLine(std::string& out, const std::string& body) {
    char sum[16];
    // The sum covers the body without the space and line break, and is padded to the eight digits
    // that checkedBody() insists on.
    std::snprintf(sum, sizeof sum, " %08x\n", crc32(body));
    out += body;
    out += sum;
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // The comparison includes the end so that empty words are kept: an empty key is written as two
    // adjacent spaces and comes back as an empty middle word.
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

template <class Number>
std::optional<Number> parseNumber(std::string_view text, int base = 10) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be the number: "12x", an empty word and a value outside the type's range
    // all give nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The line's text without its checksum, when the checksum matches.
std::optional<std::string_view> checkedBody(std::string_view line) {
    // Searched from the right, because the body contains spaces of its own.
    size_t space = line.rfind(' ');
    if (space == std::string_view::npos || line.size() - space - 1 != 8) return std::nullopt;
    std::optional<uint32_t> sum = parseNumber<uint32_t>(line.substr(space + 1), 16);
    std::string_view body = line.substr(0, space);
    if (!sum || *sum != crc32(body)) return std::nullopt;
    return body;
}

}  // namespace

std::string formatSettings(const SettingsValues& values) {
    std::string out;
    appendLine(out, std::string(kHeader));
    for (const auto& [key, value] : values.bools)
        appendLine(out, "b " + escapeKey(key) + (value ? " 1" : " 0"));
    for (const auto& [key, value] : values.ints)
        appendLine(out, "i " + escapeKey(key) + " " + std::to_string(value));
    appendLine(out, "end " + std::to_string(values.bools.size() + values.ints.size()));
    return out;
}

ParsedSettings parseSettings(std::string_view text) {
    ParsedSettings parsed;
    size_t lineNumber = 0;
    size_t valueLines = 0;
    // Reads lineNumber by reference, so the message names the line being parsed at the time of the
    // call.
    auto fail = [&](const char* what) {
        parsed.problem = std::string(what) + " at line " + std::to_string(lineNumber);
        return parsed;
    };
    bool ended = false;
    while (!text.empty()) {
        ++lineNumber;
        size_t newline = text.find('\n');
        if (newline == std::string_view::npos) return fail("unfinished line");
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        // Tested before the checksum, so even a valid line is refused after the closing one.
        if (ended) return fail("text after the closing line");

        std::optional<std::string_view> body = checkedBody(line);
        if (!body) return fail("damaged line");
        if (lineNumber == 1) {
            if (*body != kHeader) return fail("unknown header");
            continue;
        }
        std::vector<std::string_view> words = splitWords(*body);
        if (words.size() == 2 && words[0] == "end") {
            // An unreadable count is an empty optional, which is unequal to every number and so
            // fails here as well.
            if (parseNumber<size_t>(words[1]) != valueLines) return fail("wrong value count");
            ended = true;
            continue;
        }
        if (words.size() != 3) return fail("malformed line");
        std::optional<std::string> key = unescapeKey(words[1]);
        if (!key) return fail("malformed key");
        if (words[0] == "b" && (words[2] == "0" || words[2] == "1")) {
            // A repeated key overwrites the earlier value, yet both lines count towards the total
            // of the closing line.
            parsed.values.bools[*key] = words[2] == "1";
        } else if (std::optional<int> number = parseNumber<int>(words[2]); words[0] == "i" && number) {
            parsed.values.ints[*key] = *number;
        } else {
            return fail("malformed value");
        }
        ++valueLines;
    }
    if (lineNumber == 0) {
        parsed.problem = "empty file";
    } else if (!ended) {
        parsed.problem = "missing closing line after line " + std::to_string(lineNumber);
    }
    return parsed;
}

}  // namespace engine
