#pragma once
// A coin picture that shows the coin of the world being played or shown: every world pays in its own coin.

#include "platform/engine/component.h"

class ReplaceCoin : public engine::Component {
protected:
    // The image on this object takes the current world's generic coin (through the root controller).
    void Start() override;
};
