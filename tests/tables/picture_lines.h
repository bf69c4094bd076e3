#pragma once

#include <string>
#include <vector>

// The drawn lines of every picture as polylines, in list order, written by
// the picture generator beside these tests: lesson lines in design units,
// race lines where player 1's copy of the race picture shows them.
struct PictureLine {
    int k = 0;
    int step = 0;
    std::vector<double> xy;  // x0 y0 x1 y1 ...
};

struct PictureLines {
    std::vector<PictureLine> lesson;
    std::vector<PictureLine> race;
};

// Empty when the file cannot be read.
PictureLines readPictureLines(const std::string& path);

std::string pictureSourceDir();  // the repository checkout
std::string pictureAssetsDir();
