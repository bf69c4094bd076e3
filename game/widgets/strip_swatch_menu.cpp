/*
 * Supplies the state report for strip swatches; their firing rule is in the header.
 */
#include "game/widgets/strip_swatch_menu.h"

#include <string>

#include "engine/base/log.h"

void StripSwatchMenu::reportInvalidState(const char* handler) const {
    engine::softAssert(false, (std::string("CCBeganMenu4::") + handler).c_str(),
                       "jni/../../Classes/CCBeganMenu4", __LINE__);
}
