// Ingredient levels, the "new" state of ingredient buttons and the pending upgrade animations.
#include "data/content/ingredient_so.h"

#include <set>

#include "data/content/content_reader.h"
#include "data/content/event_level.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/root_records.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace {
// Holds raw pointers compared by address and owns none of them. The mark, query and clear methods
// all come through here, so every ingredient shares the one set.
std::set<const IngredientSO*>& UpgradedIngredients() {
    static std::set<const IngredientSO*> set;
    // The token is static so that registration runs on the first call only. A plain local would
    // add another clearing callback each time the set is touched.
    static int token = engine::ResetRegistry::Register([] { set.clear(); });
    (void)token;
    return set;
}
}  // namespace

int IngredientSO::GetUpgradableLevel() const {
    // The imposed level wins before the player's record is looked up, so an event level works
    // without one. Outside events, -1 means there is no current record.
    if (RunningEventLevel()) return eventLevel;
    RestaurantData* record = CurrentRestaurantRecord();
    return record ? record->GetIngredientLevel(zoneIndex, upgradableIndex) : -1;
}

void IngredientSO::SetUpgradableLevel(int level) {
    if (RestaurantData* record = CurrentRestaurantRecord())
        record->SetIngredientLevel(zoneIndex, upgradableIndex, level);
}

void IngredientSO::Init(int restaurant, int zone, int ingredientIndex) {
    restaurantIndex = restaurant;
    zoneIndex = zone;
    upgradableIndex = ingredientIndex;
    // The group keeps only the pointer and reads the indexes set above whenever it needs a level.
    // Running Init again therefore updates the indexes without adding a second entry.
    if (joinUpgradables) joinUpgradables->AddUpgradables(this);
}

void IngredientSO::UpdateEventIngredientData() {
    RootRecords* root = RootRecords::Get();
    const LevelDifficultySO* level = root ? root->CurrentLevel() : nullptr;
    // Outside an event level the method leaves eventLevel as it was, which does no harm because
    // GetUpgradableLevel reads it only while an event level runs.
    if (!level || !level->eventLevel) return;
    const EventLevel& event = *level->eventLevel;
    RestaurantSO* restaurant = event.Restaurant();
    if (!restaurant) return;
    const std::vector<int>& levels = event.IngredientLevels();
    auto all = restaurant->GetAllIngredients();
    for (size_t k = 0; k < all.size(); ++k) {
        // Matching goes by asset name, and the position found in the restaurant's full ingredient
        // list picks the entry of the event's level list. The two lists must therefore keep the
        // same order.
        if (all[k] && all[k]->AssetName() == AssetName()) {
            if (k < levels.size()) {
                // The event's list counts from 1 with 0 for locked, while eventLevel counts from
                // 0: an entry of 3 becomes 2, and 0 becomes -1.
                eventLevel = levels[k] - 1;
            } else {
                Log::Warning("Event level has no ingredient level for position " + std::to_string(k));
            }
        }
    }
}

bool IngredientSO::IsNewIngredient() const {
    if (const EventLevel* event = RunningEventLevel()) {
        bool answer = event->GetNewIngredient(*this);
        Log::Info("QUIBEX isNewIngredient " + AssetName() + ": " + (answer ? "True" : "False"));
        return answer;
    }
    NewPlayerData* player = RootRecords::Player();
    if (!player || !player->progress) return false;
    const PlayerProgressData& progress = *player->progress;
    const LevelData* level = progress.GetLevel(progress.CurrentWorldIndex(), progress.CurrentRestaurantIndex(),
                                               progress.CurrentLevelIndex());
    if (!level || level->LevelDifficulty() != LEVEL_DIFFICULTY::UNLOCKED || level->Attempts() != 1) return false;
    // Level indexes start at 0 and unlock levels at 1, so an ingredient with unlockLevel 5 is new
    // at level index 4.
    return unlockLevel == progress.CurrentLevelIndex() + 1;
}

void IngredientSO::MarkUpgraded(const IngredientSO* ingredient) {
    if (ingredient) UpgradedIngredients().insert(ingredient);
}

bool IngredientSO::HasUpgradeAnim(const IngredientSO* ingredient) {
    return ingredient && UpgradedIngredients().count(ingredient) > 0;
}

void IngredientSO::ClearUpgradeAnim(const IngredientSO* ingredient) {
    // Erasing an ingredient that was never marked changes nothing, so callers need not ask
    // HasUpgradeAnim first.
    if (ingredient) UpgradedIngredients().erase(ingredient);
}

void IngredientSO::Read(ContentReader& r) {
    UpgradableSO::Read(r);
    r.Enum("plateType", plateType, PlateTypeNames());
}

void IngredientSO::Check(ContentChecker& c) const {
    CheckTables(c, {"tipsAmount"});
}
