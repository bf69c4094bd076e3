#pragma once

// Every action the game uses, by family.
#include "engine/actions/action.h"
#include "engine/actions/call_func.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/composite_actions.h"
