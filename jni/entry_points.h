#pragma once

#include <jni.h>

#include <ostream>

// What a host calls into the game. The Android host reaches these through its
// native methods; the headless and desktop hosts call them directly. Library
// load, the banner-space request and the advertisement reports may come from
// any thread; the rest run on the engine's thread.
namespace chalk {

// Library load: keeps the Java VM for later calls into Java; returns the JNI
// version the library needs (1.4, 65540).
int onLibraryLoad(JavaVM* vm);

// The host's renderer has a surface of width x height pixels. The first call
// launches the application; later ones re-initialise the graphics state and
// post "event_come_to_foreground".
void onRendererStart(int width, int height);

// The host asks for banner space; `text` is a decimal number.
void onBannerSpaceRequest(const char* text);

// The advertisement reports.
void onAdAvailable();
void onAdShown();

// The host went to the background / came back.
void onPause();
void onResume();

// For the headless host's `dump`: one `state: NAME=VALUE` line per game-state
// global, one `setting: KEY=VALUE` line per settings key, then
// `checkpoints: X,Y X,Y ...` when the running screen has a checkpoint list.
void dumpState(std::ostream& out);

}  // namespace chalk
