#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine_test {

inline constexpr float kFrame = 1.0f / 60;

// A node that records its timer runs (by frame number) and its destruction.
class Probe : public engine::Node {
public:
    static Probe* create(bool* destroyed = nullptr) {
        auto* probe = new Probe;
        probe->destroyed_ = destroyed;
        probe->autorelease();
        return probe;
    }
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

    void tick(float) { ticks.push_back(frameNumber()); if (onTick) onTick(); }
    void once() { onceRuns.push_back(frameNumber()); if (onOnce) onOnce(); }
    void other() { otherRuns.push_back(frameNumber()); }

    // The frame being run: 1 for the first step after the test's set-up.
    static unsigned long frameNumber() { return engine::Director::instance().frameCount() + 1; }

    std::vector<unsigned long> ticks, onceRuns, otherRuns;
    std::function<void()> onTick, onOnce;

private:
    bool* destroyed_ = nullptr;
};

// Each test starts from a clean director with one running scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().end();
        engine::Director::instance().setFrameSize(1024, 768);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().end(); }

    // A probe in the running scene; the scene is its only owner after a frame.
    Probe* addProbe(bool* destroyed = nullptr) {
        Probe* probe = Probe::create(destroyed);
        scene->addChild(probe);
        return probe;
    }
    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine::Director::instance().step(dt);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace engine_test
