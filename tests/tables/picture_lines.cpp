/*
 * Loads the generator's polylines, one per text line: a kind, a picture number, a step, then
 * coordinates until no number follows. A kind other than "race" lands in the lesson list.
 */
#include "tables/picture_lines.h"

#include <fstream>
#include <sstream>

PictureLines readPictureLines(const std::string& path) {
    PictureLines lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        std::string kind;
        PictureLine line;
        words >> kind >> line.k >> line.step;
        for (double v; words >> v;) line.xy.push_back(v);
        (kind == "race" ? lines.race : lines.lesson).push_back(std::move(line));
    }
    return lines;
}

// Both directories are macros set at compile time.
std::string pictureSourceDir() { return CHALK_SOURCE_DIR; }

std::string pictureAssetsDir() { return CHALK_ASSETS_DIR; }

