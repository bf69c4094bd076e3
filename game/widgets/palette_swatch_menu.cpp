/*
 * Decides when a palette swatch fires; the mode test is needed because insideBand() alone accepts
 * every point outside modes 1 and 2.
 */
#include "game/widgets/palette_swatch_menu.h"

#include <string>

#include "game/app/game_state.h"
#include "engine/base/log.h"

bool PaletteSwatchMenu::firesAtBegan() const { return tapMenuBand == 1 && insideBand(trackPoint_); }

void PaletteSwatchMenu::reportInvalidState(const char* handler) const {
    engine::softAssert(false, (std::string("CCBeganMenu3::") + handler).c_str(),
                       "jni/../../Classes/CCBeganMenu3", __LINE__);
}
