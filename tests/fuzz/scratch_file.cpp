/*
 * Hands fuzz inputs to code that reads files by path: the directory is made on the first call, and
 * each write replaces the file of that name. Failures throw.
 */
#include "scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/base/log.h"

namespace fuzz {

const std::string& scratchDirectory() {
    static const std::string directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "chalk-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        // Each run starts empty and leaves nothing behind.
        static const std::string made = pattern;
        // atexit takes a plain function, so the lambda cannot capture and needs a static path.
        std::atexit([] { std::filesystem::remove_all(made); });
        return pattern + "/";
    }();
    return directory;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDirectory() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    // Empty input skips the write, but opening has already emptied the file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) throw std::runtime_error("cannot write " + path);
    std::fclose(file);
    return path;
}

void silenceLog() {
    engine::setLogSink([](const std::string&) {});
}

}  // namespace fuzz
