/*
 * Checks the text format for stored settings by writing a sample, damaging the text and parsing it
 * again. The parser returns the values it could keep together with a description of the first
 * trouble, empty when there was none. Keeping fewer values after damage is fine, but a changed or
 * new one is a failure.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/settings/settings_format.h"

namespace {

engine::SettingsValues sample() {
    engine::SettingsValues values;
    values.bools["isGameLaunchFirstTime"] = true;
    values.bools["IsLocalAppLanguage"] = false;
    // A raw line break would split this entry in two and a raw %20 could be read back as a space,
    // so the key only survives if both are escaped.
    values.bools["key with spaces %20 and\nnewline"] = true;
    // The empty string is a valid key too.
    values.bools[""] = true;
    values.ints["Photo_main"] = 40;
    values.ints["Photo_check"] = -3;
    values.ints["lowest"] = INT_MIN;
    values.ints["highest"] = INT_MAX;
    return values;
}

// Damage may lose values but must never invent or change one.
void expectNothingInvented(const engine::SettingsValues& values, const std::string& where) {
    const engine::SettingsValues original = sample();
    // Walks the parsed values, not the sample, so lost entries pass and only foreign or altered
    // ones fail.
    for (const auto& [key, value] : values.bools) {
        ASSERT_EQ(original.bools.count(key), 1u) << where;
        EXPECT_EQ(original.bools.at(key), value) << where;
    }
    for (const auto& [key, value] : values.ints) {
        ASSERT_EQ(original.ints.count(key), 1u) << where;
        EXPECT_EQ(original.ints.at(key), value) << where;
    }
}

TEST(SettingsFormat, RoundTripsEveryKeyAndValue) {
    engine::ParsedSettings parsed = engine::parseSettings(engine::formatSettings(sample()));
    EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.values, sample());
}

TEST(SettingsFormat, ATruncatedFileKeepsOnlyWholeLinesAndSaysSo) {
    const std::string text = engine::formatSettings(sample());
    // Tries each proper prefix, from the empty text to the one that lacks just the last character.
    for (size_t length = 0; length < text.size(); ++length) {
        engine::ParsedSettings parsed = engine::parseSettings(text.substr(0, length));
        EXPECT_NE(parsed.problem, "") << "cut at " << length;
        expectNothingInvented(parsed.values, "cut at " + std::to_string(length));
    }
}

TEST(SettingsFormat, AnyFlippedBitIsCaughtOrHarmless) {
    const std::string text = engine::formatSettings(sample());
    for (size_t at = 0; at < text.size(); ++at) {
        // Flips one bit at a time, so each byte is tested in eight damaged forms.
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = text;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            engine::ParsedSettings parsed = engine::parseSettings(damaged);
            // Upper- and lower-case hex digits of a checksum read the same.
            if (parsed.problem.empty()) {
                // A flip that goes unreported must have changed nothing, which includes losing no
                // entry.
                EXPECT_EQ(parsed.values, sample()) << "byte " << at << " bit " << bit;
            }
            expectNothingInvented(parsed.values, "byte " + std::to_string(at) + " bit " + std::to_string(bit));
        }
    }
}

TEST(SettingsFormat, RejectsWhatItDidNotWrite) {
    engine::SettingsValues one;
    one.ints["Photo_main"] = 7;
    const std::string good = engine::formatSettings(one);
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
        size_t valuesKept;
    } cases[] = {
        {"empty", "", "empty file", 0},
        {"garbage", "\x01\x02garbage", "unfinished line at line 1", 0},
        {"other format", "<?xml version=\"1.0\"?>\n", "damaged line at line 1", 0},
        {"text after the end", good + "b x 1 00000000\n", "text after the closing line at line 4", 1},
        {"end line dropped", good.substr(0, good.rfind("end")), "missing closing line after line 2", 1},
    };
    for (const Case& c : cases) {
        engine::ParsedSettings parsed = engine::parseSettings(c.text);
        EXPECT_EQ(parsed.problem, c.problem) << c.what;
        // Both maps are added up, so a stray bool would show as well.
        EXPECT_EQ(parsed.values.ints.size() + parsed.values.bools.size(), c.valuesKept) << c.what;
    }
}

}  // namespace
