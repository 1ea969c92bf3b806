// Registration of the kitchen's content kinds.
#include "kitchen/dish_kinds.h"

#include "data/content/content_database.h"
#include "kitchen/acaraje_plate_data_so.h"
#include "kitchen/alice_level_so.h"
#include "kitchen/asia_fusion_level_so.h"
#include "kitchen/asian_meat_plate_data_so.h"
#include "kitchen/asian_rice_plate_data_so.h"
#include "kitchen/bento_level_so.h"
#include "kitchen/bento_plate_data_so.h"
#include "kitchen/burger_plate_data_so.h"
#include "kitchen/burgers_level_so.h"
#include "kitchen/chicken_plate_so.h"
#include "kitchen/chile_plate_data_so.h"
#include "kitchen/dessert_plate_data_so.h"
#include "kitchen/donuts_level_so.h"
#include "kitchen/drink_plate_data_so.h"
#include "kitchen/egg_plate_data_so.h"
#include "kitchen/enchilada_plate_so.h"
#include "kitchen/feijoada_plate_data_so.h"
#include "kitchen/hotdog_plate_data_so.h"
#include "kitchen/ice_cream_plate_data_so.h"
#include "kitchen/icecream_plate_data_so.h"
#include "kitchen/lucky_duck_level_so.h"
#include "kitchen/mexican_cake_plate_so.h"
#include "kitchen/mexican_taco_plate_so.h"
#include "kitchen/moqueca_plate_data_so.h"
#include "kitchen/nacho_plate_data_so.h"
#include "kitchen/picanha_plate_data_so.h"
#include "kitchen/pizza_level_so.h"
#include "kitchen/pizza_plate_data_so.h"
#include "kitchen/pozole_plate_data_so.h"
#include "kitchen/quesadilla_plate_so.h"
#include "kitchen/ramen_plate_data_so.h"
#include "kitchen/ribs_plate_data_so.h"
#include "kitchen/sashimi_level_so.h"
#include "kitchen/sashimi_plate_data_so.h"
#include "kitchen/sushi_level_so.h"
#include "kitchen/sushi_plate_data_so.h"
#include "kitchen/taco_plate_so.h"
#include "kitchen/tempura_plate_data_so.h"
#include "kitchen/tonkatsu_plate_data_so.h"
#include "kitchen/xinxim_plate_data_so.h"
#include "kitchen/zone_data_so.h"

// Binds kitchen dish, zone and level types to the names by which the content database knows them.
// RegisterKitchenContentKinds is the wider entry point: it runs RegisterDishKinds first, then adds
// the zone kind and the level kinds to the same database. Nothing is returned or kept here, so the
// ContentDatabase passed in holds the whole result. In each call the template argument picks the
// C++ type and the literal gives its name. The compiler does not tie the two together, so renaming
// a class leaves its string as it was.
void RegisterDishKinds(ContentDatabase& db) {
    db.RegisterKind<EggPlateDataSO>("EggPlateDataSO");
    db.RegisterKind<DrinkPlateDataSO>("DrinkPlateDataSO");
    db.RegisterKind<DessertPlateDataSO>("DessertPlateDataSO");
    db.RegisterKind<BurgerPlateDataSO>("BurgerPlateDataSO");
    db.RegisterKind<HotdogPlateDataSO>("HotdogPlateDataSO");
    // This kind and IcecreamPlateDataSO further down differ in a single capital letter, yet they
    // are two classes with their own headers. Keep both spellings exactly, in the type and in the
    // string, or one dish takes the other's name.
    db.RegisterKind<IceCreamPlateDataSO>("IceCreamPlateDataSO");
    db.RegisterKind<PizzaPlateDataSO>("PizzaPlateDataSO");
    db.RegisterKind<AsianMeatPlateDataSO>("AsianMeatPlateDataSO");
    db.RegisterKind<AsianRicePlateDataSO>("AsianRicePlateDataSO");
    db.RegisterKind<RamenPlateDataSO>("RamenPlateDataSO");
    db.RegisterKind<SushiPlateDataSO>("SushiPlateDataSO");
    db.RegisterKind<BentoPlateDataSO>("BentoPlateDataSO");
    db.RegisterKind<IcecreamPlateDataSO>("IcecreamPlateDataSO");
    db.RegisterKind<SashimiPlateDataSO>("SashimiPlateDataSO");
    db.RegisterKind<TempuraPlateDataSO>("TempuraPlateDataSO");
    db.RegisterKind<TonkatsuPlateDataSO>("TonkatsuPlateDataSO");
    db.RegisterKind<ChickenPlateSO>("ChickenPlateSO");
    db.RegisterKind<MexicanCakePlateSO>("MexicanCakePlateSO");
    // MexicanTacoPlateSO and TacoPlateSO are registered as separate kinds, so one does not stand
    // in for the other.
    db.RegisterKind<MexicanTacoPlateSO>("MexicanTacoPlateSO");
    db.RegisterKind<ChilePlateDataSO>("ChilePlateDataSO");
    db.RegisterKind<NachoPlateDataSO>("NachoPlateDataSO");
    db.RegisterKind<PozolePlateDataSO>("PozolePlateDataSO");
    db.RegisterKind<EnchiladaPlateSO>("EnchiladaPlateSO");
    db.RegisterKind<QuesadillaPlateSO>("QuesadillaPlateSO");
    db.RegisterKind<TacoPlateSO>("TacoPlateSO");
    db.RegisterKind<FeijoadaPlateDataSO>("FeijoadaPlateDataSO");
    db.RegisterKind<PicanhaPlateDataSO>("PicanhaPlateDataSO");
    db.RegisterKind<MoquecaPlateDataSO>("MoquecaPlateDataSO");
    db.RegisterKind<RibsPlateDataSO>("RibsPlateDataSO");
    db.RegisterKind<AcarajePlateDataSO>("AcarajePlateDataSO");
    db.RegisterKind<XinximPlateDataSO>("XinximPlateDataSO");
}

void RegisterKitchenContentKinds(ContentDatabase& db) {
    // The dishes come in through this call, so code that registers the kitchen's kinds here need
    // not call RegisterDishKinds as well; doing both would register each dish twice on the same
    // database.
    RegisterDishKinds(db);
    // Zones get a single kind, whatever dish they serve, while levels get a kind per kitchen
    // below. A new level class needs its own line here, next to its include.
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
