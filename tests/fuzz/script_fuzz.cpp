// The headless host's script parser on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    headless::Script script = headless::parseScript(in);
    // A bad line leaves nothing to run.
    if (script.error && !script.commands.empty()) std::abort();
    return 0;
}
