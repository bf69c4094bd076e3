#pragma once

#include <string>

#include "game/tables/lesson_step_table.h"
#include "tables/picture_canvas.h"

// Path of step image `step` (1-based) of a file name format with one "%d".
std::string pictureStepImage(const char* format, int step);

// Places the big guide image of a step (1-based) where the lesson shows it,
// at the picture's guide scale; false when the image cannot be read.
bool placeGuide(PictureCanvas& screen, const LessonStepRow& row, int step);

// Places the small step image of a step (1-based) where the board shows it.
bool placeSmallStep(PictureCanvas& screen, const LessonStepRow& row, int step);
