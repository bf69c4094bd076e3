#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>

#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_config.h"
#include "engine/scene/draw_state.h"

namespace engine {

namespace {

// A soft white dot for descriptions that name no texture (or a missing one).
Texture* defaultDot() {
    static Texture* dot = [] {
        const int size = 32;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        cairo_pattern_t* glow = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        return Texture::createFromSurface(surface);
    }();
    return dot;
}

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    Config config;
    ParticleSystem* system = new ParticleSystem();
    system->init();
    // A description that cannot be read leaves an empty node (the loader logged it).
    if (loadParticleConfig(plistFile, config))
        system->initWithConfig(config);
    else
        system->active_ = false;
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const Config& config) {
    ParticleSystem* system = new ParticleSystem();
    system->init();
    system->initWithConfig(config);
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() { releaseIfSet(texture_); }

bool ParticleSystem::initWithConfig(const Config& config) {
    config_ = config;
    particles_.reserve(config_.maxParticles);
    blend_ = config_.blend;
    Texture* texture = config_.texture.empty() ? nullptr : TextureCache::instance().load(config_.texture);
    texture_ = texture ? texture : defaultDot();
    texture_->retain();
    active_ = true;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Cleanup cancels timers; a system added again starts over its clock here.
    if (texture_) schedule(&ParticleSystem::update);
}

void ParticleSystem::resetSystem() {
    if (!texture_) return;  // an empty node stays empty
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

float ParticleSystem::spread(float variance) {
    if (variance == 0) return 0;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return variance * unit(random_);
}

void ParticleSystem::emit() {
    const Config& c = config_;
    Particle p{};
    p.life = std::max(0.0001f, c.life + spread(c.lifeVariance));
    p.age = 0;
    p.position = position_ + Vec2{spread(c.sourceVarianceX), spread(c.sourceVarianceY)};
    float radians = (c.angle + spread(c.angleVariance)) * std::numbers::pi_v<float> / 180.0f;
    float speed = c.speed + spread(c.speedVariance);
    p.velocity = Vec2{std::cos(radians), std::sin(radians)} * speed;
    p.size = std::max(0.0f, c.startSize + spread(c.startSizeVariance));
    float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + spread(c.endSizeVariance));
    p.deltaSize = (endSize - p.size) / p.life;
    p.rotation = c.rotationStart + spread(c.rotationStartVariance);
    p.deltaRotation = (c.rotationEnd + spread(c.rotationEndVariance) - p.rotation) / p.life;
    Color4F start{clampUnit(c.startColor.r + spread(c.startColorVariance.r)),
                  clampUnit(c.startColor.g + spread(c.startColorVariance.g)),
                  clampUnit(c.startColor.b + spread(c.startColorVariance.b)),
                  clampUnit(c.startColor.a + spread(c.startColorVariance.a))};
    Color4F end{clampUnit(c.endColor.r + spread(c.endColorVariance.r)),
                clampUnit(c.endColor.g + spread(c.endColorVariance.g)),
                clampUnit(c.endColor.b + spread(c.endColorVariance.b)),
                clampUnit(c.endColor.a + spread(c.endColorVariance.a))};
    p.color = start;
    p.deltaColor = {(end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                    (end.a - start.a) / p.life};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    ++steps_;
    if (active_ && config_.emissionRate > 0) {
        float every = 1.0f / config_.emissionRate;
        emitCounter_ += dt;
        // A birth that would pass the most alive at once is skipped, not saved up.
        while (emitCounter_ > every && particles_.size() < config_.maxParticles) {
            emit();
            emitCounter_ -= every;
        }
        // The births that found no room go all at once, however long the frame,
        // leaving what the loop above would have left: more than 0, at most `every`.
        if (emitCounter_ > every) {
            emitCounter_ = std::fmod(emitCounter_, every);
            if (emitCounter_ == 0) emitCounter_ = every;
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    // Kept in birth order: they are drawn oldest first.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.life;
    });
    for (Particle& p : particles_) {
        p.velocity = p.velocity + Vec2{config_.gravityX, config_.gravityY} * dt;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
    }

    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        // Alive until the end of the frame: the scheduler is still calling us.
        retain();
        autorelease();
        removeFromParent(true);
    }
}

void ParticleSystem::draw() {
    if (particles_.empty() || !texture_) return;
    Renderer& renderer = Renderer::instance();
    const Affine here = renderer.currentTransform();
    // Particles live in the parent's space; the node's scale sizes them.
    Affine local = nodeToParentTransform();
    if (local.a * local.d - local.b * local.c == 0) return;
    const Affine parent = here * local.inverted();
    const Rect whole{Vec2{}, texture_->contentSize()};
    const double w = texture_->pixelsWide(), h = texture_->pixelsHigh();
    for (const Particle& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        double radians = p.rotation * std::numbers::pi / 180.0, cosine = std::cos(radians), sine = std::sin(radians);
        double kx = p.size * scaleX_ / w, ky = p.size * scaleY_ / h;
        // A square of the particle's size, centred on it, turned clockwise.
        Affine m{kx * cosine, -kx * sine, ky * sine, ky * cosine, 0, 0};
        m.tx = p.position.x - (m.a * w / 2 + m.c * h / 2);
        m.ty = p.position.y - (m.b * w / 2 + m.d * h / 2);
        renderer.setCurrentTransform(parent * m);
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clampUnit(v) * 255)); };
        renderer.drawTexture(texture_, whole, texture_->contentSize(), false, byte(p.color.a),
                             {byte(p.color.r), byte(p.color.g), byte(p.color.b)}, blend_);
    }
    renderer.setCurrentTransform(here);
}

bool ParticleSystem::particlesOnScreen() const {
    if (particles_.empty() || !texture_ || !parent_) return false;
    Vec2 low = particles_.front().position, high = low;
    float reach = 0;
    for (const Particle& p : particles_) {
        low = {std::min(low.x, p.position.x), std::min(low.y, p.position.y)};
        high = {std::max(high.x, p.position.x), std::max(high.y, p.position.y)};
        reach = std::max(reach, p.size);
    }
    // Half the diagonal of the largest particle's square, however it is turned.
    reach *= std::max(std::fabs(scaleX_), std::fabs(scaleY_)) * 0.71f;
    const Rect inParent{low.x - reach, low.y - reach, high.x - low.x + 2 * reach, high.y - low.y + 2 * reach};
    const Rect onScreen = parent_->nodeToWorldTransform().applyToRect(inParent);
    return onScreen.intersectsRect(Rect{Vec2{}, Director::instance().windowSize()});
}

void ParticleSystem::hashOwnDrawState(DrawStateHash& hash) const {
    // Particles off the screen leave no pixel (the game parks a finger's
    // sparkle far away): they cost no frames. On it, every step moves them.
    if (particlesOnScreen()) hash.add(steps_);
}

}  // namespace engine
