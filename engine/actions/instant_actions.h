/*
 * Actions that show or hide the node they run on; target_ must be set before update is called.
 */
#pragma once

#include "engine/actions/action.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    void update(float progress) override;
    Action* clone() const override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float progress) override;
    Action* clone() const override;
};

}  // namespace engine
