/*
 * Chooses the number in languageId, by which the game picks its texts. The device's language is
 * translated to the game's own numbering first, and a choice stored in the settings may then
 * replace it. applyStoredLanguageChoice leaves languageId untouched when it finds no usable
 * choice, so a device value must be set before it.
 */
#include "game/app/device_language.h"

#include "game/app/game_state.h"
#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

int languageIdForDevice(engine::DeviceLanguage language) {
    using engine::DeviceLanguage;
    switch (language) {
        case DeviceLanguage::English: return kLanguageEnglish;
        case DeviceLanguage::Chinese: return kLanguageChinese;
        case DeviceLanguage::French: return kLanguageFrench;
        case DeviceLanguage::German: return kLanguageGerman;
        case DeviceLanguage::Spanish: return kLanguageSpanish;
        case DeviceLanguage::Dutch: return kLanguageDutch;
        case DeviceLanguage::Russian: return kLanguageRussian;
        case DeviceLanguage::Korean: return kLanguageKorean;
        case DeviceLanguage::Japanese: return kLanguageJapanese;
        case DeviceLanguage::Arabic: return kLanguageArabic;
        case DeviceLanguage::Italian:
        case DeviceLanguage::Hungarian:
        case DeviceLanguage::Portuguese: return kLanguageWithoutTexts;
    }
    // Reached only by a value that none of the cases names.
    return kLanguageEnglish;
}

int languageIdForDevice() { return languageIdForDevice(engine::deviceLanguage()); }

void updateLanguageId() {
    languageId = languageIdForDevice();
    applyStoredLanguageChoice();
}

void applyStoredLanguageChoice() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    if (!settings.getBool(kIsLocalAppLanguage)) return;
    const int stored = settings.getInt(kMyLanguageCode);
    // Chinese (0) and English (10) are the ends of the range, so 11 is refused. A code never
    // written reads 0 and would select Chinese.
    if (stored < kLanguageChinese || stored > kLanguageEnglish) {
        engine::log("MyLanguageCode %d is no language of the popup; the device language stays", stored);
        return;
    }
    languageId = stored;
}
