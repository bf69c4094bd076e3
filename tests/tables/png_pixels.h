#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG's pixels as cairo holds them (premultiplied ARGB, rows downwards);
// false when it cannot be read.
bool readPngPixels(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);
