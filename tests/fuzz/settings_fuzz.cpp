// The settings file on any bytes: read, flush, read again. What a flush
// writes must read back as the same values, with no problem.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/files/file_system.h"
#include "engine/settings/settings_format.h"
#include "engine/settings/settings_store.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    const std::string path = fuzz::writeScratchFile("settings.txt", data, size);
    engine::ParsedSettings direct = engine::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SettingsStore store(path);
    if (!store.flush()) std::abort();
    std::optional<std::string> written = engine::FileSystem::readFile(path);
    if (!written) std::abort();
    engine::ParsedSettings again = engine::parseSettings(*written);
    // A file the limit cut short keeps fewer values than the whole text holds.
    if (!again.problem.empty() || (size <= engine::kSettingsFileLimit && again.values != direct.values)) std::abort();
    engine::SettingsStore reopened(path);
    if (reopened.getInt("Photo_check") != store.getInt("Photo_check")) std::abort();
    return 0;
}
