#pragma once

#include <map>
#include <set>
#include <string>

// What is in assets/ and who made it.
namespace asset_audit {

std::string sourceDir();
std::string assetsDir();

// Every file under assets/, by its path relative to assets/ ("btn_menu.png",
// "source/pictures/pear.txt").
std::set<std::string> assetFiles();

// The generator's own sources and the licences, which the game does not
// load by name.
bool isSourceOrLicence(const std::string& assetFile);

// The asset generator's list: name to kind (image, voice, effect, music,
// countdown, particle, dictionary).
std::map<std::string, std::string> manifestKinds();

// The textures the particle descriptions in assets/ name.
std::set<std::string> particleTextures();

}  // namespace asset_audit
