#include "engine/system/device_language.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

std::mutex& codeMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& hostCode() {
    static std::string code;
    return code;
}

std::string environmentCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

struct KnownLanguage {
    const char* code;
    DeviceLanguage language;
};
constexpr KnownLanguage kKnown[] = {
    {"en", DeviceLanguage::English}, {"zh", DeviceLanguage::Chinese},  {"fr", DeviceLanguage::French},
    {"it", DeviceLanguage::Italian}, {"de", DeviceLanguage::German},   {"es", DeviceLanguage::Spanish},
    {"nl", DeviceLanguage::Dutch},   {"ru", DeviceLanguage::Russian},  {"ko", DeviceLanguage::Korean},
    {"ja", DeviceLanguage::Japanese}, {"hu", DeviceLanguage::Hungarian}, {"pt", DeviceLanguage::Portuguese},
    {"ar", DeviceLanguage::Arabic},
};

}  // namespace

DeviceLanguage languageFromCode(std::string_view code) {
    std::string language;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const KnownLanguage& known : kKnown)
        if (language == known.code) return known.language;
    return DeviceLanguage::English;
}

void setDeviceLanguageCode(std::string code) {
    std::lock_guard<std::mutex> lock(codeMutex());
    hostCode() = std::move(code);
}

DeviceLanguage deviceLanguage() {
    std::string code;
    {
        std::lock_guard<std::mutex> lock(codeMutex());
        code = hostCode();
    }
    return languageFromCode(code.empty() ? environmentCode() : code);
}

}  // namespace engine
