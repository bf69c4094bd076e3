#pragma once

#include "CCBeganMenu2.h"

// A colour swatch of free drawing's horizontal palette: fires as the touch
// begins, and only in band mode 1 with the touch inside the band.
class CCBeganMenu3 : public BeganMenuCreation<CCBeganMenu3> {
public:
    std::string className() const override { return "CCBeganMenu3"; }

protected:
    bool firesAtBegan() const override;
    void reportInvalidState(const char* handler) const override;
};
