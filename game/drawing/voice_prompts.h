#pragma once

#include <array>

#include "engine/base/random.h"

// Spoken prompts, played as sound effects whatever the music switch says.

// Called every 18 s while no finger paints (the lesson and free drawing).
inline constexpr std::array<const char*, 3> kIdleVoicePrompts{
    "hello are you there.mp3",
    "hello where are you.mp3",
    "it's drawing with fun come back.mp3",
};

// The lesson's praise, every 4 s while a stroke goes on. "you draw very
// well.mp3" stands twice, so it comes twice as often.
inline constexpr std::array<const char*, 10> kPraiseVoicePrompts{
    "i'm sure you will have fun.mp3",
    "erase the drawing if you want to.mp3",
    "it's easy.mp3",
    "very good.mp3",
    "you draw very well.mp3",
    "wow splend it.mp3",
    "very intelligent .mp3",
    "you draw very well.mp3",
    "beautiful.mp3",
    "it's drawing with fun come back.mp3",
};

// One clip of the list, uniformly at random from the game's random source.
template <std::size_t N>
const char* pickVoicePrompt(const std::array<const char*, N>& prompts) {
    return prompts[static_cast<std::size_t>(engine::randomInt()) % N];
}
