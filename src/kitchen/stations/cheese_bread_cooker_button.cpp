// The cheese-bread button's tap.
#include "kitchen/stations/cheese_bread_cooker_button.h"

#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/station_sounds.h"

// Passes the tap to the cooker zone and fires "AddElement" only when the zone accepts; the touch
// sound plays either way.
void CheeseBreadCookerButton::ClickButton() {
    if (cookerZone && cookerZone->ClickIngredient(ingredient)) FireTrigger("AddElement");
    StationSounds::Play(StationSound::Touch);
}
