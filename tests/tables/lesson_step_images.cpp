/*
 * Turns a row of the step table and a step number into an image path and a placement on the
 * canvas; guides take the row's scale on both axes, small steps keep their own size.
 */
#include "tables/lesson_step_images.h"

#include <cstdio>

#include "tables/picture_lines.h"

std::string pictureStepImage(const char* format, int step) {
    char name[128];
    std::snprintf(name, sizeof name, format, step);
    return pictureAssetsDir() + "/" + name;
}

bool placeGuide(PictureCanvas& screen, const LessonStepRow& row, int step) {
    // Steps count from 1 and positions from 0: step 1 reads entry 0.
    const LessonStepPosition at = row.bigPositions[step - 1];
    return screen.place(pictureStepImage(row.bigFormat, step), at.x, at.y, row.bigScale, row.bigScale);
}

bool placeSmallStep(PictureCanvas& screen, const LessonStepRow& row, int step) {
    const LessonStepPosition at = row.smallPositions[step - 1];
    return screen.place(pictureStepImage(row.smallFormat, step), at.x, at.y, 1, 1);
}
