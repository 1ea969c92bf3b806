// Registration of the kitchen's content kinds.
#include "data/content/dish_kinds.h"

#include "data/content/content_database.h"
#include "data/content/acaraje_plate_data_so.h"
#include "data/content/alice_level_so.h"
#include "data/content/asia_fusion_level_so.h"
#include "data/content/asian_meat_plate_data_so.h"
#include "data/content/asian_rice_plate_data_so.h"
#include "data/content/bento_level_so.h"
#include "data/content/bento_plate_data_so.h"
#include "data/content/burger_plate_data_so.h"
#include "data/content/burgers_level_so.h"
#include "data/content/chicken_plate_so.h"
#include "data/content/chile_plate_data_so.h"
#include "data/content/dessert_plate_data_so.h"
#include "data/content/donuts_level_so.h"
#include "data/content/drink_plate_data_so.h"
#include "data/content/egg_plate_data_so.h"
#include "data/content/enchilada_plate_so.h"
#include "data/content/feijoada_plate_data_so.h"
#include "data/content/hotdog_plate_data_so.h"
#include "data/content/ice_cream_plate_data_so.h"
#include "data/content/icecream_plate_data_so.h"
#include "data/content/lucky_duck_level_so.h"
#include "data/content/mexican_cake_plate_so.h"
#include "data/content/mexican_taco_plate_so.h"
#include "data/content/moqueca_plate_data_so.h"
#include "data/content/nacho_plate_data_so.h"
#include "data/content/picanha_plate_data_so.h"
#include "data/content/pizza_level_so.h"
#include "data/content/pizza_plate_data_so.h"
#include "data/content/pozole_plate_data_so.h"
#include "data/content/quesadilla_plate_so.h"
#include "data/content/ramen_plate_data_so.h"
#include "data/content/ribs_plate_data_so.h"
#include "data/content/sashimi_level_so.h"
#include "data/content/sashimi_plate_data_so.h"
#include "data/content/sushi_level_so.h"
#include "data/content/sushi_plate_data_so.h"
#include "data/content/taco_plate_so.h"
#include "data/content/tempura_plate_data_so.h"
#include "data/content/tonkatsu_plate_data_so.h"
#include "data/content/xinxim_plate_data_so.h"
#include "data/content/zone_data_so.h"

// Ties kind names to the classes that hold such content. Each RegisterKind call pairs a class, as
// template argument, with a string of the same spelling; the compiler checks the class but not the
// string, so a typing slip there still builds. RegisterKitchenContentKinds is the wider entry
// point: it runs RegisterDishKinds and then adds the zone and the level kinds. A new kind needs
// its header included above as well as its own line.
void RegisterDishKinds(ContentDatabase& db) {
    db.RegisterKind<EggPlateDataSO>("EggPlateDataSO");
    db.RegisterKind<DrinkPlateDataSO>("DrinkPlateDataSO");
    db.RegisterKind<DessertPlateDataSO>("DessertPlateDataSO");
    db.RegisterKind<BurgerPlateDataSO>("BurgerPlateDataSO");
    db.RegisterKind<HotdogPlateDataSO>("HotdogPlateDataSO");
    // Not the same kind as IcecreamPlateDataSO further down: the two names differ only in the case
    // of one letter.
    db.RegisterKind<IceCreamPlateDataSO>("IceCreamPlateDataSO");
    db.RegisterKind<PizzaPlateDataSO>("PizzaPlateDataSO");
    db.RegisterKind<AsianMeatPlateDataSO>("AsianMeatPlateDataSO");
    db.RegisterKind<AsianRicePlateDataSO>("AsianRicePlateDataSO");
    db.RegisterKind<RamenPlateDataSO>("RamenPlateDataSO");
    db.RegisterKind<SushiPlateDataSO>("SushiPlateDataSO");
    db.RegisterKind<BentoPlateDataSO>("BentoPlateDataSO");
    // Spelled with a small c in both class and string. Pairing this class with the string of
    // IceCreamPlateDataSO would compile and tie that name to the wrong class.
    db.RegisterKind<IcecreamPlateDataSO>("IcecreamPlateDataSO");
    db.RegisterKind<SashimiPlateDataSO>("SashimiPlateDataSO");
    db.RegisterKind<TempuraPlateDataSO>("TempuraPlateDataSO");
    db.RegisterKind<TonkatsuPlateDataSO>("TonkatsuPlateDataSO");
    // Some classes from here on end in PlateSO without Data, so the string has to be copied from
    // the class name and not built from one pattern.
    db.RegisterKind<ChickenPlateSO>("ChickenPlateSO");
    db.RegisterKind<MexicanCakePlateSO>("MexicanCakePlateSO");
    db.RegisterKind<MexicanTacoPlateSO>("MexicanTacoPlateSO");
    db.RegisterKind<ChilePlateDataSO>("ChilePlateDataSO");
    db.RegisterKind<NachoPlateDataSO>("NachoPlateDataSO");
    db.RegisterKind<PozolePlateDataSO>("PozolePlateDataSO");
    db.RegisterKind<EnchiladaPlateSO>("EnchiladaPlateSO");
    db.RegisterKind<QuesadillaPlateSO>("QuesadillaPlateSO");
    // Separate from MexicanTacoPlateSO above, with its own header and name.
    db.RegisterKind<TacoPlateSO>("TacoPlateSO");
    db.RegisterKind<FeijoadaPlateDataSO>("FeijoadaPlateDataSO");
    db.RegisterKind<PicanhaPlateDataSO>("PicanhaPlateDataSO");
    db.RegisterKind<MoquecaPlateDataSO>("MoquecaPlateDataSO");
    db.RegisterKind<RibsPlateDataSO>("RibsPlateDataSO");
    db.RegisterKind<AcarajePlateDataSO>("AcarajePlateDataSO");
    db.RegisterKind<XinximPlateDataSO>("XinximPlateDataSO");
}

void RegisterKitchenContentKinds(ContentDatabase& db) {
    // The dishes are included here, so a caller that wants the whole kitchen needs only this
    // function; calling RegisterDishKinds as well would register each dish a second time.
    RegisterDishKinds(db);
    db.RegisterKind<ZoneDataSO>("ZoneDataSO");
    // The level kinds are registered under their own names because they can read more than the
    // common fields: DonutsLevelSO adds two caps to LevelDifficultySO, and its own Read fetches
    // them.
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
