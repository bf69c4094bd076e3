/*
 * Implements a small game on the real engine for the headless host to drive. entries() builds the
 * callbacks the host calls; each but dumpState first notes its call in the shared Record and then,
 * where the test needs it, makes the engine log, play, send or show something. The first renderer
 * start puts up a StubScreen, which adds the touches and back keys it receives to the same Record.
 * All of these hold the Record by reference, including the HTTP completion, which runs later than
 * the call that sent the request.
 */
#include "stub_game.h"

#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/java/java_calls.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/system/message_box.h"

namespace stub_game {

namespace {

// %g writes at most six significant digits and drops trailing zeros: 512.0 becomes "512" and
// 33.33333 becomes "33.3333". The tests compare these strings exactly, so another format would
// break them.
std::string point(engine::Vec2 at) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(at.x), static_cast<double>(at.y));
    return text;
}

class StubScreen : public engine::Layer {
public:
    // Touches and the back key are switched on here, before the screen is put into a scene. The
    // screen is autoreleased, so the caller must not release it.
    static StubScreen* create(Record& record) {
        auto* screen = new StubScreen(record);
        screen->init();
        screen->setTouchEnabled(true);
        screen->setBackKeyEnabled(true);
        screen->autorelease();
        return screen;
    }
    void touchesBegan(const std::vector<engine::Touch*>& t) override { note("began", t); }
    void touchesMoved(const std::vector<engine::Touch*>& t) override { note("moved", t); }
    void touchesEnded(const std::vector<engine::Touch*>& t) override { note("ended", t); }
    void touchesCancelled(const std::vector<engine::Touch*>& t) override { note("cancelled", t); }
    void backKeyPressed() override { ++record_.backKeys; }
    std::string className() const override { return "StubScreen"; }

private:
    explicit StubScreen(Record& record) : record_(record) {}
    // Adds one entry for each touch, not for each event: two fingers moving in the same frame give
    // two "moved" entries.
    void note(const char* phase, const std::vector<engine::Touch*>& touches) {
        for (engine::Touch* touch : touches)
            record_.touches.push_back(std::string(phase) + " " + std::to_string(touch->id()) + " " +
                                      point(touch->location()));
    }
    Record& record_;
};

void sendRequest(Record& record) {
    auto* request = new engine::HttpRequest();
    request->setUrl(unreachableUrl());
    // The response is not looked at, so "done" means the request ended, not that it succeeded. The
    // record is captured by reference and must still exist when this runs.
    request->setCompletion(nullptr, [&record](engine::HttpClient*, engine::HttpResponse*) {
        record.completions.push_back("done");
        engine::log("request finished");
    });
    engine::HttpClient::instance().send(request);
    // Gives up the reference that came with new; the request must not be used here after this.
    request->release();
}

}  // namespace

std::string unreachableUrl() { return "http://127.0.0.1:9/stub"; }

// The callbacks outlive this function inside the returned object, so they hold the caller's record
// and no locals.
headless::GameEntries entries(Record& record) {
    headless::GameEntries game;
    game.libraryLoad = [&record](JavaVM* vm) {
        record.calls.push_back(vm ? "load with a VM" : "load");
        return 65540;
    };
    game.rendererStart = [&record](int width, int height) {
        record.calls.push_back("start " + std::to_string(width) + "x" + std::to_string(height));
        engine::Director& director = engine::Director::instance();
        // The call is noted before this check, so a surface change shows up as a second "start",
        // but only a start without a running scene sets the frame size and builds the screen.
        if (director.runningScene()) return;
        director.setFrameSize(width, height);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(StubScreen::create(record));
        director.runWithScene(scene);
    };
    game.bannerSpaceRequest = [&record](const char* text) { record.calls.push_back(std::string("banner ") + text); };
    game.adAvailable = [&record] {
        record.calls.push_back("adavailable");
        engine::log("ad is %s", "available");
        // The text comes first and the title second; the host prints them the other way round, as
        // "Ads: an ad".
        engine::showMessageBox("an ad", "Ads");
        engine::JavaCalls::callStatic("com/example/Host", "say", "(Ljava/lang/String;)V", std::string("hello there"));
        engine::AudioEngine::shared().playEffect("stub effect.mp3");
    };
    game.adShown = [&record] {
        record.calls.push_back("adshown");
        sendRequest(record);
    };
    game.pause = [&record] {
        record.calls.push_back("pause");
        engine::Director::instance().stopAnimation();
    };
    game.resume = [&record] {
        record.calls.push_back("resume");
        engine::Director::instance().startAnimation();
    };
    // Each dump overwrites the numbers of the one before, so after a run the record holds those of
    // the last dump. The frame count goes both into the record and into the printed state.
    game.dumpState = [&record](std::ostream& out) {
        record.framesAtDump = engine::Director::instance().frameCount();
        record.timeAtDump = engine::Director::instance().time();
        out << "state: frames=" << record.framesAtDump << '\n';
        out << "setting: stub=1\n";
    };
    return game;
}

}  // namespace stub_game
