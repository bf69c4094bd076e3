// The engine's font resolver makes the labels' font name mean the free rounded font in
// bold, and the families it falls back on cover every character of every localised text.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <sstream>

#include "assets/manifest.h"
#include "assets/plist_reader.h"
#include "engine/text/font_resolver.h"

namespace asset_tests {
namespace {

// Splits a Pango family list ("Comfortaa, Amiri") as Pango does: at the commas, spaces trimmed.
std::vector<std::string> familyList(const std::string& families) {
    std::vector<std::string> out;
    std::istringstream in(families);
    std::string family;
    while (std::getline(in, family, ',')) {
        const auto first = family.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        out.push_back(family.substr(first, family.find_last_not_of(' ') - first + 1));
    }
    return out;
}

std::string family(FcPattern* font) {
    FcChar8* name = nullptr;
    return FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch ? reinterpret_cast<char*>(name) : "";
}

// The fontconfig query Pango makes for the resolver's choice: every family of the list, in
// order, at its weight, with the system's configuration applied.
class LabelFont : public testing::Test {
protected:
    void SetUp() override {
        choice_ = engine::resolveFont("Arial Rounded MT Bold");
        families_ = familyList(choice_.families);
        pattern_ = FcPatternCreate();
        for (const std::string& f : families_)
            FcPatternAddString(pattern_, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
        FcPatternAddInteger(pattern_, FC_WEIGHT, choice_.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcConfigSubstitute(nullptr, pattern_, FcMatchPattern);
        FcDefaultSubstitute(pattern_);
    }
    void TearDown() override { FcPatternDestroy(pattern_); }

    engine::FontChoice choice_;
    std::vector<std::string> families_;
    FcPattern* pattern_ = nullptr;
};

TEST_F(LabelFont, NameResolvesToComfortaaBold) {
    EXPECT_EQ(choice_.families, "Comfortaa, WenQuanYi Micro Hei, Amiri, Lohit Devanagari");
    EXPECT_TRUE(choice_.bold);

    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern_, &result);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(family(match), "Comfortaa");
    int weight = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    EXPECT_EQ(weight, FC_WEIGHT_BOLD) << "Comfortaa Bold (fonts-comfortaa) is not installed";
    FcPatternDestroy(match);
}

// Decodes UTF-8 into code points (the texts are valid UTF-8).
std::vector<FcChar32> codePoints(const std::string& text) {
    std::vector<FcChar32> out;
    const auto* s = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 c;
        const int used = FcUtf8ToUcs4(s, &c, left);
        if (used <= 0) break;
        out.push_back(c);
        s += used;
        left -= used;
    }
    return out;
}

TEST_F(LabelFont, FallbacksCoverEveryLocalisedText) {
    std::optional<PlistNode> dict = readPlist(assetPath("MultiLanguage.plist"));
    ASSERT_TRUE(dict);
    FcResult result;
    FcFontSet* fonts = FcFontSort(nullptr, pattern_, FcFalse, nullptr, &result);
    ASSERT_NE(fonts, nullptr);
    for (const auto& [key, texts] : dict->entries)
        for (std::size_t language = 0; language < texts.items.size(); ++language)
            for (FcChar32 c : codePoints(texts.items[language].text)) {
                if (c == ' ' || c == 0xa0) continue;
                std::string chosen;
                for (int i = 0; i < fonts->nfont && chosen.empty(); ++i) {
                    FcCharSet* charset = nullptr;
                    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch &&
                        FcCharSetHasChar(charset, c))
                        chosen = family(fonts->fonts[i]);
                }
                EXPECT_NE(std::find(families_.begin(), families_.end(), chosen), families_.end())
                    << "key \"" << key << "\", language " << language << ": U+" << std::hex << c
                    << " falls to \"" << chosen << "\", outside \"" << choice_.families << "\"";
            }
    FcFontSetDestroy(fonts);
}

}  // namespace
}  // namespace asset_tests
