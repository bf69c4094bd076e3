#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/files/file_system.h"
#include "engine/render/texture.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAll(); }

Texture* TextureCache::load(const std::string& name) {
    std::optional<std::string> resolved = FileSystem::instance().assetPath(name);
    if (!resolved) return nullptr;
    const std::string& path = *resolved;
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    std::string problem;
    cairo_surface_t* surface = loadImageSurface(path, &problem);
    if (!surface) {
        // A failed path is tried again next time (the file may be written
        // meanwhile) but reported only once.
        if (reported_.insert(path).second)
            log("cannot read image %s%s%s", path.c_str(), problem.empty() ? "" : ": ", problem.c_str());
        return nullptr;
    }
    Texture* texture = new Texture(surface, path);
    // Known from the start, so that no frame pays for finding it out.
    texture->isOpaque();
    textures_[path] = texture;  // the cache's own reference
    return texture;
}

void TextureCache::remove(const std::string& name) {
    std::optional<std::string> path = FileSystem::instance().assetPath(name);
    if (!path) return;
    auto found = textures_.find(*path);
    if (found == textures_.end()) return;
    found->second->release();
    textures_.erase(found);
}

void TextureCache::removeAll() {
    // Only the cache's references go: textures that nodes hold stay alive.
    for (auto& [path, texture] : textures_) texture->release();
    textures_.clear();
}

}  // namespace engine
