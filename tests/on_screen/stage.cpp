// The on-screen tests drive the game on the lesson tests' stage.
#include "lesson/lesson_stage.cpp"
