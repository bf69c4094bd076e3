// The particle descriptions carry the documented key set, and the dictionary holds the
// saved notice in all eleven languages.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "assets/image_reader.h"
#include "assets/manifest.h"
#include "assets/plist_reader.h"

namespace asset_tests {
namespace {

// Every key of docs/particles.md with the element its value must be.
const std::vector<std::pair<std::string, std::set<std::string>>>& particleKeys() {
    // Whole numbers may be written as either element, so "5" passes as an integer or a real.
    static const std::set<std::string> number = {"real", "integer"};
    // Built on the first call and then shared: 4 keys with a fixed type, 15 plain numbers and 16
    // colour channels, 35 in all.
    static const std::vector<std::pair<std::string, std::set<std::string>>> keys = [] {
        std::vector<std::pair<std::string, std::set<std::string>>> k = {
            {"texture", {"string"}},
            {"maxParticles", {"integer"}},
            {"blendSource", {"string"}},
            {"blendDestination", {"string"}},
        };
        for (const char* name :
             {"emissionRate", "duration", "life", "lifeVariance", "speed", "speedVariance", "angle", "angleVariance",
              "gravityX", "gravityY", "sourcePositionVarianceX", "sourcePositionVarianceY", "startSize",
              "startSizeVariance", "endSize"})
            k.push_back({name, number});
        // Joins each prefix with each channel, as in startColorRed or endColorVarianceAlpha.
        for (const char* prefix : {"startColor", "startColorVariance", "endColor", "endColorVariance"})
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
                k.push_back({std::string(prefix) + channel, number});
        return k;
    }();
    return keys;
}

// The key must be present, since the result of find is used directly, and stod throws if the text
// does not begin with a number.
double number(const PlistNode& dict, const std::string& key) { return std::stod(dict.find(key)->text); }

// Runs each test below once for every particle entry in the manifest, so a new particle file is
// covered as soon as it is listed.
class EveryParticle : public testing::TestWithParam<ManifestEntry> {};

TEST_P(EveryParticle, HasTheDocumentedKeys) {
    std::optional<PlistNode> plist = readPlist(assetPath(GetParam().name));
    ASSERT_TRUE(plist) << GetParam().name << " is missing or not a valid property list";
    ASSERT_EQ(plist->type, "dict");
    for (const auto& [key, types] : particleKeys()) {
        const PlistNode* value = plist->find(key);
        // A missing key ends the test for this file, as the next line reads the value. A wrong
        // type only records a failure, and the remaining keys are still checked.
        ASSERT_NE(value, nullptr) << GetParam().name << " lacks " << key;
        EXPECT_TRUE(types.count(value->type)) << GetParam().name << ": " << key << " is a " << value->type;
    }
}

TEST_P(EveryParticle, ValuesAreInRangeAndTheTextureExists) {
    std::optional<PlistNode> plist = readPlist(assetPath(GetParam().name));
    ASSERT_TRUE(plist);
    // Refers into the parsed tree, so plist has to stay alive while texture is used.
    const std::string& texture = plist->find("texture")->text;
    std::optional<Picture> picture = readPicture(assetPath(texture));
    ASSERT_TRUE(picture) << texture;
    // The texture must be listed as well as readable; manifestEntry throws for a name that the
    // manifest lacks, which also fails the test.
    EXPECT_EQ(manifestEntry(texture).kind, "image");
    EXPECT_GT(number(*plist, "maxParticles"), 0);
    EXPECT_GT(number(*plist, "emissionRate"), 0);
    EXPECT_GT(number(*plist, "life"), 0);
    const double duration = number(*plist, "duration");
    // -1 means endless emission. Zero and other negative durations are refused.
    EXPECT_TRUE(duration == -1 || duration > 0);
    // Only the base colours are held to 0 to 1; the variance keys have no range check here.
    for (const char* prefix : {"startColor", "endColor"})
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
            const double v = number(*plist, std::string(prefix) + channel);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
    // The blend factors accepted by name; the comparison is exact, including case.
    const std::set<std::string> factors = {"ONE", "ZERO", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA"};
    EXPECT_TRUE(factors.count(plist->find("blendSource")->text));
    EXPECT_TRUE(factors.count(plist->find("blendDestination")->text));
}

// Googletest allows only letters, digits and underscores in these names, hence testName. They must
// also be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Assets, EveryParticle, testing::ValuesIn(manifestOfKind("particle")),
                         [](const auto& info) { return testName(info.param.name); });

TEST(Particles, ShapesMatchTheirRoles) {
    // the finger sparkle runs for ever, the play burst is one short burst, the confetti
    // falls for a while from above the top edge
    std::optional<PlistNode> sparkle = readPlist(assetPath("title.plist"));
    std::optional<PlistNode> burst = readPlist(assetPath("Play_btn_particale.plist"));
    std::optional<PlistNode> confetti = readPlist(assetPath("CompletionParticle.plist"));
    // One check for all three files, needed before their values are read below.
    ASSERT_TRUE(sparkle && burst && confetti);
    EXPECT_EQ(number(*sparkle, "duration"), -1);
    EXPECT_LE(number(*burst, "duration"), 0.2);
    // Enough particles must be emitted to fill the pool before the burst ends: 100 particles in
    // 0.2 s need a rate of at least 500 per second.
    EXPECT_GE(number(*burst, "emissionRate") * number(*burst, "duration"), number(*burst, "maxParticles"));
    EXPECT_EQ(number(*confetti, "angle"), 270) << "falls";
    // Gravity has to pull the same way as the 270 degree launch, which is downwards with y
    // pointing up.
    EXPECT_LT(number(*confetti, "gravityY"), 0);
    // A spread of 512 to either side of x 512 reaches from 0 to 1024.
    EXPECT_GE(number(*confetti, "sourcePositionVarianceX"), 512) << "covers the width from x 512";
}

TEST(Particles, DocumentNamesEveryKeyTheFilesUse) {
    std::ifstream doc(sourceDir() + "/docs/particles.md");
    ASSERT_TRUE(doc);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    // The reverse of HasTheDocumentedKeys: here the keys come from the files and the document must
    // name them. The search includes the backquotes, so a mention of lifeVariance does not count
    // for life.
    for (const ManifestEntry& e : manifestOfKind("particle")) {
        std::optional<PlistNode> plist = readPlist(assetPath(e.name));
        ASSERT_TRUE(plist);
        for (const auto& [key, value] : plist->entries)
            EXPECT_NE(text.find("`" + key + "`"), std::string::npos) << key << " of " << e.name;
    }
}

// The dictionary is looked up by this full English sentence, so it must match the file's key
// character for character.
const std::string kSavedKey = "Drawing saved successfully. Check it here Gallery icon";

TEST(Dictionary, SavedNoticeHasElevenTextsInLanguageOrder) {
    std::optional<PlistNode> dict = readPlist(assetPath("MultiLanguage.plist"));
    ASSERT_TRUE(dict) << "MultiLanguage.plist is missing or not a valid property list";
    ASSERT_EQ(dict->type, "dict");
    const PlistNode* texts = dict->find(kSavedKey);
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->type, "array");
    // Stops the test on a wrong count, because the last loop indexes the items by position.
    ASSERT_EQ(texts->items.size(), 11u);
    // Catches a text copied from one language to another, which would leave fewer than eleven
    // different strings.
    std::set<std::string> distinct;
    for (const PlistNode& t : texts->items) {
        EXPECT_EQ(t.type, "string");
        EXPECT_FALSE(t.text.empty());
        distinct.insert(t.text);
    }
    EXPECT_EQ(distinct.size(), 11u);

    // one sign of each language's script or words, by languageId
    const std::vector<std::string> marks = {"保存", "Dessin", "gespeichert", "Dibujo", "Рисунок", "저장",
                                            "ほぞん", "Tekening", "الرسم", "चित्र", "Drawing saved"};
    // Checks by position, so two languages swapped in the file fail here even though all texts are
    // still distinct. The search compares UTF-8 bytes, the encoding in which libxml2 returns text.
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_NE(texts->items[i].text.find(marks[i]), std::string::npos) << "entry " << i;
}

}  // namespace
}  // namespace asset_tests
