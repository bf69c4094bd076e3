/*
 * Feeds script text to parseScript and checks the commands or the error that come back, without
 * running a game. Good lines are compared field by field, bad ones by line number and exact
 * message. A script is accepted or refused as a whole: after an error the command list is empty,
 * even when earlier lines were fine.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/headless/script.h"

using headless::Command;
using headless::parseScript;
using headless::Script;
using Kind = Command::Kind;

namespace {

Script parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

// Parses a line that must give exactly one command. Its checks do not stop the test, so on failure
// it returns a default Command instead of indexing an empty list, and the caller's comparisons
// then fail as well.
Command only(const std::string& line) {
    Script script = parse(line);
    EXPECT_FALSE(script.error) << line << ": " << (script.error ? script.error->message : "");
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? Command{} : script.commands[0];
}

}  // namespace

// Every field but the seconds is compared for each command, so a value that lands in the wrong
// field is caught, as is one a command should leave at zero. The seconds have their own test,
// which is why the wait rows look empty here.
TEST(ScriptParser, ReadsEveryCommand) {
    struct Case {
        std::string line;
        Kind kind;
        long count;
        int id;
        float x, y, x2, y2;
        int width, height;
        std::string text;
    };
    // Numbers may be negative or in exponent form: "1e2" is read as 100. The rest of a banner or
    // shot line is kept as text, trimmed at its ends but not split at inner spaces, so "out/my
    // shot.png" stays one path and "-0.125" is not turned into a number.
    const std::vector<Case> cases = {
        {"wait 2.5", Kind::Wait, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"wait 0", Kind::Wait, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"wait 0.01", Kind::Wait, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"frames 7", Kind::Frames, 7, 0, 0, 0, 0, 0, 0, 0, ""},
        {"down 0 10 20.5", Kind::Down, 0, 0, 10, 20.5f, 0, 0, 0, 0, ""},
        {"move 3 -4 1e2", Kind::Move, 0, 3, -4, 100, 0, 0, 0, 0, ""},
        {"up 1 5 6", Kind::Up, 0, 1, 5, 6, 0, 0, 0, 0, ""},
        {"cancel 2 7 8", Kind::Cancel, 0, 2, 7, 8, 0, 0, 0, 0, ""},
        {"drag 1 100 200 300 400 0.5", Kind::Drag, 0, 1, 100, 200, 300, 400, 0, 0, ""},
        {"back", Kind::Back, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"pause", Kind::Pause, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"resume", Kind::Resume, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"surface 1280 720", Kind::Surface, 0, 0, 0, 0, 0, 0, 1280, 720, ""},
        {"banner -0.125", Kind::Banner, 0, 0, 0, 0, 0, 0, 0, 0, "-0.125"},
        {"banner  two words ", Kind::Banner, 0, 0, 0, 0, 0, 0, 0, 0, "two words"},
        {"adavailable", Kind::AdAvailable, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"adshown", Kind::AdShown, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"shot out/my shot.png", Kind::Shot, 0, 0, 0, 0, 0, 0, 0, 0, "out/my shot.png"},
        {"dump", Kind::Dump, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"  \tdown 4 1 2  ", Kind::Down, 0, 4, 1, 2, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Command command = only(c.line);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.count, c.count);
        EXPECT_EQ(command.id, c.id);
        EXPECT_FLOAT_EQ(command.x, c.x);
        EXPECT_FLOAT_EQ(command.y, c.y);
        EXPECT_FLOAT_EQ(command.x2, c.x2);
        EXPECT_FLOAT_EQ(command.y2, c.y2);
        EXPECT_EQ(command.width, c.width);
        EXPECT_EQ(command.height, c.height);
        EXPECT_EQ(command.text, c.text);
    }
}

// Seconds are kept as given and not rounded to frames: 0.01 s is shorter than a frame at 60 a
// second and must still come through as 0.01.
TEST(ScriptParser, WaitAndDragKeepTheirSecondsOfGameTime) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"wait 2.5", 2.5}, {"wait 0", 0}, {"wait 0.01", 0.01}, {"drag 1 100 200 300 400 0.5", 0.5}};
    for (const auto& [line, seconds] : cases) {
        SCOPED_TRACE(line);
        EXPECT_DOUBLE_EQ(only(line).seconds, seconds);
    }
}

TEST(ScriptParser, SkipsBlankLinesAndCommentsAndKeepsLineNumbers) {
    Script script = parse("# a replay\n\nwait 1\n   # indented comment\nback\r\n");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 5);
    EXPECT_EQ(script.commands[1].kind, Kind::Back);
}

TEST(ScriptParser, ABadLineIsReportedWithItsNumberAndNothingRuns) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Command names are case sensitive. "nan" is refused although the C library's number parsing
    // accepts it. A surface side of 0 fails as not being a whole number above 0, a side of 1 fails
    // the pixel range, and when both sides are wrong W is reported. The count in brackets reads "1
    // value" but "0 values".
    const std::vector<Case> cases = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "expected \"wait SECONDS\" (1 value), got 0"},
        {"wait soon", "wait: SECONDS must be a number, not \"soon\""},
        {"wait -1", "wait: SECONDS must be from 0, not \"-1\""},
        {"wait nan", "wait: SECONDS must be a number, not \"nan\""},
        {"frames 2.5", "frames: N must be a whole number from 0, not \"2.5\""},
        {"frames -1", "frames: N must be a whole number from 0, not \"-1\""},
        {"down 0 10", "expected \"down ID X Y\" (3 values), got 2"},
        {"down -1 10 10", "down: ID must be a whole number from 0, not \"-1\""},
        {"up 0 10 ten", "up: Y must be a number, not \"ten\""},
        {"move 1 2 3 4", "expected \"move ID X Y\" (3 values), got 4"},
        {"drag 0 1 2 3 4", "expected \"drag ID X1 Y1 X2 Y2 SECONDS\" (6 values), got 5"},
        {"drag 0 1 2 3 x 1", "drag: Y2 must be a number, not \"x\""},
        {"surface 0 600", "surface: W must be a whole number above 0, not \"0\""},
        {"surface 1 1", "surface: W must be from 16 to 32767 pixels, not \"1\""},
        {"surface 640 40000", "surface: H must be from 16 to 32767 pixels, not \"40000\""},
        {"surface 800", "expected \"surface W H\" (2 values), got 1"},
        {"back now", "expected \"back\" (0 values), got 1"},
        {"banner", "expected \"banner TEXT\""},
        {"shot   ", "expected \"shot PATH\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line is third, after a command and a comment. The list must come back empty
        // although "wait 1" was valid, so that half a script is never run.
        Script script = parse("wait 1\n# fine so far\n" + c.line + "\nback\n");
        ASSERT_TRUE(script.error);
        EXPECT_EQ(script.error->line, 3);
        EXPECT_EQ(script.error->message, c.message);
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(ScriptParser, EveryKindOfSpaceIsBlankAndALongLineIsRefused) {
    // Form feed and vertical tab are spaces to the word split as much as to the trim.
    for (const char* blank : {"\f", "\v", " \f\v\t\r", "\fback\v"}) {
        // PrintToString escapes the control characters, which would be invisible in a failure
        // message.
        SCOPED_TRACE(::testing::PrintToString(std::string(blank)));
        Script script = parse(std::string("wait 1\n") + blank + "\n");
        EXPECT_FALSE(script.error);
    }

    // Exactly at the limit, so it is accepted; the loop below adds one more character to it and
    // expects a refusal. Comments are held to the limit too, since the line is all "#".
    const std::string longest(headless::kMaxLineLength, '#');
    EXPECT_FALSE(parse("wait 1\n" + longest + "\nback\n").error);
    // The second text has a megabyte of NUL bytes and no newline, so the limit has to work before
    // an end of line is found and must count NULs like other characters.
    for (const std::string& text : {"wait 1\n" + longest + "#\nback\n", "wait 1\n" + std::string(1 << 20, '\0')}) {
        Script script = parse(text);
        ASSERT_TRUE(script.error);
        EXPECT_EQ(script.error->line, 2);
        EXPECT_EQ(script.error->message, "line longer than " + std::to_string(headless::kMaxLineLength) + " characters");
        EXPECT_TRUE(script.commands.empty());
    }
}
