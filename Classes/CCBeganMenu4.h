#pragma once

#include "CCBeganMenu2.h"

// A colour swatch of the lesson screen's vertical strip: fires as the touch
// begins when the touch lies inside the band of the current mode.
class CCBeganMenu4 : public BeganMenuCreation<CCBeganMenu4> {
public:
    std::string className() const override { return "CCBeganMenu4"; }

protected:
    bool firesAtBegan() const override { return insideBand(track_point); }
    void reportInvalidState(const char* handler) const override;
};
