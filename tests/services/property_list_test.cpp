/*
 * Writes property list files into a temporary directory, loads them and checks the resulting
 * values. The first tests cover text in several scripts and each kind of value; the last covers
 * damaged files, which must give no value and one matching log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/plist/load_property_list.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using chalk_test::LogCapture;
using chalk_test::TempDir;
using engine::PlistValue;

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string plist(const std::string& body) { return kHeader + std::string("<plist version=\"1.0\">\n") + body + "</plist>\n"; }

TEST(PropertyList, ReadsTheLocalisationDictionary) {
    TempDir dir;
    dir.write("MultiLanguage.plist", plist(R"(<dict>
  <key>Drawing saved successfully. Check it here Gallery icon</key>
  <array>
    <string>绘图已保存</string>
    <string>Dessin enregistré &amp; prêt</string>
    <string>تم الحفظ</string>
  </array>
</dict>
)"));
    std::optional<PlistValue> root = engine::loadPropertyList(dir.file("MultiLanguage.plist"));
    ASSERT_TRUE(root);
    const PlistValue* texts = root->find("Drawing saved successfully. Check it here Gallery icon");
    // A null from asArray means another kind of value, so this guards the size check that follows.
    ASSERT_TRUE(texts && texts->asArray());
    ASSERT_EQ(texts->asArray()->size(), 3u);
    EXPECT_EQ(*texts->at(0)->asString(), "绘图已保存");
    // The entity &amp; in the file must come out as a plain ampersand.
    EXPECT_EQ(*texts->at(1)->asString(), "Dessin enregistré & prêt");
    EXPECT_EQ(*texts->at(2)->asString(), "تم الحفظ");
    // An index past the end gives null, as does an unknown key.
    EXPECT_EQ(texts->at(3), nullptr);
    EXPECT_EQ(root->find("missing key"), nullptr);
}

TEST(PropertyList, ReadsEveryKindOfValue) {
    TempDir dir;
    dir.write("title.plist", plist(R"(<dict>
  <key>maxParticles</key><integer>120</integer>
  <key>angleVariance</key><integer>-45</integer>
  <key>duration</key><real>-1</real>
  <key>speed</key><real> 1.5e2 </real>
  <key>blendAdditive</key><true/>
  <key>rotationIsDir</key><false/>
  <key>textureFileName</key><string>fire.png</string>
  <key>empty</key><string></string>
  <key>nested</key><dict><key>list</key><array><integer>1</integer><array/></array></dict>
</dict>
)"));
    std::optional<PlistValue> root = engine::loadPropertyList(dir.file("title.plist"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->find("maxParticles")->asInteger(), 120);
    // An integer can also be read as a number.
    EXPECT_EQ(root->find("angleVariance")->asNumber(), -45.0);
    EXPECT_EQ(root->find("duration")->asNumber(), -1.0);
    // The reverse does not hold: a real gives no integer, even when its value is whole, as with
    // -1.
    EXPECT_EQ(root->find("duration")->asInteger(), std::nullopt);
    // The spaces around 1.5e2 are ignored and the exponent is applied.
    EXPECT_EQ(root->find("speed")->asNumber(), 150.0);
    EXPECT_EQ(root->find("blendAdditive")->asBool(), true);
    EXPECT_EQ(root->find("rotationIsDir")->asBool(), false);
    EXPECT_EQ(*root->find("textureFileName")->asString(), "fire.png");
    // An empty element is a string of length zero, not a missing value.
    EXPECT_EQ(*root->find("empty")->asString(), "");
    const PlistValue* list = root->find("nested")->find("list");
    ASSERT_TRUE(list);
    // Compares the nested list by value; int64_t selects the integer kind, and the inner empty
    // array must be kept.
    EXPECT_EQ(*list, PlistValue(PlistValue::Array{PlistValue(int64_t{1}), PlistValue(PlistValue::Array{})}));
    // Reading a value as the wrong kind gives nothing.
    EXPECT_EQ(root->find("textureFileName")->asNumber(), std::nullopt);
}

TEST(PropertyList, DamagedFilesAreLoggedAndGiveNothing) {
    // The first two rows are not well-formed XML, so only the message prefix is compared. The rest
    // are well-formed but break the rules for property lists, such as keys and values taking turns
    // in a dict, or 1,5 with a comma as a real.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not XML", "this is not xml", "plist: "},
        {"unclosed", plist("<dict><key>a</key><string>b</string>"), "plist: "},
        {"other root", std::string(kHeader) + "<html/>", "is not a <plist>"},
        {"no value", plist(""), "holds no value"},
        {"key without value", plist("<dict><key>a</key></dict>"), "<key> at line 4 has no value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "<string> at line 4 stands where a <key> is expected"},
        {"bad integer", plist("<array><integer>12abc</integer></array>"), "<integer> at line 4 is not an integer"},
        {"bad real", plist("<array><real>1,5</real></array>"), "<real> at line 4 is not a number"},
        {"unknown element", plist("<set/>"), "<set> at line 4 is not a property list value"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.write("bad.plist", c.text);
        // A fresh capture for each case keeps earlier messages out of the count.
        LogCapture log;
        EXPECT_EQ(engine::loadPropertyList(dir.file("bad.plist")), std::nullopt) << c.what;
        // If the count is wrong, the first captured line is printed, or nothing when there is
        // none.
        EXPECT_EQ(log.count(c.logged), 1u) << c.what << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
    LogCapture log;
    EXPECT_EQ(engine::loadPropertyList(dir.file("missing.plist")), std::nullopt);
    // A missing file gets a message of its own, apart from those about its content.
    EXPECT_EQ(log.count("missing.plist: no such file"), 1u);
}

}  // namespace
