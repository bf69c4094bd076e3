#pragma once

#include "engine/system/device_language.h"

// Values of `languageId`: the entry of each localised text that is shown.
enum LanguageNumber : int {
    kLanguageChinese = 0,
    kLanguageFrench = 1,
    kLanguageGerman = 2,
    kLanguageSpanish = 3,
    kLanguageRussian = 4,
    kLanguageKorean = 5,
    kLanguageJapanese = 6,
    kLanguageDutch = 7,
    kLanguageArabic = 8,
    kLanguageHindi = 9,
    kLanguageEnglish = 10,
    // A device language the game knows but has no texts for: shown in English.
    kLanguageWithoutTexts = 11,
};

// The `languageId` for a device language. Hindi is reached only by a choice
// in the language popup.
int languageIdForDevice(engine::DeviceLanguage language);
// The same for the language the device reports now.
int languageIdForDevice();

// Sets `languageId` from the device's language, unless a language picked in
// the popup is stored ("IsLocalAppLanguage" true), which then wins. A stored
// "MyLanguageCode" outside 0 to 10 cannot have come from the popup: it is
// logged and the device's language stays. Run at launch, at every text lookup
// and whenever the main menu is built.
void updateLanguageId();
// The second half of that: the language picked in the popup, when one is
// stored, replaces `languageId`.
void applyStoredLanguageChoice();
