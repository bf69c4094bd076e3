#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

// Particles described by a property-list file (key set and behaviour in
// docs/particles.md; Config has a field per key).
// Emits from the node's position in its parent's space; particles move in the
// parent's space, so moving the system leaves earlier particles behind. A
// missing or unreadable file gives an empty node (one log line).
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    void resetSystem();  // starts emitting again from nothing
    void stopSystem();   // stops emitting; live particles finish
    bool isActive() const { return active_; }
    unsigned particleCount() const { return static_cast<unsigned>(particles_.size()); }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void onEnter() override;
    void update(float dt);
    void draw() override;
    std::string className() const override { return "ParticleSystem"; }

    struct Config {
        std::string texture;
        unsigned maxParticles = 0;
        float emissionRate = 0, duration = -1;
        float life = 1, lifeVariance = 0;
        float speed = 0, speedVariance = 0;
        float angle = 90, angleVariance = 0;
        float gravityX = 0, gravityY = 0;
        float sourceVarianceX = 0, sourceVarianceY = 0;
        float startSize = 10, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;
        Color4F startColor{1, 1, 1, 1}, startColorVariance{}, endColor{1, 1, 1, 0}, endColorVariance{};
        float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
        BlendFunc blend = kBlendAdditive;
    };
    // The configuration as loaded (tests and the benchmark read it).
    const Config& config() const { return config_; }
    static ParticleSystem* createWithConfig(const Config& config);

private:
    struct Particle {
        Vec2 position, velocity;
        float life, age, size, deltaSize, rotation, deltaRotation;
        Color4F color, deltaColor;
    };
    ParticleSystem() = default;
    bool initWithConfig(const Config& config);
    void emit();
    float spread(float variance);  // uniform in [-variance, variance]

    Config config_;
    Texture* texture_ = nullptr;
    void hashOwnDrawState(DrawStateHash& hash) const override;
    bool particlesOnScreen() const;
    std::vector<Particle> particles_;
    unsigned long steps_ = 0;  // updates run, so that a hash of the picture sees them move
    float emitCounter_ = 0, elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    BlendFunc blend_ = kBlendAdditive;
    // Their own random source: sparkles must not shift the game's random picks.
    std::minstd_rand random_{12345u};
};

}  // namespace engine
