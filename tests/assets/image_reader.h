#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace asset_tests {

// A decoded picture as premultiplied ARGB pixels, one uint32 each (0xAARRGGBB), rows top
// to bottom: what cairo gives for a PNG, and the same layout for a JPEG.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    static std::uint8_t alpha(std::uint32_t p) { return p >> 24; }
    static std::uint8_t red(std::uint32_t p) { return (p >> 16) & 0xff; }
    static std::uint8_t green(std::uint32_t p) { return (p >> 8) & 0xff; }
    static std::uint8_t blue(std::uint32_t p) { return p & 0xff; }
};

// Decodes a PNG (through cairo) or a JPEG (through libjpeg); nothing when it fails.
std::optional<Picture> readPicture(const std::string& path);

}  // namespace asset_tests
