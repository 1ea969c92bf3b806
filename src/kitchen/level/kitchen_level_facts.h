#pragma once
// The kitchen's answers to the records' questions about the pieces the level events carry. Each level piece that
// a record may be asked about installs them when made, so that a test building only a plate gets them too.

#include "data/player/level_events.h"

class KitchenLevelFacts : public LevelFacts {
public:
    const PlateDataSO* SoldDish(const Plate& plate) const override;
    bool Served(const Customer& customer) const override;
    std::optional<LevelTally> RunningLevel() const override;

    // Installs the one instance; cheap to repeat.
    static void Install();
};
