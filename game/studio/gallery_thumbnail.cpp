#include "game/studio/gallery_thumbnail.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <zlib.h>

#include "game/studio/gallery_ring.h"
#include "engine/base/log.h"
#include "engine/files/file_system.h"
#include "engine/render/image_reduction.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture.h"

namespace gallery_thumbnail {

namespace {

constexpr char kCopySuffix[] = ".thumbnail";

// "Photo_click_7.png." — what the names of slot 7's copies start with.
std::string copyPrefix(int slot) { return gallery_ring::slotFileName(slot) + "."; }

// "Photo_click_7.png.146013-1a2b3c4d.thumbnail" for a drawing of 146013 bytes.
std::string copyName(int slot, const std::string& drawing) {
    char identity[40];
    const uLong checksum =
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(drawing.data()), drawing.size());
    std::snprintf(identity, sizeof identity, "%zu-%08lx", drawing.size(), checksum);
    return copyPrefix(slot) + identity + kCopySuffix;
}

// The slot's other copies are of contents it no longer holds.
void removeOtherCopies(int slot, const std::filesystem::path& kept) {
    const std::string prefix = copyPrefix(slot);
    std::error_code error;
    // Stepped with an error code: a directory that cannot be read ends the clean-up, nothing more.
    for (std::filesystem::directory_iterator entry(kept.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path path = entry->path();
        const std::string name = path.filename().string();
        if (name.rfind(prefix, 0) != 0 || name.find(kCopySuffix) == std::string::npos || path == kept) continue;
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

// Written aside and renamed, so a copy under its name is always whole.
void keepCopy(engine::Texture* thumbnail, int slot, const std::string& path) {
    const std::string temporary = path + ".tmp";
    std::error_code error;
    if (!engine::writePng(thumbnail->surface(), temporary)) {
        engine::log("gallery: cannot keep a small copy of slot %d", slot);
        return;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::log("gallery: cannot keep a small copy of slot %d: %s", slot, error.message().c_str());
        std::filesystem::remove(temporary, error);
        return;
    }
    removeOtherCopies(slot, path);
}

}  // namespace

engine::Texture* load(int slot) {
    const std::string drawingPath = gallery_ring::slotPath(slot);
    const std::optional<std::string> drawing =
        drawingPath.empty() ? std::nullopt : engine::FileSystem::readFile(drawingPath);
    if (!drawing) return nullptr;
    const std::string copyPath = engine::FileSystem::instance().writablePath(copyName(slot, *drawing)).value_or("");
    engine::Texture* thumbnail = engine::Texture::createFromSurface(engine::loadImageSurface(copyPath));
    if (!thumbnail) {
        thumbnail = engine::loadReducedTexture(drawingPath, kReduction);
        if (!thumbnail) return nullptr;
        if (!copyPath.empty()) keepCopy(thumbnail, slot, copyPath);
    }
    thumbnail->autorelease();
    return thumbnail;
}

}  // namespace gallery_thumbnail
