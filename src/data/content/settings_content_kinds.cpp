// Registers the settings, shop, tutorial and achievement kinds under the names the content files use.
#include "data/content/settings_content_kinds.h"

#include "data/content/achievement_so.h"
#include "data/content/ads_placement_so.h"
#include "data/content/content_database.h"
#include "data/content/game_economy_so.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/piece_of_cake_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/seasonal_bundle_so.h"
#include "data/content/tutorial_customer_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/tutorial_restaurant_step_so.h"

// Ties each C++ type to the name that content files use for it. The name is a plain string,
// separate from the type: renaming a class leaves the string as it was, and changing the string
// means changing the content files that use it. A new kind of this group needs its header above
// and a line here. The types are template arguments, so their full definitions are included in
// this file, while callers need only the function's declaration.
void RegisterSettingsContentKinds(ContentDatabase& database) {
    database.RegisterKind<GameSettingsSO>("GameSettingsSO");
    database.RegisterKind<GameIDsSO>("GameIDsSO");
    database.RegisterKind<GameEconomySO>("GameEconomySO");
    database.RegisterKind<PowerUpPricesSO>("PowerUpPricesSO");
    database.RegisterKind<PieceOfCakeSO>("PieceOfCakeSO");
    database.RegisterKind<AdsPlacementSO>("AdsPlacementSO");
    database.RegisterKind<InAppSO>("InAppSO");
    database.RegisterKind<SeasonalBundleSO>("SeasonalBundleSO");
    database.RegisterKind<TutorialLevelSO>("TutorialLevelSO");
    database.RegisterKind<TutorialCustomerSO>("TutorialCustomerSO");
    database.RegisterKind<TutorialRestaurantStepSO>("TutorialRestaurantStepSO");
    database.RegisterKind<AchievementSO>("AchievementSO");
}
