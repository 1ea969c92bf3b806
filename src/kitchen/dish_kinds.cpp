// Registration of the kitchen's content kinds.
#include "kitchen/dish_kinds.h"

#include "data/content/content_database.h"
#include "kitchen/alice_level_so.h"
#include "kitchen/asia_fusion_level_so.h"
#include "kitchen/bento_level_so.h"
#include "kitchen/burgers_level_so.h"
#include "kitchen/donuts_level_so.h"
#include "kitchen/drink_plate_data_so.h"
#include "kitchen/egg_plate_data_so.h"
#include "kitchen/lucky_duck_level_so.h"
#include "kitchen/pizza_level_so.h"
#include "kitchen/sashimi_level_so.h"
#include "kitchen/sushi_level_so.h"
#include "kitchen/zone_data_so.h"

void RegisterDishKinds(ContentDatabase& db) {
    db.RegisterKind<EggPlateDataSO>("EggPlateDataSO");
    db.RegisterKind<DrinkPlateDataSO>("DrinkPlateDataSO");
}

void RegisterKitchenContentKinds(ContentDatabase& db) {
    RegisterDishKinds(db);
    db.RegisterKind<ZoneDataSO>("ZoneDataSO");
    db.RegisterKind<DonutsLevelSO>("DonutsLevelSO");
    db.RegisterKind<BurgersLevelSO>("BurgersLevelSO");
    db.RegisterKind<PizzaLevelSO>("PizzaLevelSO");
    db.RegisterKind<AsiaFusionLevelSO>("AsiaFusionLevelSO");
    db.RegisterKind<BentoLevelSO>("BentoLevelSO");
    db.RegisterKind<SashimiLevelSO>("SashimiLevelSO");
    db.RegisterKind<SushiLevelSO>("SushiLevelSO");
    db.RegisterKind<AliceLevelSO>("AliceLevelSO");
    db.RegisterKind<LuckyDuckLevelSO>("LuckyDuckLevelSO");
}
