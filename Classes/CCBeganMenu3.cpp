/*
 * Lets a swatch fire at touch start in band mode 1 only.
 */
#include "CCBeganMenu3.h"

#include <string>

#include "GameGlobals.h"
#include "engine/base/log.h"

// The mode test is needed because insideBand accepts every point in unlisted modes.
bool CCBeganMenu3::firesAtBegan() const { return scrollview_touch == 1 && insideBand(track_point); }

void CCBeganMenu3::reportInvalidState(const char* handler) const {
    engine::softAssert(false, (std::string("CCBeganMenu3::") + handler).c_str(),
                       "jni/../../Classes/CCBeganMenu3", __LINE__);
}
