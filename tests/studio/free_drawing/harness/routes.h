#pragma once

#include "engine/base/geometry.h"
#include "studio/free_drawing/harness/script.h"

// Where the tests touch the screens (design units), and the ways into free
// drawing and the gallery that the game itself offers.
namespace chalk_test {

inline constexpr engine::Vec2 kMenuPlay{510, 242};
inline constexpr engine::Vec2 kMenuEdit{181, 261};
inline constexpr engine::Vec2 kMenuGallery{101, 360};
inline constexpr engine::Vec2 kPickerFirstLesson{280, 530};
inline constexpr engine::Vec2 kLessonNext{927, 394};
inline constexpr engine::Vec2 kPopupGallery{513, 159};

inline constexpr engine::Vec2 kCamera{947, 684};
inline constexpr engine::Vec2 kBack{105, 689};
inline constexpr engine::Vec2 kPencil{841, 60};
inline constexpr engine::Vec2 kBrush{913, 60};
inline constexpr engine::Vec2 kEraser{975, 60};
inline constexpr engine::Vec2 kKnob{671, 91};
inline constexpr engine::Vec2 kNotice{512, 384};
// Swatch i (1 to 20) once the palette has slid in, before any scrolling.
inline engine::Vec2 swatch(int i) { return {35.0f + 100.0f * static_cast<float>(i - 1), 100}; }

inline constexpr engine::Vec2 kGalleryBack{80, 700};
// The four places of a gallery page, top left first.
inline constexpr engine::Vec2 kFramePlaces[4] = {{280, 530}, {730, 530}, {280, 230}, {730, 230}};

// From launch: the splash, the main menu's entrance, the edit button; free
// drawing has just been built on a blank sheet.
inline Script openBlankSheet() { return Script().wait(4.5).tap(kMenuEdit).wait(0.5); }

// From launch to the gallery through the main menu's gallery button, which
// shows only once "Drawing_comes_from_home_screen" is 1.
inline Script openGallery() { return Script().wait(5).tap(kMenuGallery).wait(0.2); }

// A lesson's three steps, then the lesson-complete popup's gallery button.
inline Script lessonToFreeDrawing() {
    Script script;
    script.tap(kMenuPlay).wait(3.5).tap(kPickerFirstLesson).wait(8);
    for (int step = 0; step < 3; ++step) {
        const float y = 468 - 100.0f * static_cast<float>(step);
        script.drag({300, y}, {700, y - 50}, 0.5).wait(0.5).tap(kLessonNext).wait(1);
    }
    return script.wait(1).tap(kPopupGallery).wait(0.5);
}

inline Script openFromLesson() { return Script().wait(4.5).then(lessonToFreeDrawing()); }

// Swipes the gallery's pages one to the left (the next page).
inline Script& swipeToNextPage(Script& script) { return script.drag({800, 400}, {300, 400}, 0.2).wait(0.5); }

}  // namespace chalk_test
