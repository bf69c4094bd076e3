#pragma once

#include "game/widgets/tap_menu.h"

// A colour swatch of the lesson screen's vertical strip: fires as the touch
// begins when the touch lies inside the band of the current mode.
class StripSwatchMenu : public TapMenuFactory<StripSwatchMenu> {
public:
    std::string className() const override { return "StripSwatchMenu"; }

protected:
    bool firesAtBegan() const override { return insideBand(trackPoint_); }
    void reportInvalidState(const char* handler) const override;
};
