#pragma once

namespace engine {

// The game's application object: the host drives its life cycle through it.
// There is one; constructing it registers it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    // Runs once, when the host first has a surface: the game sets up the
    // director and runs its first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    // The host went to the background (focus lost, minimised).
    virtual void applicationDidEnterBackground() = 0;
    // The host came back.
    virtual void applicationWillEnterForeground() = 0;

    void run() { applicationDidFinishLaunching(); }
};

}  // namespace engine
