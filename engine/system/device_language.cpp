/*
 * Finds the device's language from the first source that yields a code: the host, then Java when
 * there is a VM, then the environment. languageFromCode() reduces that code to its language part
 * and looks it up. Only the host's code is stored, under codeMutex(); the other sources are asked
 * again on each call.
 */
#include "engine/system/device_language.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/java/java_calls.h"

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
    // A variable that is set but empty is passed over like an unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// An app process on a phone has no locale variables; its device's language
// is Java's default locale.
std::string javaCode() {
    // Without a result the code is empty, which sends deviceLanguage() on to the environment.
    return JavaCalls::callStaticThenText("java/util/Locale", "getDefault", "()Ljava/util/Locale;", "getLanguage")
        .value_or(std::string());
}

struct KnownLanguage {
    const char* code;
    DeviceLanguage language;
};
// Codes here must be lower case, because languageFromCode() lowers its input before comparing.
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
        // "pt_BR.UTF-8" stops at the underscore and leaves "pt". The comparison below is with the
        // whole code, so "deu" does not match "de" and gives English.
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
    // Copied so that the lock is released before the call into Java.
    std::string code;
    {
        std::lock_guard<std::mutex> lock(codeMutex());
        code = hostCode();
    }
    if (code.empty() && JavaCalls::javaVM()) code = javaCode();
    return languageFromCode(code.empty() ? environmentCode() : code);
}

}  // namespace engine
