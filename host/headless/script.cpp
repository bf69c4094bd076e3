/*
 * Turns the text of a replay script into a list of commands, or into the first problem with its
 * line number. Lines are read with a limit on their length, trimmed and split into words, and the
 * command's entry in one table says how many values must follow. The values are then converted by
 * a reader that remembers only the first thing that went wrong. The help text is built from the
 * same table, so the two agree on names and arguments.
 */
#include "host/headless/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "host/common/host_options.h"

namespace headless {

namespace {

struct Syntax {
    Command::Kind kind;
    const char* arguments;  // as the error message shows them; empty for none
    const char* meaning;    // as --help tells it
};

// In the order --help lists them.
const std::vector<std::pair<std::string, Syntax>>& commandList() {
    // The words in the arguments text are counted to check a line, so "ID X Y" demands three
    // values; a change there changes what is accepted. A new command that takes values also needs
    // a case in parseLine.
    static const std::vector<std::pair<std::string, Syntax>> list = {
        {"wait", {Command::Kind::Wait, "SECONDS", "frames until SECONDS of game time have passed"}},
        {"frames", {Command::Kind::Frames, "N", "N frames"}},
        {"down", {Command::Kind::Down, "ID X Y", "finger ID touches the surface at X Y"}},
        {"move", {Command::Kind::Move, "ID X Y", "finger ID moves to X Y"}},
        {"up", {Command::Kind::Up, "ID X Y", "finger ID lifts at X Y"}},
        {"cancel", {Command::Kind::Cancel, "ID X Y", "finger ID's touch is cancelled at X Y"}},
        {"drag", {Command::Kind::Drag, "ID X1 Y1 X2 Y2 SECONDS", "down, a move each frame for SECONDS, up"}},
        {"back", {Command::Kind::Back, "", "the phone's back key"}},
        {"pause", {Command::Kind::Pause, "", "the app goes to the background"}},
        {"resume", {Command::Kind::Resume, "", "the app comes back"}},
        {"surface", {Command::Kind::Surface, "W H", "the surface becomes W x H pixels"}},
        {"banner", {Command::Kind::Banner, "TEXT", "the host asks for banner space (TEXT: a number)"}},
        {"adavailable", {Command::Kind::AdAvailable, "", "the advertisement reports it is available"}},
        {"adshown", {Command::Kind::AdShown, "", "the advertisement reports it was shown"}},
        {"shot", {Command::Kind::Shot, "PATH", "the last frame drawn as a PNG at PATH"}},
        {"dump", {Command::Kind::Dump, "", "print the screen's name, state and settings"}},
    };
    return list;
}

// The same entries sorted by name for lookup; the list itself is kept because a map would lose the
// order of the help.
const std::map<std::string, Syntax>& syntaxes() {
    static const std::map<std::string, Syntax> table(commandList().begin(), commandList().end());
    return table;
}

// The same spaces as the word split below (std::isspace in the C locale).
constexpr const char* kSpaces = " \t\n\v\f\r";

std::string trimmed(const std::string& text) {
    const char* space = kSpaces;
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Reads the arguments of one line, remembering the first problem.
class Arguments {
public:
    // The words include the command's name at 0, so its values start at 1. The indexes are not
    // checked here: parseLine must compare the number of words first.
    Arguments(std::string command, std::vector<std::string> words) : command_(std::move(command)), words_(std::move(words)) {}

    double number(std::size_t at, const char* name) {
        // Once something has failed, later reads do nothing and return 0, so the caller can read
        // all the values in a row and ask for the problem once.
        if (problem_) return 0;
        const std::string& word = words_[at];
        errno = 0;
        char* end = nullptr;
        double value = std::strtod(word.c_str(), &end);
        // Refuses a word with no number at its start, one with something after it such as "3px",
        // one out of range such as "1e999", and also "inf" and "nan", which strtod accepts.
        if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
            fail(std::string(name) + " must be a number, not \"" + word + "\"");
        return value;
    }

    long whole(std::size_t at, const char* name, long lowest) {
        if (problem_) return 0;
        const std::string& word = words_[at];
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(word.c_str(), &end, 10);
        // The upper bound keeps the value within an int, which parseLine relies on when it casts a
        // touch id. "1.5" is refused because strtol stops at the point.
        if (end == word.c_str() || *end != '\0' || errno == ERANGE || value < lowest || value > 1000000000L) {
            fail(std::string(name) + " must be a whole number" + (lowest > 0 ? " above 0" : " from 0") + ", not \"" +
                 word + "\"");
            return 0;
        }
        return value;
    }

    // A frame side, within what the renderer can make.
    int side(std::size_t at, const char* name) {
        long value = whole(at, name, 1);
        if (problem_) return 0;
        // whole() has already turned away anything that is not a number above 0, so only the
        // renderer's limits are left to check.
        if (value < host::kMinFrameSide || value > host::kMaxFrameSide) {
            fail(std::string(name) + " must be from " + std::to_string(host::kMinFrameSide) + " to " +
                 std::to_string(host::kMaxFrameSide) + " pixels, not \"" + words_[at] + "\"");
            return 0;
        }
        return static_cast<int>(value);
    }

    double seconds(std::size_t at) {
        double value = number(at, "SECONDS");
        if (problem_) return 0;
        // 0 is allowed: a wait of 0 plays no frame, and a drag of 0 makes a single move to its
        // end.
        if (value < 0 || value > 1e7) {
            fail("SECONDS must be from 0, not \"" + words_[at] + "\"");
            return 0;
        }
        return value;
    }

    void fail(std::string problem) {
        // Keeps the first problem and drops later ones, with the command's name put in front.
        if (!problem_) problem_ = command_ + ": " + std::move(problem);
    }
    const std::optional<std::string>& problem() const { return problem_; }

private:
    std::string command_;
    std::vector<std::string> words_;
    std::optional<std::string> problem_;
};

std::size_t argumentCount(const char* arguments) { return wordsOf(arguments).size(); }

// Parses one non-blank line; a problem comes back as text.
std::optional<std::string> parseLine(const std::string& line, Command& command) {
    // The line must hold at least one word, since the first is used without a check; parseScript
    // skips blank lines before calling.
    std::vector<std::string> words = wordsOf(line);
    const std::string& name = words[0];
    auto found = syntaxes().find(name);
    if (found == syntaxes().end()) return "unknown command \"" + name + "\"";
    const Syntax& syntax = found->second;
    command.kind = syntax.kind;
    std::string usage = syntax.arguments[0] ? name + " " + syntax.arguments : name;

    // The two commands whose argument is the rest of the line, spaces and all.
    if (syntax.kind == Command::Kind::Banner || syntax.kind == Command::Kind::Shot) {
        // Cut from the line and not joined from the words, so that spaces inside survive: "shot my
        // run.png" keeps both spaces in the path.
        command.text = trimmed(trimmed(line).substr(name.size()));
        if (command.text.empty()) return "expected \"" + usage + "\"";
        return std::nullopt;
    }
    std::size_t wanted = argumentCount(syntax.arguments);
    // The name is one of the words, hence the minus 1: "down 1 5" has three words and is reported
    // as 2 values where 3 are wanted.
    if (words.size() - 1 != wanted)
        return "expected \"" + usage + "\" (" + std::to_string(wanted) + " value" + (wanted == 1 ? "" : "s") +
               "), got " + std::to_string(words.size() - 1);

    Arguments args(name, words);
    switch (syntax.kind) {
        case Command::Kind::Wait: command.seconds = args.seconds(1); break;
        case Command::Kind::Frames: command.count = args.whole(1, "N", 0); break;
        case Command::Kind::Down:
        case Command::Kind::Move:
        case Command::Kind::Up:
        case Command::Kind::Cancel:
            command.id = static_cast<int>(args.whole(1, "ID", 0));
            command.x = static_cast<float>(args.number(2, "X"));
            command.y = static_cast<float>(args.number(3, "Y"));
            break;
        case Command::Kind::Drag:
            command.id = static_cast<int>(args.whole(1, "ID", 0));
            command.x = static_cast<float>(args.number(2, "X1"));
            command.y = static_cast<float>(args.number(3, "Y1"));
            command.x2 = static_cast<float>(args.number(4, "X2"));
            command.y2 = static_cast<float>(args.number(5, "Y2"));
            command.seconds = args.seconds(6);
            break;
        case Command::Kind::Surface:
            command.width = args.side(1, "W");
            command.height = args.side(2, "H");
            break;
        // The kinds left here take no values, and the count above has already made sure that none
        // were given.
        default: break;
    }
    // After a problem the command may be half filled, with zeros for what was not read; the caller
    // must not use it.
    return args.problem();
}

// One line without its newline; false at the end of the input or when the
// line is longer than kMaxLineLength (then `tooLong` is set).
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    std::istream::int_type c = in.get();
    // Only an end before any character means there is no more line. A last line without a newline
    // is still returned, and an empty line comes back as true with nothing in it.
    if (c == std::istream::traits_type::eof()) return false;
    for (; c != std::istream::traits_type::eof() && c != '\n'; c = in.get()) {
        // Checked before the character is added, so a line of exactly 4096 characters passes and
        // one more is refused. A carriage return before the newline counts too; parseScript trims
        // it off later.
        if (line.size() == kMaxLineLength) {
            tooLong = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace

// Past the longest command with its arguments; every line ends within 80 columns.
constexpr std::size_t kMeaningColumn = 31;

std::string scriptHelp() {
    std::string help =
        "Script: one command a line; blank lines and lines starting with # are skipped.\n"
        "X and Y are pixels of the surface from its top left; touches and back reach the\n"
        "game with the next frame.\n";
    for (const auto& [name, syntax] : commandList()) {
        std::string usage = "  " + (syntax.arguments[0] ? name + " " + syntax.arguments : name);
        // Pads to the meaning column but leaves at least two spaces. The usage of drag, the
        // longest, has 29 characters with its indent, so those two spaces bring it exactly to
        // column 31.
        usage.resize(std::max<std::size_t>(usage.size() + 2, kMeaningColumn), ' ');
        help += usage + syntax.meaning + "\n";
    }
    return help;
}

Script parseScript(std::istream& in) {
    Script script;
    int number = 0;
    bool tooLong = false;
    for (std::string line; readLine(in, line, tooLong);) {
        // Blank lines and comments are counted as well, so that the numbers in messages match the
        // lines of the script.
        ++number;
        std::string content = trimmed(line);
        // A # counts only at the start of a line: in "shot a.png # first" the rest of the line is
        // all part of the path.
        if (content.empty() || content[0] == '#') continue;
        Command command;
        command.line = number;
        if (std::optional<std::string> problem = parseLine(content, command)) {
            script.error = ScriptError{number, *problem};
            // Emptied so that a script with an error never carries the commands read before it.
            script.commands.clear();
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    if (tooLong) {
        script.error = ScriptError{number + 1, "line longer than " + std::to_string(kMaxLineLength) + " characters"};
        script.commands.clear();
    }
    return script;
}

}  // namespace headless
