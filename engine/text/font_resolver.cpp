/*
 * Turns a font name into a list of families, the preferred one first, and a bold flag.
 * primaryFamily() picks the first: a font file name is looked up in the assets and registered with
 * fontconfig, another name must be an installed family, and whatever fails becomes the default.
 * resolveFont() adds the fallbacks and caches the answer. The caches are plain maps without a
 * lock, so calls must not overlap between threads.
 */
#include "engine/text/font_resolver.h"

#include <cctype>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <map>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "engine/files/file_system.h"

namespace engine {

namespace {

constexpr const char* kDefaultFamily = "Comfortaa";
// Listed in order of preference, after the primary family.
constexpr const char* kFallbackFamilies[] = {"WenQuanYi Micro Hei", "Amiri", "Lohit Devanagari"};

bool endsWith(const std::string& s, const char* suffix) {
    std::string tail(suffix);
    if (s.size() < tail.size()) return false;
    // Only the name is lowered, so the suffix must be given in lower case: "A.TTF" matches ".ttf".
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

bool isFontFileName(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}

bool isInstalledFamily(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Listing is used because a fontconfig match returns the closest font even for an unknown
    // family, and could not show that one is absent.
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

// Registers a font file of the assets with fontconfig; its family, or "" when
// the file is not a font we can use.
std::string registerFontFile(const std::string& path) {
    static std::map<std::string, std::string> registered;
    auto known = registered.find(path);
    if (known != registered.end()) return known->second;
    std::string family;
    int count = 0;
    FcPattern* query = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    FcChar8* name = nullptr;
    // The file is added only once a family name was read from its first face, since that name is
    // what callers ask Pango for.
    if (query && FcPatternGetString(query, FC_FAMILY, 0, &name) == FcResultMatch &&
        FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
        // Copied here because name points into query, which is destroyed below.
        family = reinterpret_cast<const char*>(name);
        // Pango keeps its own view of fontconfig's fonts: tell it about the new one.
        PangoFontMap* map = pango_cairo_font_map_get_default();
        if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    }
    if (query) FcPatternDestroy(query);
    // A failure is stored too, as "", so an unusable file is not opened again during this run.
    registered[path] = family;
    return family;
}

std::string primaryFamily(const std::string& fontName) {
    if (fontName.empty()) return kDefaultFamily;
    if (isFontFileName(fontName)) {
        std::optional<std::string> path = FileSystem::instance().assetPath(fontName);
        if (path && FileSystem::isFile(*path)) {
            std::string family = registerFontFile(*path);
            if (!family.empty()) return family;
        }
        return kDefaultFamily;
    }
    // A family name is checked first so that an unknown one gives the default, not a substitute of
    // fontconfig's choosing.
    return isInstalledFamily(fontName) ? fontName : kDefaultFamily;
}

}  // namespace

FontChoice resolveFont(const std::string& fontName) {
    static std::map<std::string, FontChoice> resolved;
    auto known = resolved.find(fontName);
    if (known != resolved.end()) return known->second;

    FontChoice choice;
    std::string primary = primaryFamily(fontName);
    choice.families = primary;
    // The primary is not listed twice: an installed "Amiri" gives "Amiri, WenQuanYi Micro Hei,
    // Lohit Devanagari".
    for (const char* fallback : kFallbackFamilies)
        if (primary != fallback) choice.families += std::string(", ") + fallback;
    // Taken from the requested name, case-sensitively, so a missing "X-Bold.ttf" still gives the
    // default family in bold.
    choice.bold = fontName.find("Bold") != std::string::npos;
    resolved[fontName] = choice;
    return choice;
}

}  // namespace engine
