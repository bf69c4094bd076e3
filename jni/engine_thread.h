#pragma once

// Which thread may drive the engine through the Java host's entry points.
//
// The engine's thread is the thread of the host's first renderer start: the
// renderer runs the engine's frames, input and life-cycle there, and the
// engine takes no locks, so a host keeps that one thread for the life of the
// process. The renderer's entry points are refused on any other thread, and
// before the first renderer start, each time with one log line; the bridge's
// natives (banner space, advertisement reports) may come from any thread and
// are never checked.
namespace chalk {

// For the renderer start: the first call makes the calling thread the
// engine's. True when the caller is the engine's thread; otherwise logs
// "<entry> refused: not on the engine's thread".
bool claimEngineThread(const char* entry);

// For every other renderer entry point: true when the caller is the engine's
// thread; otherwise logs the same line.
bool onEngineThread(const char* entry);

}  // namespace chalk
