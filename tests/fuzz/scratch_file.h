#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A directory of this process's own under the temporary directory, made on
// first use, ending with '/'. The engine reads files by path, so each input is
// written there first.
const std::string& scratchDirectory();

// Writes the input as the file `name` in the scratch directory; its path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

// Engine log lines go nowhere: a fuzzer prints its own findings.
void silenceLog();

}  // namespace fuzz
