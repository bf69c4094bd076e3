// A particle description on any bytes, then a few uneven frames of the system
// built from it and one drawing: no hang, no huge allocation, no bad cast.
#include <cstddef>
#include <cstdint>

#include "engine/base/autorelease_pool.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::silenceLog();
        engine::FileSystem::instance().setAssetDirectory(fuzz::scratchDirectory());
        engine::Director::instance().setFrameSize(64, 48);
        engine::Director::instance().setDesignResolution(64, 48);
        return true;
    }();
    (void)ready;
    fuzz::writeScratchFile("input.plist", data, size);
    engine::ParticleSystem* system = engine::ParticleSystem::create("input.plist");
    system->setPosition(32, 24);
    for (float dt : {1.0f / 60, 0.5f, 1.0f / 30, 4.0f, 1.0f / 60}) system->update(dt);
    engine::RenderTexture* canvas = engine::RenderTexture::create(64, 48);
    canvas->begin();
    system->visit();
    canvas->end();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
