// Level tuning: reading, the rules a playable level follows, and remote retuning.
#include "data/content/level_difficulty_so.h"

#include <algorithm>

#include "data/content/content_database.h"
#include "data/content/customers_so.h"
#include "data/content/drink_plate_data_so.h"
#include "data/content/event_level.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tutorial_customer_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/zone_data_so.h"
#include "data/player/root_records.h"
#include "data/save/remote_level.h"
#include "platform/device/log.h"

namespace {
// Why the tuning cannot run, or empty.
std::string TuningProblem(int maxConcurrent, float waitTime, float speed, float time, int customers,
                          const std::vector<int>& maxPlates) {
    // The checks run in order and the first failure is the one reported. ApplyRemoteLevel calls
    // this before it copies anything, so the function must judge the passed values and not the
    // members.
    if (maxConcurrent < 1 || maxConcurrent > LevelDifficultySO::kMaxConcurrentCustomers) {
        return "maxConcurrentCustomers " + std::to_string(maxConcurrent) + " is not 1 to 4";
    }
    // Written as a negated comparison so that NaN is refused as well: NaN > 0 is false, whereas a
    // test for waitTime <= 0 would let it through.
    if (!(waitTime > 0)) return "customersWaitTime must be above 0";
    if (!(speed > 0)) return "customerMovementSpeed must be above 0";
    if (time < 0) return "time cannot be negative";
    // A time of 0 means the level is measured by its customers, so at least one is needed. A timed
    // level may pass with any count.
    if (time == 0 && customers < 1) return "a customer-count level needs customers";
    for (int cap : maxPlates) {
        if (cap < 0) return "maxPlates cannot hold a negative cap";
    }
    return {};
}

// A drink zone shows from the level after its unlock number; other zones from that number.
bool ZoneHidden(const ZoneDataSO* zone, int levelNumber) {
    int unlock = zone->ZoneUnlockLevel();
    bool drink = dynamic_cast<const DrinkPlateDataSO*>(zone->plate) != nullptr;
    // With an unlock number of 5, a drink zone is still hidden at level 5 and shows from 6, while
    // another zone already shows at 5. A zone without a plate fails the cast and follows the
    // second rule.
    return drink ? levelNumber <= unlock : levelNumber < unlock;
}

// Why the scripted dish cannot be made in this kitchen at this level, or empty.
std::string TutorialDishProblem(const TutorialPlate& dish, const std::vector<ZoneDataSO*>& zones, int levelNumber) {
    const ZoneDataSO* zone = nullptr;
    for (const ZoneDataSO* z : zones) {
        // The first zone with the wanted plate type is taken, and later zones of the same type are
        // not tried. Zones without a plate are skipped.
        if (z->plate && z->plate->plateType == dish.PlateType()) {
            zone = z;
            break;
        }
    }
    std::string name = PlateTypeName(dish.PlateType());
    if (!zone) return "the kitchen has no " + name + " zone";
    if (ZoneHidden(zone, levelNumber)) return "the " + name + " zone is hidden at level " + std::to_string(levelNumber);
    PlateDataSO* plate = zone->plate;
    std::vector<int> indexes;
    for (const IngredientSO* ingredient : dish.Ingredients()) {
        // Ingredients are compared by pointer, and the position found here is what gets collected,
        // because the plate's combinations are lists of such positions.
        auto it = std::find(plate->ingredients.begin(), plate->ingredients.end(), ingredient);
        if (it == plate->ingredients.end()) {
            return ingredient->AssetName() + " is not an ingredient of " + plate->AssetName();
        }
        // An ingredient that unlocks exactly at this level is allowed; only a later unlock is a
        // problem.
        if (ingredient->unlockLevel > levelNumber) {
            return ingredient->AssetName() + " unlocks at level " + std::to_string(ingredient->unlockLevel) +
                   ", after level " + std::to_string(levelNumber);
        }
        indexes.push_back(static_cast<int>(it - plate->ingredients.begin()));
    }
    // Both sides are sorted so that the order of ingredients does not matter: a dish scripted as
    // positions 2, 0 matches the combination 0, 2. Repeats are kept, so 0, 0, 2 would not match
    // it.
    std::sort(indexes.begin(), indexes.end());
    // Taken by value on purpose: the sort below must not reorder the plate's own combination.
    for (auto combination : plate->AllCombinations()) {
        std::sort(combination.begin(), combination.end());
        if (combination == indexes) return {};
    }
    return "these ingredients are no combination of " + plate->AssetName();
}
}  // namespace

// Searches the restaurant's slots for this variant's level, so the third slot gives 3. The result
// is 0 when a back-link is missing or the restaurant does not list the level.
int LevelDifficultySO::LevelNumber() const {
    if (!level || !level->restaurant) return 0;
    const auto& slots = level->restaurant->restaurantLevels;
    auto it = std::find(slots.begin(), slots.end(), level);
    return it == slots.end() ? 0 : static_cast<int>(it - slots.begin()) + 1;
}

bool LevelDifficultySO::ApplyRemoteLevel(const RemoteLevel& record) {
    // Logs the reason and returns false, which lets each check below end the method in one
    // statement.
    auto refuse = [&](const std::string& why) {
        Log::Warning("Remote level refused for " + AssetName() + ": " + why + "; the authored tuning stays");
        return false;
    };
    if (!record.mp) return refuse("the record has no maxPlates (mp)");
    // The kitchen the caps are counted against: the variant's own, or the one the event part will use.
    RestaurantSO* kitchen = level && level->restaurant ? level->restaurant : nullptr;
    // An event variant is measured against its event part's restaurant even when the record has no
    // event data of its own.
    if (eventLevel) kitchen = eventLevel->Restaurant();
    // Event data sent to a variant without an event part is ignored, and the rest of the record
    // can still be applied.
    const bool applyEvent = eventLevel && record.el;
    RootRecords* root = RootRecords::Get();
    if (applyEvent) {
        if (!root) return refuse("there is no world list to place the event part's restaurant");
        // The kitchen goes in by address so that this check can replace it with the restaurant the
        // record names. It has to run before the zone count below, which must use the kitchen the
        // level will end up with.
        std::string problem = eventLevel->RemoteProblem(*record.el, root->WorldSettings(), &kitchen);
        if (!problem.empty()) return refuse("event part: " + problem);
    }
    // Caps are matched to zones by position, so the lengths must be equal: 3 caps for a kitchen of
    // 4 zones are refused. Without a known kitchen the comparison is skipped.
    if (kitchen && record.mp->size() != kitchen->zones.size()) {
        return refuse("mp has " + std::to_string(record.mp->size()) + " entries for " +
                      std::to_string(kitchen->zones.size()) + " zones");
    }
    std::string problem = TuningProblem(record.mcc, record.cwt, record.cms, record.t, record.nc, *record.mp);
    if (!problem.empty()) return refuse(problem);

    // All checks lie above this line and all writes below it. A refusal added further down would
    // leave the variant half changed.
    ticketLevel = record.tl;
    levelStartTime = record.lst;
    numberCustomers = record.nc;
    maxConcurrentCustomers = record.mcc;
    customerMovementSpeed = record.cms;
    customersWaitTime = record.cwt;
    increaseTimePercent = record.itp;
    queueTime = record.qt;
    time = record.t;
    coins = record.c;
    dishes = record.d;
    likes = record.l;
    combos = record.co;
    customersCantGo = record.ccg;
    noBurn = record.nb;
    noGarbage = record.ng;
    levelCoins = record.lc;
    levelDish = record.ld;
    onePlate = record.op;
    twoPlate = record.tp;
    threePlate = record.thp;
    maxPlates = *record.mp;
    // The root is known to exist here, because applyEvent with no root was refused earlier.
    if (applyEvent) eventLevel->ApplyRemoteConfig(*record.el, root->WorldSettings());
    return true;
}

// The mirror of ApplyRemoteLevel, field by field. A tuning value added to one must be added to the
// other, or it is lost when a level is exported and applied again.
RemoteLevel LevelDifficultySO::AsRemoteLevel(const std::vector<WorldSettingsSO*>& worlds) const {
    RemoteLevel r;
    r.tl = ticketLevel;
    r.lst = levelStartTime;
    r.nc = numberCustomers;
    r.mcc = maxConcurrentCustomers;
    r.cms = customerMovementSpeed;
    r.cwt = customersWaitTime;
    r.itp = increaseTimePercent;
    r.qt = queueTime;
    r.t = time;
    r.c = coins;
    r.d = dishes;
    r.l = likes;
    r.co = combos;
    r.ccg = customersCantGo;
    r.nb = noBurn;
    r.ng = noGarbage;
    r.lc = levelCoins;
    r.ld = levelDish;
    r.op = onePlate;
    r.tp = twoPlate;
    r.thp = threePlate;
    r.mp = maxPlates;
    // Without an event part `el` is left unset, which ApplyRemoteLevel takes as nothing to apply.
    if (eventLevel) r.el = SerializableEventLevel(*eventLevel, worlds);
    return r;
}

// The `level` back-link is not read here; InitLevelDifficultySettings sets it during linking. Both
// references at the end are optional, and their absence marks a variant without a lesson or
// without an event part.
void LevelDifficultySO::Read(ContentReader& r) {
    r.Field("ticketLevel", ticketLevel);
    r.Field("levelStartTime", levelStartTime);
    r.Field("numberCustomers", numberCustomers);
    r.Field("time", time);
    r.Field("maxConcurrentCustomers", maxConcurrentCustomers);
    r.Field("customerMovementSpeed", customerMovementSpeed);
    r.Field("customersWaitTime", customersWaitTime);
    r.Field("increaseTimePercent", increaseTimePercent);
    r.Field("queueTime", queueTime);
    r.Field("coins", coins);
    r.Field("dishes", dishes);
    r.Field("likes", likes);
    r.Field("combos", combos);
    r.Field("customersCantGo", customersCantGo);
    r.Field("noBurn", noBurn);
    r.Field("noGarbage", noGarbage);
    r.Field("levelCoins", levelCoins);
    r.Field("levelDish", levelDish);
    r.Field("onePlate", onePlate);
    r.Field("twoPlate", twoPlate);
    r.Field("threePlate", threePlate);
    r.Field("maxPlates", maxPlates);
    r.OptionalRef("tutorial", tutorial);
    r.OptionalRef("eventLevel", eventLevel);
}

// The first checks judge the values alone. The later ones compare them with the kitchen and rely
// on the links, so they are left out when no restaurant is known.
void LevelDifficultySO::Check(ContentChecker& c) const {
    c.Require(maxConcurrentCustomers >= 1 && maxConcurrentCustomers <= kMaxConcurrentCustomers,
              "maxConcurrentCustomers",
              [&] { return "must be 1 to 4 (a kitchen has 4 seats), is " + std::to_string(maxConcurrentCustomers); });
    // With the present limits the worst case is 4 customers times 3 dishes, 12 icons out of 24.
    // The check matters if one of the constants is changed.
    c.Require(maxConcurrentCustomers * kMaxDishesPerOrder <= kOrderIcons, "maxConcurrentCustomers",
              "times 3 dishes must stay within the 24 order icons of a zone");
    c.Require(customersWaitTime > 0, "customersWaitTime", "must be above 0");
    c.Require(customerMovementSpeed > 0, "customerMovementSpeed", "must be above 0");
    c.Require(time >= 0, "time", "cannot be negative");
    // Passes for any timed level; only a time of 0 makes the customer count matter.
    c.Require(time != 0 || numberCustomers >= 1, "numberCustomers", "a customer-count level needs customers");
    c.Require(levelStartTime >= 0 && queueTime >= 0, "queueTime", "waits cannot be negative");
    c.Require(coins >= 0 && dishes >= 0 && likes >= 0 && combos >= 0, "coins", "goals cannot be negative");
    c.Require(levelCoins >= 0 && levelDish >= 0, "levelCoins", "order totals cannot be negative");
    c.Require(onePlate >= 0 && twoPlate >= 0 && threePlate >= 0, "onePlate", "order-size weights cannot be negative");
    c.Require(increaseTimePercent >= 0, "increaseTimePercent", "cannot be negative");
    for (size_t i = 0; i < maxPlates.size(); ++i) {
        c.Require(
            maxPlates[i] >= 0, [i] { return "maxPlates[" + std::to_string(i) + "]"; },
            [] { return "a cap cannot be negative"; });
    }

    // An event level plays in its event part's kitchen, whatever world (if any) holds the variant.
    const RestaurantSO* restaurant = eventLevel ? eventLevel->Restaurant() : level ? level->restaurant : nullptr;
    if (!restaurant) return;  // no kitchen to compare with

    const ContentDatabase& db = c.Database();
    auto customers = db.All<CustomersSO>();
    int world = GameWorldIndex(db, restaurant->worldSettings);
    // The world index is used as a position in the per-world table, so it is checked against both
    // ends first. A restaurant whose world is not found, or lies beyond the table, skips this
    // limit.
    if (!customers.empty() && world >= 0 && world < static_cast<int>(customers[0]->maxCustomersWorld.size())) {
        int allowed = customers[0]->maxCustomersWorld[world];
        c.Require(maxConcurrentCustomers <= allowed, "maxConcurrentCustomers", [&] {
            return "must be at most the " + std::to_string(allowed) + " customer kinds World" + std::to_string(world) +
                   " allows";
        });
    }

    const auto& zones = restaurant->zones;
    // The loop below uses one index for both lists, so a difference in length has to end the check
    // here.
    if (!c.Require(maxPlates.size() == zones.size(), "maxPlates", [&] {
            return "needs one entry per zone of " + restaurant->AssetName() + " (" + std::to_string(zones.size()) +
                   "), has " + std::to_string(maxPlates.size());
        })) {
        return;
    }
    // Can be 0 for an event variant that no restaurant lists. That does no harm, since the helpers
    // below use the imposed levels for event variants and never this number.
    int number = LevelNumber();
    // In an event level the imposed levels decide: a zone opens with its plate tool above level 0 and an
    // ingredient joins the orders above level 0. A drink zone still opens by the player's own level index,
    // which content cannot know, so it counts as shown.
    auto hidden = [&](const ZoneDataSO* zone) {
        if (!eventLevel) return ZoneHidden(zone, number);
        bool drink = dynamic_cast<const DrinkPlateDataSO*>(zone->plate) != nullptr;
        // A drink zone and a zone without a plate both count as shown. For the others, a plate
        // tool at imposed level 0 hides the zone and level 1 opens it.
        return !drink && zone->plate && eventLevel->GetToolLevel(zone->plate->plateTool) < 1;
    };
    auto available = [&](const IngredientSO* ingredient) {
        // Both limits are inclusive: an imposed level of 1 is enough, and an ingredient with
        // unlockLevel 7 is available at level 7.
        return eventLevel ? eventLevel->GetIngredientLevel(ingredient) >= 1 : ingredient->unlockLevel <= number;
    };
    const auto where = [&] {
        return eventLevel ? "in event level " + eventLevel->AssetName() : "at level " + std::to_string(number);
    };
    int sum = 0;
    for (size_t t = 0; t < zones.size(); ++t) {
        ZoneDataSO* zone = zones[t];
        const auto field = [t] { return "maxPlates[" + std::to_string(t) + "]"; };
        const auto dish = [zone] { return zone->plate ? zone->plate->AssetName() : zone->AssetName(); };
        if (hidden(zone)) {
            // A cap above 0 here would let orders ask for a dish whose zone the player cannot see.
            c.Require(maxPlates[t] == 0, field, [&] {
                std::string why = eventLevel ? "its plate tool has level 0"
                                             : "it unlocks at level " + std::to_string(zone->ZoneUnlockLevel());
                return "zone " + std::to_string(t) + " (" + dish() + ") is hidden " + where() + " (" + why +
                       "), so its cap must be 0";
            });
            // Hidden zones are left out of the sum, which must count only dishes that can be
            // ordered.
            continue;
        }
        // Negative caps were already reported above; clamping them keeps them from eating into the
        // other zones' share. Caps of 2, -1 and 1 add up to 3, not 2.
        sum += std::max(0, maxPlates[t]);
        if (maxPlates[t] > 0 && zone->plate) {
            bool any = false;
            for (const auto& combination : zone->plate->AllCombinations()) {
                bool unlocked = true;
                for (int i : combination) {
                    // The range test comes first so that a bad position in a combination makes it
                    // unusable instead of reading past the ingredient list.
                    unlocked = unlocked && i >= 0 && i < static_cast<int>(zone->plate->ingredients.size()) &&
                               available(zone->plate->ingredients[i]);
                }
                // One fully available combination is enough for the zone to take orders.
                any = any || unlocked;
            }
            c.Require(any, field, [&] {
                return "zone " + std::to_string(t) + " (" + dish() + ") has no combination unlocked " + where() +
                       ", so its cap must be 0";
            });
        }
    }
    // The largest order size with a non-zero weight decides. With threePlate 0 and twoPlate 0.5
    // the result is 2, so caps of 1 and 0 fail because they allow only one dish. With all weights
    // at 0 nothing is needed.
    int needed = threePlate != 0 ? 3 : twoPlate != 0 ? 2 : onePlate != 0 ? 1 : 0;
    c.Require(sum >= needed, "maxPlates", [&] {
        return "the caps of the shown zones add up to " + std::to_string(sum) + ", below the " +
               std::to_string(needed) + " dishes the largest order (onePlate/twoPlate/threePlate) needs";
    });
    // A lesson on an event variant is reported as an error and not examined further, since its
    // dishes would be judged by unlock numbers that event levels do not use.
    if (eventLevel) {
        c.Require(!tutorial, "tutorial", "event levels carry no lesson");
    } else if (tutorial) {
        CheckTutorial(c, zones, number);
    }
}

// Called only with a tutorial set and a linked, non-event level, so the tutorial pointer is used
// without a test and the number refers to a real kitchen.
void LevelDifficultySO::CheckTutorial(ContentChecker& c, const std::vector<ZoneDataSO*>& zones, int number) const {
    const std::string& lesson = tutorial->AssetName();
    c.Require(tutorial->InstanceCustomers() <= maxConcurrentCustomers, "tutorial",
              lesson + " places " + std::to_string(tutorial->InstanceCustomers()) +
                  " customers at once, more than the " + std::to_string(maxConcurrentCustomers) +
                  " seats of the level");
    int scripted = static_cast<int>(tutorial->TutorialCustomers().size());
    // Timed levels are exempt because their length is set by time and not by the number of
    // customers. In a customer-count level, 4 scripted customers need numberCustomers of at least
    // 4.
    c.Require(IsTimedLevel() || scripted <= numberCustomers, "tutorial",
              lesson + " scripts " + std::to_string(scripted) + " customers, more than the level's " +
                  std::to_string(numberCustomers));
    // Every scripted dish must be one the player can make in this kitchen at this level.
    auto checkDish = [&](const TutorialPlate& dish, const std::string& place) {
        std::string problem = TutorialDishProblem(dish, zones, number);
        // An empty problem text means the dish can be made. The place is put in front so that the
        // message names the exact entry, such as the lesson's tutorialPlates[0].
        c.Require(problem.empty(), "tutorial", place + ": " + problem);
    };
    for (size_t i = 0; i < tutorial->TutorialPlates().size(); ++i) {
        checkDish(tutorial->TutorialPlates()[i], lesson + ".tutorialPlates[" + std::to_string(i) + "]");
    }
    // Customers carry scripted dishes of their own besides the lesson's list, so both sources go
    // through the same test.
    for (const TutorialCustomerSO* customer : tutorial->TutorialCustomers()) {
        for (size_t i = 0; i < customer->TutorialPlates().size(); ++i) {
            checkDish(customer->TutorialPlates()[i],
                      customer->AssetName() + ".tutorialPlates[" + std::to_string(i) + "]");
        }
    }
}
