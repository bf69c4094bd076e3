/*
 * Finds a text by key and language number in a property list, stepping down from the wanted
 * language to English and then to the key itself. translatedText() settles the language first,
 * then reads the entry through entryText(), which reports a gap as nullopt so that each step down
 * can be told from a real text.
 */
#include "game/app/translations.h"

#include <optional>

#include "game/app/device_language.h"
#include "game/app/game_state.h"
#include "engine/base/log.h"
#include "engine/files/file_system.h"
#include "engine/plist/load_property_list.h"

namespace {

constexpr char kDictionaryName[] = "MultiLanguage.plist";

std::optional<std::string> entryText(const engine::PlistValue& texts, int entry) {
    // The cast would turn a negative entry into a huge index; translatedText() passes only numbers
    // that entryFor() has limited.
    const engine::PlistValue* value = texts.at(static_cast<size_t>(entry));
    if (!value || !value->asString()) return std::nullopt;
    return *value->asString();
}

// The entry shown for a language number: 11 and anything out of range show English.
int entryFor(int language) {
    if (language < kLanguageChinese || language > kLanguageEnglish) return kLanguageEnglish;
    return language;
}

}  // namespace

std::string translatedText(std::string key) {
    updateLanguageId();
    int entry = entryFor(languageId);

    std::optional<engine::PlistValue> dictionary;
    if (auto path = engine::FileSystem::instance().assetPath(kDictionaryName))
        dictionary = engine::loadPropertyList(*path);
    const engine::PlistValue* texts = dictionary ? dictionary->find(key) : nullptr;
    // A file not found, a list that did not load and an unknown key all leave texts null, so one
    // check covers them.
    if (!texts || !texts->asArray()) {
        engine::log("No text for \"%s\" in %s; showing the key", key.c_str(), kDictionaryName);
        return key;
    }

    std::optional<std::string> text = entryText(*texts, entry);
    if (!text) {
        engine::log("No entry %d for \"%s\"; showing English", entry, key.c_str());
        // entry changes along with the text so that the last log line names the entry really
        // shown.
        entry = kLanguageEnglish;
        text = entryText(*texts, entry);
    }
    if (!text) {
        engine::log("No English entry for \"%s\"; showing the key", key.c_str());
        return key;
    }
    engine::log("String %s", text->c_str());
    engine::log("LanguageID %d", entry);
    return *text;
}
