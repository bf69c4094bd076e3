#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "engine/settings/settings_format.h"

namespace engine {

// Far more than any store the game writes: a longer file is damaged or planted,
// and only this much of it is read.
inline constexpr std::size_t kSettingsFileLimit = 256 * 1024;

// Booleans and integers kept across runs. A key never written reads false or 0.
// set* changes memory only; flush() commits the whole store atomically, so a
// crash leaves either the previous or the new file. Any thread may call it.
class SettingsStore {
public:
    // The game's store: "settings.txt" in the writable directory, read on first use.
    static SettingsStore& instance();

    // Reads the file at path now; a missing file is an empty store, a damaged
    // one keeps the values before the damage and logs the rest as dropped.
    explicit SettingsStore(std::string path);

    bool getBool(const std::string& key) const;
    int getInt(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);

    // True when the file now holds every value set so far.
    bool flush();

    const std::string& path() const { return path_; }

private:
    const std::string path_;
    mutable std::mutex valuesMutex_;
    SettingsValues values_;
    // Held across the whole write so that flushes land in the order they snapshot.
    std::mutex flushMutex_;
};

}  // namespace engine
