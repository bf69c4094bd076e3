/*
 * Switches the target node's visibility in update, whatever the progress, so one call is enough.
 * Show and Hide add no data, so clone is simply create.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show;
    action->autorelease();
    return action;
}

void Show::update(float) { target_->setVisible(true); }

Action* Show::clone() const { return create(); }

Hide* Hide::create() {
    auto* action = new Hide;
    action->autorelease();
    return action;
}

void Hide::update(float) { target_->setVisible(false); }

Action* Hide::clone() const { return create(); }

}  // namespace engine
