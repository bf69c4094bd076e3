#pragma once

#include <string>
#include <string_view>

namespace engine {

// The languages the device's setting is recognised as; any other is English.
enum class DeviceLanguage {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
};

// The device's language: the code the host set, else with a Java VM the
// language of Java's default locale, else the environment's LC_ALL,
// LC_MESSAGES or LANG (the first one set), e.g. "fr_FR.UTF-8".
DeviceLanguage deviceLanguage();

// The host's choice (its --lang option); an empty code goes back to the environment.
void setDeviceLanguageCode(std::string code);

// "fr", "pt_BR", "zh-Hans", "de_DE.UTF-8@euro": the language before any region,
// script, encoding or modifier, in any case. Unknown codes, "C" and "POSIX" are English.
DeviceLanguage languageFromCode(std::string_view code);

}  // namespace engine
