// The cheese-bread button's tap.
#include "kitchen/cheese_bread_cooker_button.h"

#include "kitchen/cooker_zone.h"
#include "kitchen/station_sounds.h"

// Offers its ingredient to the cooker zone, animating only if accepted; the touch sound plays
// regardless.
void CheeseBreadCookerButton::ClickButton() {
    if (cookerZone && cookerZone->ClickIngredient(ingredient)) FireTrigger("AddElement");
    StationSounds::Play(StationSound::Touch);
}
