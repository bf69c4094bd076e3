#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// CRC-32 (IEEE, as zlib computes it).
uint32_t crc32(std::string_view data);

}  // namespace engine
