#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture;

// Textures keyed by their file path. Emptying the cache drops only the cache's
// references: textures held by nodes stay alive, and the next load of a path
// reads the file again.
class TextureCache {
public:
    static TextureCache& instance();
    // An asset name (looked up in the asset directory) or an absolute path.
    // Not retained for the caller; null when the file cannot be read (logged once per path).
    Texture* load(const std::string& path);
    void removeAll();
    void remove(const std::string& path);
    ~TextureCache();

private:
    std::map<std::string, Texture*> textures_;
    std::set<std::string> reported_;  // paths whose failure was logged
};

}  // namespace engine
