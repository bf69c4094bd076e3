/*
 * Decides which language the game uses and writes it to the global LanguageID. update_language_id
 * first takes the device's language and then lets a choice stored in the settings replace it, so
 * the stored choice must come last. A missing or out-of-range choice leaves LanguageID untouched.
 */
#include "Classes/DeviceLanguageMap.h"

#include "Classes/GameGlobals.h"
#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

int DeviceLanguageMap(engine::DeviceLanguage language) {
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
    // Reached by a value no case names, which then counts as English.
    return kLanguageEnglish;
}

int DeviceLanguageMap() { return DeviceLanguageMap(engine::deviceLanguage()); }

void update_language_id() {
    LanguageID = DeviceLanguageMap();
    apply_stored_language_choice();
}

void apply_stored_language_choice() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    if (!settings.getBool(kIsLocalAppLanguage)) return;
    const int stored = settings.getInt(kMyLanguageCode);
    // Relies on kLanguageChinese being the lowest and kLanguageEnglish the highest ID the popup
    // offers; both ends are accepted.
    if (stored < kLanguageChinese || stored > kLanguageEnglish) {
        engine::log("MyLanguageCode %d is no language of the popup; the device language stays", stored);
        return;
    }
    LanguageID = stored;
}
