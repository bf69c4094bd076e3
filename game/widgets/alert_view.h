#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

// A two-button alert for any screen: a red-tinted backdrop that fades in, a
// body that pulses as it appears, a title, a wrapped message and two buttons
// labelled by the caller. A button runs the caller's selector for it, with
// the target as argument, and then removes the alert. The target is kept
// alive until the alert is gone.
class AlertView : public engine::Layer {
public:
    using Selector = void (engine::Ref::*)(engine::Ref*);

    static AlertView* create(const std::string& title, const std::string& message,
                               const std::string& button1Text, const std::string& button2Text,
                               engine::Ref* target, Selector button1, Selector button2);

    // With the target's own members, e.g. (this, &MainMenu::onYes, &MainMenu::onNo).
    template <class T>
    static AlertView* create(const std::string& title, const std::string& message,
                               const std::string& button1Text, const std::string& button2Text, T* target,
                               void (T::*button1)(engine::Ref*), void (T::*button2)(engine::Ref*)) {
        return create(title, message, button1Text, button2Text, static_cast<engine::Ref*>(target),
                      static_cast<Selector>(button1), static_cast<Selector>(button2));
    }

    ~AlertView() override;

    void button1Callback(engine::Ref* sender);
    void button2Callback(engine::Ref* sender);
    // Removes the alert from its parent; its actions and timers stop.
    void cleanUpCallback();

    void cleanup() override;
    std::string className() const override { return "AlertView"; }

    static constexpr const char* kFontName = "Arial Rounded MT Bold";

private:
    AlertView() = default;
    void build(const std::string& title, const std::string& message, const std::string& button1Text,
               const std::string& button2Text);
    // Runs the selector on the next action step, then removes the alert.
    void pressButton(Selector selector);
    void callTarget(Selector selector);
    void dropTarget();

    engine::Ref* target_ = nullptr;
    Selector button1Selector_ = nullptr;
    Selector button2Selector_ = nullptr;
};
