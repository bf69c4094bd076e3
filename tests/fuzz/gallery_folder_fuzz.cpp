// A data folder made of any bytes: slot drawings, small copies under their
// right names and under others, FIFOs, device links and sparse files of two
// gibibytes in the slots, and the settings file's lines. Then the gallery opens, a page turns and a frame is
// tapped, which opens free drawing on its slot: no hang, no crash, no huge
// allocation, whatever the folder holds.
//
// The input is a run of records: a kind byte, a slot byte, a two-byte length
// (little-endian) and that many bytes of payload (fewer at the input's end).
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/base/autorelease_pool.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_format.h"
#include "engine/settings/settings_store.h"
#include "game/app/game_state.h"
#include "game/studio/gallery.h"
#include "game/studio/gallery_ring.h"
#include "game/studio/gallery_thumbnail.h"
#include "game/studio/ring_counters.h"
#include "scratch_file.h"
#include "support/design_touches.h"

namespace {

enum Kind : uint8_t { kDrawing, kRightCopy, kOtherCopy, kSettingsLines, kCounters, kFifo, kZeroLink, kHuge, kKinds };

// What the records leave in the folder.
struct Folder {
    std::map<int, std::string> drawings;
    std::string settings;
};

std::string path(const std::string& name) { return fuzz::scratchDirectory() + name; }

void writeFile(const std::string& name, std::string_view bytes) {
    std::filesystem::remove(path(name));
    fuzz::writeScratchFile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A file name of the payload's first bytes, kept to plain name characters.
std::string nameOf(std::string_view bytes) {
    std::string name;
    for (char c : bytes.substr(0, 24))
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') name += c;
    return name;
}

int32_t int32At(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return static_cast<int32_t>(value);
}

void apply(Kind kind, int slot, std::string_view payload, Folder& folder) {
    const std::string slotName = gallery_ring::slotFileName(slot);
    switch (kind) {
        case kDrawing:
            folder.drawings[slot] = std::string(payload);
            writeFile(slotName, payload);
            break;
        case kRightCopy:
            writeFile(gallery_thumbnail::copyName(slot, folder.drawings[slot]), payload);
            break;
        case kOtherCopy: {
            const std::string middle = nameOf(payload);
            writeFile(slotName + "." + middle + ".thumbnail",
                      payload.substr(std::min(payload.size(), std::size_t{24})));
            break;
        }
        case kSettingsLines: folder.settings.append(payload); break;
        case kCounters: {
            engine::SettingsValues values;
            values.bools["isGameLaunchFirstTime"] = true;
            values.ints[kPhotoMain] = int32At(payload, 0);
            values.ints[kPhotoCheck] = int32At(payload, 4);
            folder.settings.append(engine::formatSettings(values));
            break;
        }
        case kFifo:
            std::filesystem::remove(path(slotName));
            mkfifo(path(slotName).c_str(), 0644);
            break;
        case kZeroLink:
            std::filesystem::remove(path(slotName));
            std::filesystem::create_symlink("/dev/zero", path(slotName));
            break;
        case kHuge:
            // Two gibibytes that take no room: the payload, then nothing.
            writeFile(slotName, payload);
            std::filesystem::resize_file(path(slotName), std::uintmax_t{2} << 30);
            break;
        case kKinds: break;
    }
}

void emptyFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDirectory()))
        std::filesystem::remove_all(entry.path());
}

void show(engine::Scene* scene) {
    engine::Director& director = engine::Director::instance();
    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    test_support::frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::silenceLog();
        engine::FileSystem::instance().setAssetDirectory(CHALK_ASSETS_DIR);
        engine::FileSystem::instance().setWritableDirectory(fuzz::scratchDirectory());
        engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
        engine::Director::instance().setFrameSize(1024, 768);
        engine::Director::instance().setDesignResolution(1024, 768);
        return true;
    }();
    (void)ready;
    emptyFolder();
    Folder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at + 4 <= input.size();) {
        const auto kind = static_cast<Kind>(static_cast<unsigned char>(input[at]) % kKinds);
        const int slot = static_cast<unsigned char>(input[at + 1]) % (gallery_ring::kSlotCount + 1);
        const std::size_t length =
            static_cast<unsigned char>(input[at + 2]) | std::size_t{static_cast<unsigned char>(input[at + 3])} << 8;
        const std::string_view payload = input.substr(at + 4, length);
        apply(kind, slot, payload, folder);
        at += 4 + payload.size();
    }
    // The game's store is read once, at its first use: the folder's settings
    // come in through a store of their own.
    writeFile("settings.txt", folder.settings);
    engine::SettingsStore fromFolder(path("settings.txt"));
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    for (const char* key : {kPhotoMain, kPhotoCheck, kPhotoMain1}) settings.setInt(key, fromFolder.getInt(key));
    // As at launch: counters the files contradict are counted again.
    gallery_ring::repairCounters(settings);
    engine::TextureCache::instance().removeAll();

    show(Gallery::scene());
    test_support::frames(2);
    // The first swipe turns no page; the second does. Then slot 5 is opened.
    for (int swipe = 0; swipe < 2; ++swipe) {
        test_support::down({800, 400});
        test_support::move({550, 400});
        test_support::move({300, 400});
        test_support::up({300, 400});
        test_support::frames(20);
    }
    test_support::down({280, 530});
    test_support::up({280, 530});
    test_support::frames(2);
    show(engine::Scene::create());
    engine::AutoreleasePool::instance().drain();
    return 0;
}
