// The content kinds of every subsystem, registered in one place before the content loads.
#include "data/content/content_database.h"
#include "data/content/event_content_kinds.h"
#include "data/content/game_content.h"
#include "data/content/settings_content_kinds.h"
#include "data/content/dish_kinds.h"

void RegisterContentKinds(ContentDatabase& database) {
    RegisterSettingsContentKinds(database);
    RegisterWorldContentKinds(database);
    RegisterKitchenContentKinds(database);
    RegisterEventContentKinds(database);
}
