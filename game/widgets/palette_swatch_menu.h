#pragma once

#include "game/widgets/tap_menu.h"

// A colour swatch of free drawing's horizontal palette: fires as the touch
// begins, and only in band mode 1 with the touch inside the band.
class PaletteSwatchMenu : public TapMenuFactory<PaletteSwatchMenu> {
public:
    std::string className() const override { return "PaletteSwatchMenu"; }

protected:
    bool firesAtBegan() const override;
    void reportInvalidState(const char* handler) const override;
};
