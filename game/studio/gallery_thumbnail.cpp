#include "game/studio/gallery_thumbnail.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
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

// No drawing of the game is larger: a capture is the window's 1024 x 768
// pixels, and even stored with no compression at all (4 bytes a pixel, a
// filter byte a row, the zlib and PNG framing) it takes 3.15 MB. Anything
// larger in a slot is not the game's and is not read.
constexpr std::size_t kMostDrawingBytes = 4u << 20;
// Likewise for a copy, at most kFrameBox's pixels: 197 kB stored raw.
constexpr std::size_t kMostCopyBytes = 256u << 10;

// "Photo_click_7.png." — what the names of slot 7's copies start with.
std::string copyPrefix(int slot) { return gallery_ring::slotFileName(slot) + "."; }

}  // namespace

std::string copyName(int slot, const std::string& drawing) {
    char identity[40];
    const uLong checksum =
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(drawing.data()), drawing.size());
    std::snprintf(identity, sizeof identity, "%zu-%08lx", drawing.size(), checksum);
    return copyPrefix(slot) + identity + kCopySuffix;
}

namespace {

// Is `name` the whole name of one of the slot's copies, as copyName makes them?
bool isCopyName(int slot, const std::string& name) {
    const std::string prefix = copyPrefix(slot);
    const std::string suffix = kCopySuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 || !name.ends_with(suffix))
        return false;
    const std::string identity = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = identity.find('-');
    if (dash == std::string::npos || dash == 0 || identity.size() - dash - 1 != 8) return false;
    const auto isDigit = [](unsigned char c) { return std::isdigit(c) != 0; };
    const auto isHex = [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); };
    return std::all_of(identity.begin(), identity.begin() + static_cast<std::ptrdiff_t>(dash), isDigit) &&
           std::all_of(identity.begin() + static_cast<std::ptrdiff_t>(dash) + 1, identity.end(), isHex);
}

// The slot's other copies are of contents it no longer holds. Only the
// game's own files go: a user's file or a directory with a similar name stays.
void removeOtherCopies(int slot, const std::filesystem::path& kept) {
    std::error_code error;
    // Stepped with an error code: a directory that cannot be read ends the clean-up, nothing more.
    for (std::filesystem::directory_iterator entry(kept.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path path = entry->path();
        std::error_code ignored;
        if (path == kept || !isCopyName(slot, path.filename().string()) ||
            !std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
            continue;
        std::filesystem::remove(path, ignored);
    }
}

// Written aside and renamed, so a copy under its name is always whole.
void keepCopy(engine::Texture* thumbnail, int slot, const std::string& path) {
    const std::string temporary = path + ".tmp";
    std::string problem;
    if (!engine::writePng(thumbnail->surface(), temporary, &problem)) {
        engine::log("gallery: cannot keep the small copy %s: %s", temporary.c_str(), problem.c_str());
        return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::log("gallery: cannot keep the small copy %s: %s", path.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return;
    }
    removeOtherCopies(slot, path);
}

// The whole factor that shrinks a drawing into its frame: the frame holds a
// quarter of the window (256 x 192 design units), which a window-sized
// drawing fills; a larger drawing is shrunk more and fits all the same.
int reductionFor(engine::ImageSize drawing) {
    const auto atLeast = [](uint32_t side, uint32_t box) { return static_cast<int>((side + box - 1) / box); };
    return std::max({kReduction, atLeast(drawing.width, kFrameBox.width), atLeast(drawing.height, kFrameBox.height)});
}

engine::ImageSize reducedSize(engine::ImageSize drawing, int factor) {
    const auto side = [factor](uint32_t length) { return (length + static_cast<uint32_t>(factor) - 1) / factor; };
    return {side(drawing.width), side(drawing.height)};
}

engine::ImageSize sizeOf(engine::Texture* texture) {
    return {static_cast<uint32_t>(texture->pixelsWide()), static_cast<uint32_t>(texture->pixelsHigh())};
}

// The kept copy, when there is one of exactly the size the gallery makes.
engine::Texture* keptCopy(const std::string& path, engine::ImageSize expected) {
    const std::optional<std::string> bytes = engine::FileSystem::readFileOfAtMost(path, kMostCopyBytes);
    // Its header is checked before a pixel is decoded: a copy of the right
    // name may still claim any size.
    if (!bytes || engine::imageSizeOf(*bytes) != expected) return nullptr;
    engine::Texture* copy = engine::Texture::createFromSurface(engine::decodeImageSurface(*bytes));
    if (copy && sizeOf(copy) != expected) {
        copy->release();
        return nullptr;
    }
    return copy;
}

// A new copy shrunk from the drawing's bytes: the ones its name was made from.
engine::Texture* newCopy(const std::string& drawing, engine::ImageSize size, int factor, std::string& problem) {
    cairo_surface_t* picture = engine::decodeImageSurface(drawing, &problem);
    if (!picture) return nullptr;
    engine::Texture* copy = engine::reducedTexture(picture, factor);
    cairo_surface_destroy(picture);
    if (copy && sizeOf(copy) != reducedSize(size, factor)) {
        // Header and pixels disagree: not a picture the game wrote.
        problem = "its pixels are not the size its header claims";
        copy->release();
        return nullptr;
    }
    if (!copy) problem = "out of memory";
    return copy;
}

}  // namespace

engine::Texture* load(int slot) {
    const std::string drawingPath = gallery_ring::slotPath(slot);
    if (drawingPath.empty()) return nullptr;
    std::string problem;
    const std::optional<std::string> drawing =
        engine::FileSystem::readFileOfAtMost(drawingPath, kMostDrawingBytes, &problem);
    const std::optional<engine::ImageSize> size = drawing ? engine::imageSizeOf(*drawing) : std::nullopt;
    if (drawing && !size) problem = "neither a PNG nor a JPEG picture";
    engine::Texture* thumbnail = nullptr;
    if (size) {
        const int factor = reductionFor(*size);
        const std::string copyPath =
            engine::FileSystem::instance().writablePath(copyName(slot, *drawing)).value_or("");
        thumbnail = copyPath.empty() ? nullptr : keptCopy(copyPath, reducedSize(*size, factor));
        if (!thumbnail) {
            thumbnail = newCopy(*drawing, *size, factor, problem);
            if (thumbnail && !copyPath.empty()) keepCopy(thumbnail, slot, copyPath);
        }
    }
    if (!thumbnail) {
        engine::log("gallery: cannot read %s: %s", drawingPath.c_str(), problem.c_str());
        return nullptr;
    }
    thumbnail->autorelease();
    return thumbnail;
}

}  // namespace gallery_thumbnail
