// One boost's shop values and the single-boost price derived from the pack.
#include "data/content/powerup_details.h"

#include <utility>

#include "data/content/content_reader.h"
#include "platform/device/log.h"

// Holds one boost's pack price, pack size, text keys and unlock place, filled either by this
// constructor or by Read. Check is a separate step that reports broken rules under the entry's
// place in the asset. GetIndividualPrice works from the pack price and size, while IsUnlocked
// leaves the decision to the caller's progress test.
PowerupDetails::PowerupDetails(int price, int amountToGive, std::string localizationString, std::string infoString,
                               int unlockWorld, int unlockRestaurant, int unlockLevelInRestaurant)
    : price(price),
      amountToGive(amountToGive),
      localizationString(std::move(localizationString)),
      infoString(std::move(infoString)),
      unlockRestaurant(unlockRestaurant),
      unlockWorld(unlockWorld),
      unlockLevelInRestaurant(unlockLevelInRestaurant) {}

int PowerupDetails::GetIndividualPrice() const {
    if (amountToGive <= 0) {
        // The loader refuses such a pack; a record made in code still must not divide by zero.
        Log::Error("PowerupDetails: a pack of " + std::to_string(amountToGive) +
                   " boosts has no unit price; using the pack price");
        return price;
    }
    // Integer division drops the remainder before the rounding: 40 gems for 3 boosts gives a unit
    // of 13.
    int unit = price / amountToGive;
    Log::Info(std::to_string(unit));
    // Dividing and multiplying by 5 cuts the unit down to a multiple of 5, and the added 5 lifts
    // it above: 13 becomes 10, then 15. A unit below 5, even 0, costs 5.
    int result = unit / 5 * 5 + 5;
    Log::Info(std::to_string(result));
    return result;
}

bool PowerupDetails::IsUnlocked(const DidUnlockLevel& didUnlockLevel) const {
    // An empty function counts as locked, since calling it would throw. The three indexes are
    // plain ints, so their order must match DidUnlockLevel: world, restaurant, level.
    return didUnlockLevel && didUnlockLevel(unlockWorld, unlockRestaurant, unlockLevelInRestaurant);
}

void PowerupDetails::Read(ContentReader& reader) {
    reader.Field("price", price);
    // An entry without this key keeps the member's default of 3.
    reader.Optional("amountToGive", amountToGive);
    reader.Field("localizationString", localizationString);
    reader.Field("infoString", infoString);
    reader.Field("unlockWorld", unlockWorld);
    reader.Field("unlockRestaurant", unlockRestaurant);
    reader.Field("unlockLevelInRestaurant", unlockLevelInRestaurant);
}

void PowerupDetails::Check(ContentChecker& checker, const std::string& field) const {
    checker.Require(price > 0, field + ".price", "must be above 0 gems");
    checker.Require(amountToGive > 0, field + ".amountToGive", "must be above 0 (it divides the pack price)");
    checker.Require(!localizationString.empty(), field + ".localizationString", "must name a localization key");
    checker.Require(!infoString.empty(), field + ".infoString", "must name a localization key");
    checker.Require(unlockWorld >= 0, field + ".unlockWorld", "must be a world index from 0");
    checker.Require(unlockRestaurant >= 0, field + ".unlockRestaurant", "must be a restaurant index from 0");
    checker.Require(unlockLevelInRestaurant >= 0, field + ".unlockLevelInRestaurant", "must be a level index from 0");
}
