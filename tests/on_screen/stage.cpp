// The on-screen tests drive the game on the lesson tests' stage.
#include "lesson/screen/lesson_stage.cpp"
