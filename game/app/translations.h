#pragma once

#include <string>

// The text of `key` in the current language, from the dictionary
// "MultiLanguage.plist" (key -> array of texts indexed by `languageId`; 11
// takes the English entry, 10). Brings `languageId` up to date first. The
// file is read anew at every call. A missing file, key or entry gives the
// English entry, and failing that the key itself, with a log line.
std::string translatedText(std::string key);
