/*
 * Parses a property list, validates it against a built-in DTD and copies it into a tree of plain
 * values. Conversion starts at the single value inside the plist element and recurses through
 * dictionaries and arrays. It relies on validation having run first, because it does not check
 * that keys and values alternate. The returned tree shares nothing with libxml2, whose document is
 * freed before returning.
 */
#include "assets/plist_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

namespace asset_tests {

namespace {

// libxml2 hands over an allocated copy, so the text is moved into a string before that copy is
// freed. No content gives an empty string.
std::string textOf(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string nameOf(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

PlistNode convert(xmlNode* element) {
    PlistNode node;
    node.type = nameOf(element);
    if (node.type == "dict") {
        // Holds the latest key until the value after it arrives. The DTD demands strict key and
        // value pairs, so a value cannot pick up an older key.
        std::string key;
        for (xmlNode* child = element->children; child; child = child->next) {
            // Skips comments and stray text between the elements.
            if (child->type != XML_ELEMENT_NODE) continue;
            if (nameOf(child) == "key")
                key = textOf(child);
            else
                node.entries.push_back({key, convert(child)});
        }
    } else if (node.type == "array") {
        for (xmlNode* child = element->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) node.items.push_back(convert(child));
    } else {
        // Every other element is a leaf. true and false have no content, so their type alone
        // carries the value.
        node.text = textOf(element);
    }
    return node;
}

// The plist DTD, so that validation needs no network.
const char* const kPlistDtd =
    "<!ENTITY % plistObject \"(array | data | date | dict | real | integer | string | true | false )\" >"
    "<!ELEMENT plist %plistObject;>"
    "<!ATTLIST plist version CDATA \"1.0\" >"
    "<!ELEMENT array (%plistObject;)*>"
    "<!ELEMENT dict (key, %plistObject;)*>"
    "<!ELEMENT key (#PCDATA)>"
    "<!ELEMENT string (#PCDATA)>"
    "<!ELEMENT data (#PCDATA)>"
    "<!ELEMENT date (#PCDATA)>"
    "<!ELEMENT true EMPTY>"
    "<!ELEMENT false EMPTY>"
    "<!ELEMENT real (#PCDATA)>"
    "<!ELEMENT integer (#PCDATA)>";

// Checks against the DTD above rather than one the document names. Parsing the DTD takes over the
// input buffer, which is why only the DTD and the context are freed here.
bool valid(xmlDoc* doc) {
    xmlParserInputBuffer* buffer =
        xmlParserInputBufferCreateMem(kPlistDtd, static_cast<int>(std::char_traits<char>::length(kPlistDtd)),
                                      XML_CHAR_ENCODING_UTF8);
    xmlDtd* dtd = xmlIOParseDTD(nullptr, buffer, XML_CHAR_ENCODING_UTF8);
    if (!dtd) return false;
    xmlValidCtxt* context = xmlNewValidCtxt();
    const bool ok = xmlValidateDtd(context, doc, dtd) == 1;
    xmlFreeValidCtxt(context);
    xmlFreeDtd(dtd);
    return ok;
}

}  // namespace

// Gives the first match if a key is repeated, and null for a missing key or a node that is not a
// dict. The pointer leads into this node, so it must not outlive it.
const PlistNode* PlistNode::find(const std::string& key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

std::optional<PlistNode> readPlist(const std::string& path) {
    // NONET keeps the parser from fetching a DTD that the file refers to.
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc) return std::nullopt;
    std::optional<PlistNode> result;
    xmlNode* root = xmlDocGetRootElement(doc);
    // The cheap checks come first, and nothing is converted unless the whole document is valid.
    if (root && nameOf(root) == "plist" && valid(doc)) {
        for (xmlNode* child = root->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) {
                result = convert(child);
                break;
            }
    }
    // Reached on success and on failure alike once the document has been parsed.
    xmlFreeDoc(doc);
    return result;
}

}  // namespace asset_tests
