/*
 * Turns an XML property list file into a PlistValue tree. libxml2 parses the file into a document,
 * readDocument checks the root and picks the top value, and Reader walks down from there, calling
 * itself for nested dictionaries and arrays. Errors travel up as false with a message, which
 * loadPropertyList logs in one place.
 */
#include "engine/plist/load_property_list.h"

#include <charconv>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "engine/base/log.h"
#include "engine/files/file_system.h"

namespace engine {

namespace {

bool named(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Skips the whitespace text and comments that lie between elements. Accepts null, so the end of a
// sibling list needs no check of its own.
const xmlNode* nextElement(const xmlNode* node) {
    while (node && node->type != XML_ELEMENT_NODE) node = node->next;
    return node;
}

std::string textOf(const xmlNode* node) {
    // libxml2 hands over a newly allocated copy, which has to be freed here.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // For " 42\n" first is 1 and the last kept position is 2, giving length 2 and "42".
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// from_chars rather than strtod: the host's locale must not change how "0.5" reads.
template <class Number>
std::optional<Number> parseNumber(const std::string& text) {
    std::string digits = trimmed(text);
    // from_chars accepts a minus sign but no plus, so "+12" is read as "12".
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    Number value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "12px" stops at the p and is refused, as are empty text and
    // numbers out of range.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Fills values in place: returning optionals of the recursive variant trips
// GCC's uninitialised-use analysis.
class Reader {
public:
    // Writes out only on success; on failure it keeps its former value and error() says why.
    bool read(const xmlNode* node, PlistValue& out) {
        if (named(node, "dict")) return dictionary(node, out);
        if (named(node, "array")) return array(node, out);
        // Text is kept with its surrounding whitespace, unlike the numbers below.
        if (named(node, "string") || named(node, "date") || named(node, "data")) {
            out = PlistValue(textOf(node));
        } else if (named(node, "true") || named(node, "false")) {
            // The element's name is the value; its content is not looked at.
            out = PlistValue(named(node, "true"));
        } else if (named(node, "integer")) {
            std::optional<int64_t> number = parseNumber<int64_t>(textOf(node));
            if (!number) return fail(node, "is not an integer");
            out = PlistValue(*number);
        } else if (named(node, "real")) {
            std::optional<double> number = parseNumber<double>(textOf(node));
            if (!number) return fail(node, "is not a number");
            out = PlistValue(*number);
        } else {
            return fail(node, "is not a property list value");
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool dictionary(const xmlNode* node, PlistValue& out) {
        PlistValue::Dictionary entries;
        // Each round takes a key and the element after it. For key a, integer 1, key b, string x,
        // the first round ends on the integer, so the loop's own step lands on key b.
        for (const xmlNode* key = nextElement(node->children); key; key = nextElement(key->next)) {
            if (!named(key, "key")) return fail(key, "stands where a <key> is expected");
            const xmlNode* item = nextElement(key->next);
            if (!item) return fail(key, "has no value");
            // The entry is created before its value is read. A repeated key reads into the same
            // entry, so the last value wins.
            if (!read(item, entries[textOf(key)])) return false;
            key = item;
        }
        out = PlistValue(std::move(entries));
        return true;
    }

    bool array(const xmlNode* node, PlistValue& out) {
        PlistValue::Array items;
        // Each item is read straight into its place. Nested arrays fill their own vectors, so the
        // reference stays valid during the read.
        for (const xmlNode* item = nextElement(node->children); item; item = nextElement(item->next))
            if (!read(item, items.emplace_back())) return false;
        out = PlistValue(std::move(items));
        return true;
    }

    // The false it returns lets callers report and leave in one statement. They stop at once, so
    // the first problem is the one kept.
    bool fail(const xmlNode* node, const char* what) {
        error_ = "<" + std::string(reinterpret_cast<const char*>(node->name)) + "> at line " +
                 std::to_string(xmlGetLineNo(node)) + " " + what;
        return false;
    }

    std::string error_;
};

bool readDocument(const xmlDoc* document, PlistValue& out, std::string& error) {
    const xmlNode* root = xmlDocGetRootElement(document);
    if (!root || !named(root, "plist")) {
        error = "the document is not a <plist>";
        return false;
    }
    // Only the first element is read; elements after it are ignored.
    const xmlNode* top = nextElement(root->children);
    if (!top) {
        error = "the <plist> holds no value";
        return false;
    }
    Reader reader;
    if (reader.read(top, out)) return true;
    error = reader.error();
    return false;
}

}  // namespace

std::optional<PlistValue> loadPropertyList(const std::string& path) {
    if (!FileSystem::isFile(path)) {
        log("plist: %s: no such file", path.c_str());
        return std::nullopt;
    }
    // A context of our own, rather than a one-call parse, keeps the error details readable after a
    // failed parse.
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        log("plist: %s: out of memory", path.c_str());
        return std::nullopt;
    }
    // No network, and libxml2's own messages come to our log instead of stderr.
    xmlDocPtr document =
        xmlCtxtReadFile(context, path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    PlistValue value;
    bool ok = false;
    std::string error;
    if (!document) {
        const xmlError* xmlProblem = xmlCtxtGetLastError(context);
        // libxml2 ends its messages with a newline, which would break the log line. The text is
        // copied, as the message goes with the context.
        error = xmlProblem && xmlProblem->message ? trimmed(xmlProblem->message) : "cannot be read";
        if (xmlProblem) error += " (line " + std::to_string(xmlProblem->line) + ")";
    } else {
        ok = readDocument(document, value, error);
        // The values hold copies of the text, so the tree is no longer needed.
        xmlFreeDoc(document);
    }
    xmlFreeParserCtxt(context);
    if (!ok) {
        log("plist: %s: %s", path.c_str(), error.c_str());
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
