#pragma once
// The shop values of every boost, one entry per boost kind in POWERUPS order. Content files name each entry's
// kind ("powerup": "TIME") so that a misplaced entry is refused instead of selling the wrong boost.

#include <vector>

#include "data/content/content_asset.h"
#include "data/content/powerup_details.h"
#include "data/content/powerups.h"

class PowerUpPricesSO : public ContentAsset {
public:
    // The entry of a boost kind. A value outside POWERUPS logs an error and gives an entry that never unlocks.
    const PowerupDetails& operator[](POWERUPS kind) const;
    const PowerupDetails& operator[](int index) const;
    const std::vector<PowerupDetails>& Powerups() const { return powerups; }

    // The boost kinds the player can use, in POWERUPS order.
    std::vector<POWERUPS> UnlockedPowerups(const PowerupDetails::DidUnlockLevel& didUnlockLevel) const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    std::vector<PowerupDetails> powerups;
    std::vector<int> kinds;  // the kind each entry names in the file, checked against its place
};
