// The multi-language dictionary on any bytes, looked up in each language the
// game shows and with keys it has and lacks.
#include <cstddef>
#include <cstdint>

#include "game/app/translations.h"
#include "engine/files/file_system.h"
#include "engine/system/device_language.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::silenceLog();
        engine::FileSystem::instance().setAssetDirectory(fuzz::scratchDirectory());
        engine::FileSystem::instance().setWritableDirectory(fuzz::scratchDirectory() + "data");
        return true;
    }();
    (void)ready;
    fuzz::writeScratchFile("MultiLanguage.plist", data, size);
    for (const char* language : {"zh", "fr", "ar", "en", "xx"}) {
        engine::setDeviceLanguageCode(language);
        for (const char* key : {"Drawing saved successfully. Check it here Gallery icon", "", "array"})
            translatedText(key);
    }
    return 0;
}
