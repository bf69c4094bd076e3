/*
 * Runs the game from a script without a window and prints what it does. The options and the whole
 * script are read before the engine is configured, so a mistake in either stops the run before the
 * game starts. Observers are then hooked into the engine, the library load and renderer start
 * entries are called, and the commands are carried out in order. Game time moves only when a
 * command plays frames through the Director, each as long as the FrameClock says. Touches and the
 * back key wait in the Director's queue for such a frame.
 */
#include "host/headless/runner.h"

#include <cairo.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/java/java_calls.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/system/device_language.h"
#include "engine/system/message_box.h"
#include "host/common/host_options.h"
#include "host/headless/frame_clock.h"
#include "host/headless/script.h"

namespace headless {

namespace {

constexpr const char* kProgram = "chalkstudio-headless";
constexpr double kHttpGraceSeconds = 5.0;

std::string usage() {
    return std::string("usage: ") + kProgram + " " + host::kCommonUsage + "\n" +
           "         [--frame-step S|MIN:MAX] [--script FILE|-] [--check-damage]\n" + "       " + kProgram + " --help | --version\n";
}

constexpr const char* kHelp =
    "The game with no window, on a clock of its own, driven by a script: for tests\n"
    "and CI. What the game does is printed one line each (\"log: ...\", \"audio: ...\",\n"
    "\"java: ...\", \"http: ...\", \"messagebox: ...\", and what dump prints); problems\n"
    "go to standard error. Exit status: 0 when the script ran through, 1 when a shot\n"
    "could not be written, 2 for a bad option or script line (nothing runs then).\n"
    "\n";

constexpr const char* kOwnOptionsHelp =
    "  --size WxH    the surface's size in pixels (default: 1024x768)\n"
    "  --seed N      the game's random choices (default: 1, so that a run replays)\n"
    "  --frame-step S|MIN:MAX\n"
    "                seconds of game time a frame lasts, or the range each frame's\n"
    "                length is drawn from, each from 0.001 to 1 (default: 1/60)\n"
    "  --check-damage\n"
    "                draw every frame that is drawn only where it changed whole as\n"
    "                well, and log each pixel where the two differ\n"
    "  --script FILE the script to run; - for standard input (the default)\n"
    "  --help        print this and exit\n"
    "  --version     print the version and exit\n";

// Lines may come from the HTTP worker and the host's threads as well.
class LinePrinter {
public:
    explicit LinePrinter(std::ostream& out) : out_(out) {}
    void print(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        out_ << line << '\n';
        out_.flush();
    }
    // Writes several lines under one lock, so that a line from another thread cannot land in the
    // middle of a dump.
    void printBlock(const std::string& lines) {
        std::lock_guard<std::mutex> lock(mutex_);
        out_ << lines;
        out_.flush();
    }

private:
    std::mutex mutex_;
    std::ostream& out_;
};

// Routes what the game does to the printer for the length of a run.
class Observers {
public:
    // The handlers keep a reference to the printer, so the printer must outlive this object.
    explicit Observers(LinePrinter& printer) {
        engine::setLogSink([&printer](const std::string& line) { printer.print("log: " + line); });
        engine::setMessageBoxHandler([&printer](const std::string& text, const std::string& title) {
            printer.print("messagebox: " + title + ": " + text);
        });
        engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>(
            [&printer](const std::string& line) { printer.print(line); }, false));
        engine::JavaCalls::setCallObserver([&printer](const engine::JavaCall& call) {
            std::string line = "java: " + call.classPath + "." + call.methodName + " " + call.signature;
            if (call.argument) line += " " + *call.argument;
            printer.print(line);
        });
        engine::HttpClient::instance().setSendObserver([&printer](const std::string& url) { printer.print("http: " + url); });
    }
    // Takes the hooks out in the reverse order of the constructor. None may stay behind, as they
    // refer to a printer that goes away when the run ends.
    ~Observers() {
        engine::HttpClient::instance().setSendObserver(nullptr);
        engine::JavaCalls::setCallObserver(nullptr);
        engine::AudioEngine::install(nullptr);
        engine::setMessageBoxHandler(nullptr);
        engine::setLogSink(nullptr);
    }
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;
};

// Carries out script commands one at a time. It holds references to the game entries, the printer
// and the error stream, so all three must outlive it.
class ScriptRunner {
public:
    ScriptRunner(const GameEntries& game, FrameStep step, LinePrinter& printer, std::ostream& err)
        : game_(game), clock_(step), printer_(printer), err_(err) {}

    void run(const Command& command);
    // Input still queued is delivered, then requests in flight are given time to finish.
    void finish();
    bool shotFailed() const { return shotFailed_; }

private:
    void frames(long count);
    void frame();
    // Frames while the next one ends nearer to `seconds` of game time than the last did.
    bool nextFrameFits(double played, double seconds);
    void wait(double seconds);
    void queueTouch(const Command& command);
    void drag(const Command& command);
    void shot(const Command& command);
    void dump();

    const GameEntries& game_;
    FrameClock clock_;
    LinePrinter& printer_;
    std::ostream& err_;
    // Set when a touch or the back key is queued and cleared by the next frame; finish() reads it
    // to see whether input is still waiting.
    bool inputQueued_ = false;
    // Stays set after the first failed shot, since later shots that succeed do not make up for it.
    bool shotFailed_ = false;
};

void ScriptRunner::frame() {
    // take() uses up the step that upcoming() may already have shown to wait() or drag(), so both
    // reckon with the length that is really played.
    engine::Director::instance().step(static_cast<float>(clock_.take()));
    inputQueued_ = false;
}

void ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i) frame();
}

// Adding half the next step rounds to the nearer frame. With steps of 1/60, a wait of 0.04 plays
// two frames: after them 0.0333 + 0.0083 is past 0.04, and stopping at 0.0333 is nearer than going
// on to 0.05.
bool ScriptRunner::nextFrameFits(double played, double seconds) {
    // A hair of slack: a whole number of fixed steps adds up to a little less.
    return played + clock_.upcoming() / 2 <= seconds + 1e-9;
}

void ScriptRunner::wait(double seconds) {
    for (double played = 0; nextFrameFits(played, seconds);) {
        // The step is added before frame() takes it; afterwards upcoming() would already tell the
        // length of the frame after. A wait of 0 plays no frame, as even half the shortest step is
        // more than the slack.
        played += clock_.upcoming();
        frame();
    }
}

void ScriptRunner::queueTouch(const Command& command) {
    engine::Director& director = engine::Director::instance();
    std::vector<int> ids{command.id};
    std::vector<engine::Vec2> at{{command.x, command.y}};
    switch (command.kind) {
        case Command::Kind::Down: director.queueTouchesBegan(ids, at); break;
        case Command::Kind::Move: director.queueTouchesMoved(ids, at); break;
        case Command::Kind::Up: director.queueTouchesEnded(ids, at); break;
        // run() sends only the four touch kinds here, so this is Cancel.
        default: director.queueTouchesCancelled(ids, at); break;
    }
    inputQueued_ = true;
}

void ScriptRunner::drag(const Command& command) {
    // Down, one move per frame along the line, each to where the finger is
    // at the end of that frame, up: each in a frame of its own.
    engine::Director& director = engine::Director::instance();
    // Queued straight with the Director without setting inputQueued_, because the frame that
    // delivers it follows at once.
    director.queueTouchesBegan({command.id}, {{command.x, command.y}});
    frame();
    double played = 0;
    // The body runs at least once, so even a drag of 0 seconds makes one move to its end. With
    // steps of 1/60, a drag of 0.05 seconds makes three moves, at a third, two thirds and all of
    // the way, and takes five frames with down and up.
    for (bool last = false; !last;) {
        const double step = clock_.upcoming();
        played += step;
        // Once less than half a frame is left, this move is the last and
        // reaches the end, however the frames fell.
        last = played + step / 2 > command.seconds + 1e-9;
        // The last move uses exactly 1, which lands on the end point without rounding and keeps a
        // drag of 0 seconds from dividing by zero.
        float t = last ? 1.0f : static_cast<float>(played / command.seconds);
        engine::Vec2 at{command.x + (command.x2 - command.x) * t, command.y + (command.y2 - command.y) * t};
        director.queueTouchesMoved({command.id}, {at});
        frame();
    }
    director.queueTouchesEnded({command.id}, {{command.x2, command.y2}});
    frame();
}

// A failed shot is reported with its script line but does not stop the script; the failure shows
// in the exit status at the end.
void ScriptRunner::shot(const Command& command) {
    cairo_surface_t* frame = engine::Director::instance().frameSurface();
    const char* problem = nullptr;
    if (!frame)
        problem = "no frame has been drawn yet";
    else if (cairo_surface_write_to_png(frame, command.text.c_str()) != CAIRO_STATUS_SUCCESS)
        problem = "cannot be written";
    if (!problem) return;
    err_ << kProgram << ": script line " << command.line << ": shot " << command.text << ": " << problem << '\n';
    shotFailed_ = true;
}

void ScriptRunner::dump() {
    // The screen is the running scene's first child (the scene holds the screen's layer).
    std::string name = "none";
    if (engine::Scene* scene = engine::Director::instance().runningScene())
        name = scene->children().empty() ? scene->className() : scene->children().front()->className();
    // Gathered first and printed as one block, so the scene's name and the game's state stay
    // together.
    std::ostringstream lines;
    lines << "scene: " << name << '\n';
    game_.dumpState(lines);
    printer_.printBlock(lines.str());
}

// Touches and back are only queued, while pause, resume, surface, banner and the advertisement
// commands call the game at once. A pause right after a down therefore reaches the game before the
// touch does, unless a frame is played between them.
void ScriptRunner::run(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Wait: wait(command.seconds); break;
        case Kind::Frames: frames(command.count); break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel: queueTouch(command); break;
        case Kind::Drag: drag(command); break;
        case Kind::Back:
            engine::Director::instance().queueBackKey();
            inputQueued_ = true;
            break;
        case Kind::Pause: game_.pause(); break;
        case Kind::Resume: game_.resume(); break;
        case Kind::Surface: game_.rendererStart(command.width, command.height); break;
        case Kind::Banner: game_.bannerSpaceRequest(command.text.c_str()); break;
        case Kind::AdAvailable: game_.adAvailable(); break;
        case Kind::AdShown: game_.adShown(); break;
        case Kind::Shot: shot(command); break;
        case Kind::Dump: dump(); break;
    }
}

void ScriptRunner::finish() {
    // A script may end with a touch or back and no frame after it; one more frame delivers that
    // input.
    if (inputQueued_) frames(1);
    engine::HttpClient::instance().waitForIdle(kHttpGraceSeconds);
}

// Reads and checks the script from a file or standard input. On failure the problem has already
// been written to err and the caller only has to stop.
std::optional<Script> readScript(const std::string& source, std::ostream& err) {
    Script script;
    if (source == "-") {
        script = parseScript(std::cin);
    } else {
        // A directory opens as a stream that reads nothing: that would run an empty script.
        std::error_code ignored;
        const bool directory = std::filesystem::is_directory(source, ignored);
        std::ifstream file;
        // Cleared so that an old error is not blamed on this open. If the stream fails without
        // setting errno, EIO stands in for the reason.
        errno = 0;
        if (!directory) file.open(source);
        if (!file.is_open()) {
            const int why = directory ? EISDIR : (errno ? errno : EIO);
            err << kProgram << ": cannot read the script " << source << ": " << std::strerror(why) << '\n';
            return std::nullopt;
        }
        script = parseScript(file);
        // A read error ends the lines just as the end of the file does. Without this check the
        // part read so far would run as if it were the whole script.
        if (file.bad()) {
            err << kProgram << ": cannot read the script " << source << '\n';
            return std::nullopt;
        }
    }
    // This covers both sources, as a bad line in standard input is reported the same way as one in
    // a file.
    if (script.error) {
        err << kProgram << ": script line " << script.error->line << ": " << script.error->message << '\n';
        return std::nullopt;
    }
    return script;
}

}  // namespace

// The order here matters: help and version come first and so answer even beside a bad option, and
// everything that can be refused with status 2 is settled before configureEngine.
int runHeadless(const std::vector<std::string>& args, const GameEntries& game, std::ostream& out, std::ostream& err) {
    std::string problem;
    // A copy, because the switches and the options known only here are taken out of it before
    // host::parseOptions reads the rest.
    std::vector<std::string> common = args;
    const std::set<std::string> switches = host::takeSwitches(common, {"--help", "--version"});
    if (switches.count("--help")) {
        out << usage() << '\n' << kHelp << host::kCommonOptionsHelp << kOwnOptionsHelp << '\n' << scriptHelp();
        return 0;
    }
    if (switches.count("--version")) {
        out << kProgram << " " << CHALK_VERSION << '\n';
        return 0;
    }
    // Every frame drawn in part is compared with a full redraw of it.
    const bool checkDamage = std::erase(common, std::string("--check-damage")) > 0;
    std::optional<FrameStep> step = takeFrameStep(common, problem);
    std::optional<host::Options> options;
    // Left empty when the frame step was bad, so the one check below covers both, with problem set
    // by whichever failed.
    if (step) options = host::parseOptions(common, true, problem);
    if (!options) {
        err << kProgram << ": " << problem << '\n' << usage();
        return 2;
    }
    std::optional<Script> script = readScript(options->script, err);
    if (!script) return 2;

    // Replays must be repeatable, so an unseeded run has a fixed seed too.
    host::configureEngine(*options, 1);
    engine::Director::instance().setCheckingDamage(checkDamage);
    LinePrinter printer(out);
    // Declared after the printer so that it is destroyed before it. It must also be in place
    // before the library loads, or what the game does while starting would not be printed.
    Observers observers(printer);
    ScriptRunner runner(game, *step, printer, err);

    // There is no Java VM in this host, so the entry gets null.
    game.libraryLoad(nullptr);
    game.rendererStart(options->width, options->height);
    for (const Command& command : script->commands) runner.run(command);
    runner.finish();
    if (checkDamage) out << "damage: " << engine::Director::instance().framesDrawnInPart() << " frames drawn in part\n";
    engine::Director::instance().setCheckingDamage(false);
    // Comes while the observers are still installed, so that what the game does while ending is
    // printed too.
    engine::Director::instance().end();
    return runner.shotFailed() ? 1 : 0;
}

}  // namespace headless
