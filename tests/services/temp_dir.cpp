/*
 * Creates a uniquely named directory and later removes the whole tree, ignoring errors because a
 * destructor must not throw.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace chalk_test {

TempDir::TempDir() {
    char pattern[] = "/tmp/chalk-services-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = std::string(pattern) + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
    // Lets name contain subdirectories, since opening a file does not create its parents.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out << contents;
}

}  // namespace chalk_test
