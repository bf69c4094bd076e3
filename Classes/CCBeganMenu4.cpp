/*
 * Names this menu in reports of a touch handler called in the wrong state.
 */
#include "CCBeganMenu4.h"

#include <string>

#include "engine/base/log.h"

void CCBeganMenu4::reportInvalidState(const char* handler) const {
    engine::softAssert(false, (std::string("CCBeganMenu4::") + handler).c_str(),
                       "jni/../../Classes/CCBeganMenu4", __LINE__);
}
