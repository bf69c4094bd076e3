#pragma once

// A lesson played from the main menu to its popup: the picker paged to the
// picture, one finger along every checkpoint, each step's next button.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "game/tables/lesson_path_table.h"
#include "game/tables/lesson_step_table.h"
#include "studio/free_drawing/harness/routes.h"
#include "studio/free_drawing/harness/script.h"

namespace chalk_test {

struct Lesson {
    const char* name;
    int picture;
};

inline void PrintTo(const Lesson& lesson, std::ostream* out) { *out << lesson.name; }

inline Script lessonToPopup(const Lesson& lesson) {
    Script script;
    script.wait(4.8).tap(kMenuPlay).wait(3.4);
    const int page = (lesson.picture - 1) / 4;
    for (int i = 0; i < page; ++i) script.drag({900, 740}, {600, 740}, 0.25).wait(0.4);
    const engine::Vec2 slots[] = {{280, 530}, {730, 530}, {280, 230}, {730, 230}};
    script.tap(slots[(lesson.picture - 1) % 4]).wait(8);
    // One finger along the checkpoints, in moves of at most 5 units.
    const auto list = lessonPathList(lesson.picture);
    engine::Vec2 at{static_cast<float>(list[0].x), static_cast<float>(list[0].y)};
    script.down(at).frames(1);
    for (const LessonPathPoint& p : list) {
        const engine::Vec2 next{static_cast<float>(p.x), static_cast<float>(p.y)};
        const int moves = std::max(1, static_cast<int>(std::ceil((next - at).length() / 5)));
        for (int i = 1; i <= moves; ++i) script.move(at + (next - at) * (static_cast<float>(i) / moves)).frames(1);
        at = next;
    }
    script.up(at).frames(1);
    for (int step = 1; step <= lessonStepRow(lesson.picture)->steps; ++step)
        script.tap({500, 420}).tap(kLessonNext).wait(0.3);
    return script.wait(1.6).dump();
}

}  // namespace chalk_test
