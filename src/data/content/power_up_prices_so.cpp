// The boost prices asset: lookup by kind, the unlocked boosts, and the one-entry-per-kind rule.
#include "data/content/power_up_prices_so.h"

#include <climits>

#include "data/content/content_reader.h"
#include "platform/device/log.h"

namespace {
// Never sold and never unlocked: what a bad index gets instead of a crash.
const PowerupDetails kMissingPowerup(INT_MAX, 3, "", "", INT_MAX, INT_MAX, INT_MAX);
}  // namespace

// Serves the boost prices by position, relying on a boost kind's number being its index in
// `powerups`. Read fills two parallel lists, the details and the kind each entry names, and Check
// compares the names with the positions. The lookups and UnlockedPowerups don't consult `kinds`
// again, so they give the right boost for content that has passed Check.
const PowerupDetails& PowerUpPricesSO::operator[](POWERUPS kind) const {
    return (*this)[static_cast<int>(kind)];
}

const PowerupDetails& PowerUpPricesSO::operator[](int index) const {
    if (index < 0 || index >= static_cast<int>(powerups.size())) {
        Log::Error("PowerUpPrices: no boost of index " + std::to_string(index) + " in " + AssetName());
        return kMissingPowerup;
    }
    return powerups[static_cast<size_t>(index)];
}

std::vector<POWERUPS> PowerUpPricesSO::UnlockedPowerups(const PowerupDetails::DidUnlockLevel& didUnlockLevel) const {
    std::vector<POWERUPS> unlocked;
    for (size_t i = 0; i < powerups.size(); ++i) {
        // The position becomes the kind: an unlocked entry 3 is reported as INSTANT_COOK.
        if (powerups[i].IsUnlocked(didUnlockLevel)) unlocked.push_back(static_cast<POWERUPS>(i));
    }
    return unlocked;
}

void PowerUpPricesSO::Read(ContentReader& reader) {
    reader.Array("powerups", [this](ContentReader& entry) {
        // No position equals -1, so an entry whose kind stays unset fails the comparison in Check.
        int kind = -1;
        entry.Enum("powerup", kind, PowerupNames());
        kinds.push_back(kind);
        PowerupDetails details;
        details.Read(entry);
        powerups.push_back(std::move(details));
    });
}

void PowerUpPricesSO::Check(ContentChecker& checker) const {
    checker.Require(powerups.size() == static_cast<size_t>(kPowerupCount), "powerups",
                    "needs one entry per boost kind (" + std::to_string(kPowerupCount) + ")");
    for (size_t i = 0; i < powerups.size(); ++i) {
        std::string field = "powerups[" + std::to_string(i) + "]";
        // The message looks up PowerupNames()[i] even when the rule holds, so an eighth entry (i =
        // 7) must not get here.
        if (i < static_cast<size_t>(kPowerupCount)) {
            checker.Require(kinds[i] == static_cast<int>(i), field + ".powerup",
                            "entry " + std::to_string(i) + " must be " + PowerupNames()[i] + " (POWERUPS order)");
        }
        powerups[i].Check(checker, field);
    }
}
