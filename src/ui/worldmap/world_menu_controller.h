#pragma once
// The world map's scene controller. For now only the flag that open windows raise so that the map does not
// open the current restaurant by itself behind them.

#include "platform/engine/component.h"

class WorldMenuController : public engine::Component {
public:
    // While set, the map's delayed automatic opening of the current restaurant is skipped. Every window sets it
    // when it opens and clears it when it closes, even while another window is still up. Cleared between runs.
    static bool InterruptAutoOpen;
};
