// fonts.conf makes the labels' font name mean the free rounded font, and its fallbacks
// cover every character of every localised text.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <set>

#include "assets/manifest.h"
#include "assets/plist_reader.h"

namespace asset_tests {
namespace {

const std::set<std::string> kFamilies = {"Comfortaa", "WenQuanYi Micro Hei", "Amiri", "Lohit Devanagari"};

class LabelFont : public testing::Test {
protected:
    void SetUp() override {
        config_ = FcInitLoadConfigAndFonts();
        ASSERT_NE(config_, nullptr);
        ASSERT_TRUE(FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(assetPath("fonts.conf").c_str()),
                                         FcTrue))
            << "fonts.conf does not load";
    }
    void TearDown() override {
        if (config_) FcConfigDestroy(config_);
    }

    FcPattern* pattern() const {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("Arial Rounded MT Bold"));
        FcConfigSubstitute(config_, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        return p;
    }

    static std::string family(FcPattern* font) {
        FcChar8* name = nullptr;
        return FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch ? reinterpret_cast<char*>(name) : "";
    }

    FcConfig* config_ = nullptr;
};

TEST_F(LabelFont, NameResolvesToComfortaaBold) {
    FcPattern* p = pattern();
    FcResult result;
    FcPattern* match = FcFontMatch(config_, p, &result);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(family(match), "Comfortaa");
    int weight = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    EXPECT_EQ(weight, FC_WEIGHT_BOLD);
    FcPatternDestroy(match);
    FcPatternDestroy(p);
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
    FcPattern* p = pattern();
    FcResult result;
    FcFontSet* fonts = FcFontSort(config_, p, FcFalse, nullptr, &result);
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
                EXPECT_TRUE(kFamilies.count(chosen))
                    << "language " << language << ": U+" << std::hex << c << " falls to \"" << chosen << "\"";
            }
    FcFontSetDestroy(fonts);
    FcPatternDestroy(p);
}

}  // namespace
}  // namespace asset_tests
