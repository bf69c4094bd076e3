/*
 * Keeps the settings in memory and touches the disk only when constructed and in flush(). Loading
 * never fails outright: readStore() logs a problem and returns the values it could keep. flush()
 * takes flushMutex_ first and valuesMutex_ inside it; the getters and setters take only
 * valuesMutex_, so they do not wait for a write to finish.
 */
#include "engine/settings/settings_store.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/file_system.h"

namespace engine {

namespace {

SettingsValues readStore(const std::string& path) {
    // Only a regular file: opening a FIFO or device here could block start-up.
    if (!FileSystem::isFile(path)) return {};
    // One byte past the limit tells a file of exactly the limit from a longer one.
    std::optional<std::string> text = FileSystem::readFile(path, kSettingsFileLimit + 1);
    if (!text) {
        log("settings: cannot read %s", path.c_str());
        return {};
    }
    if (text->size() > kSettingsFileLimit) {
        log("settings: %s is larger than %zu bytes; read that much of it", path.c_str(), kSettingsFileLimit);
        // If the cut falls inside a line, the parser reports it as unfinished and keeps the values
        // before it.
        text->resize(kSettingsFileLimit);
    }
    ParsedSettings parsed = parseSettings(*text);
    if (!parsed.problem.empty())
        log("settings: %s: %s; kept the %zu values before it, dropped the rest", path.c_str(),
            parsed.problem.c_str(), parsed.values.bools.size() + parsed.values.ints.size());
    return parsed.values;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    // A function-local static is constructed once, even when several threads arrive here first
    // together.
    static SettingsStore store(FileSystem::instance().writableDirectory() + "settings.txt");
    return store;
}

// path_ must stay declared before values_ in the class: members are initialised in that order, and
// readStore() needs the path.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)), values_(readStore(path_)) {}

bool SettingsStore::getBool(const std::string& key) const {
    std::lock_guard<std::mutex> lock(valuesMutex_);
    auto found = values_.bools.find(key);
    return found != values_.bools.end() && found->second;
}

int SettingsStore::getInt(const std::string& key) const {
    std::lock_guard<std::mutex> lock(valuesMutex_);
    auto found = values_.ints.find(key);
    return found == values_.ints.end() ? 0 : found->second;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(valuesMutex_);
    // Booleans and integers live in separate maps, so one key can hold a value of each kind.
    values_.bools[key] = value;
}

void SettingsStore::setInt(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(valuesMutex_);
    values_.ints[key] = value;
}

bool SettingsStore::flush() {
    std::lock_guard<std::mutex> flushing(flushMutex_);
    std::string text;
    {
        // The inner scope frees the values before the slow write; a value set during the write
        // waits for the next flush.
        std::lock_guard<std::mutex> lock(valuesMutex_);
        text = formatSettings(values_);
    }
    return writeFileAtomically(path_, text);
}

}  // namespace engine
