// Dishes: combinations, availability by unlock level and the base assembly rule.
#include "data/content/plate_data_so.h"

#include <algorithm>

#include "data/content/content_reader.h"
#include "data/content/customer_plate.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/running_level.h"
#include "data/content/tool_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/root_records.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"

namespace {
// Turns a dish's ingredient positions into the plates customers may order, and applies the base
// assembly rule. The dish kind's GeneratePlateCombinations calls AddPlateCombination for each
// order, which either records the bare positions for AllCombinations or keeps the available orders
// in possiblePlates. RandomizePossiblePlates builds the menu from that list, so InitPlateData has
// to run before it, and again when the level changes.
constexpr int kCopiesPerCombination = 20;

// With no running level this is false, and availability then goes by unlock levels.
bool RunningEventLevel() {
    const LevelDifficultySO* level = RunningLevel::Get();
    return level && level->eventLevel;
}

// Without a player or progress the index is 0, which AreIngredientsAvailable treats as level
// number 1.
int CurrentLevelIndex() {
    NewPlayerData* player = RootRecords::Player();
    if (!player || !player->progress) return 0;
    return player->progress->CurrentLevelIndex();
}
}  // namespace

int PlateDataSO::IndexOf(const IngredientSO* ingredient) const {
    auto it = std::find(ingredients.begin(), ingredients.end(), ingredient);
    // The null test covers a list that itself contains null: the search would succeed, yet the
    // answer must stay -1.
    return it == ingredients.end() || !ingredient ? -1 : static_cast<int>(it - ingredients.begin());
}

bool PlateDataSO::Holds(const std::vector<IngredientSO*>& plate, int position) const {
    // Lets callers pass the -1 of IndexOf and get false instead of reading outside the list.
    if (position < 0 || position >= static_cast<int>(ingredients.size())) return false;
    return std::find(plate.begin(), plate.end(), ingredients[position]) != plate.end();
}

bool PlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    int position = IndexOf(ingredient);
    if (position < 0) return false;
    // Position 0 is the base ingredient, and asking for an empty plate also rules out a second
    // one. On a plate holding only the base, position 2 is accepted once, then refused, and
    // position 0 is refused.
    bool accepted = position == 0 ? plate.empty() : Holds(plate, 0) && !Holds(plate, position);
    if (accepted) plate.push_back(ingredient);
    return accepted;
}

void PlateDataSO::Init(int restaurantIndex, int zoneIndex) {
    for (size_t i = 0; i < ingredients.size(); ++i) {
        ingredients[i]->Init(restaurantIndex, zoneIndex, static_cast<int>(i));
    }
    if (plateTool) plateTool->Init(restaurantIndex, zoneIndex);
}

void PlateDataSO::InitPlateData() {
    // AddPlateCombination only appends, so without clearing, the plates of the previous level
    // would stay orderable.
    possiblePlates.clear();
    GeneratePlateCombinations();
}

void PlateDataSO::AddPlateCombination(const std::vector<int>& indexes) {
    // Every position is checked before anything is stored, so one bad position drops the whole
    // combination and the indexing further down stays in range.
    for (int i : indexes) {
        if (i < 0 || i >= static_cast<int>(ingredients.size())) {
            Log::Error("Dish " + AssetName() + ": combination names ingredient " + std::to_string(i) + " of " +
                       std::to_string(ingredients.size()));
            return;
        }
    }
    // Set only while AllCombinations runs; returning here skips the availability test and leaves
    // possiblePlates untouched.
    if (collecting) {
        collecting->push_back(indexes);
        return;
    }
    if (!AreIngredientsAvailable(indexes)) return;
    std::vector<IngredientSO*> chosen;
    for (int i : indexes) chosen.push_back(ingredients[i]);
    possiblePlates.push_back(std::make_shared<CustomerPlate>(plateType, std::move(chosen)));
}

bool PlateDataSO::AreIngredientsAvailable(const std::vector<int>& indexes) const {
    bool event = RunningEventLevel();
    // The index counts from 0 but unlockLevel is compared with a number counting from 1: at index
    // 4 the number is 5, so unlockLevel 5 is available and 6 is not.
    int levelNumber = CurrentLevelIndex() + 1;
    for (int i : indexes) {
        if (i < 0 || i >= static_cast<int>(ingredients.size())) return false;
        const IngredientSO* ingredient = ingredients[i];
        bool available = event ? ingredient->GetUpgradableLevel() >= 0 : ingredient->unlockLevel <= levelNumber;
        if (!available) return false;
    }
    return true;
}

std::vector<std::shared_ptr<CustomerPlate>> PlateDataSO::RandomizePossiblePlates() const {
    std::vector<std::shared_ptr<CustomerPlate>> menu;
    menu.reserve(possiblePlates.size() * kCopiesPerCombination);
    for (const auto& plate : possiblePlates) {
        // Only the shared pointer is copied, so the 20 entries refer to one CustomerPlate and a
        // change through one shows in all. Four possible plates make a menu of 80 entries.
        for (int k = 0; k < kCopiesPerCombination; ++k) menu.push_back(plate);
    }
    VrelUtils::Shuffle(menu);
    return menu;
}

void PlateDataSO::UpdateEventPlateData() {
    if (plateTool) plateTool->UpdateEventToolData();
    for (IngredientSO* ingredient : ingredients) ingredient->UpdateEventIngredientData();
}

std::vector<std::vector<int>> PlateDataSO::AllCombinations() {
    std::vector<std::vector<int>> all;
    collecting = &all;
    GeneratePlateCombinations();
    // The pointer refers to a local list, so it must be null again before returning; otherwise the
    // next InitPlateData would write through it instead of filling possiblePlates.
    collecting = nullptr;
    return all;
}

void PlateDataSO::Read(ContentReader& r) {
    r.Enum("plateType", plateType, PlateTypeNames());
    r.Field("cantGarbage", cantGarbage);
    r.Ref("plateTool", plateTool);
    r.RefList("ingredients", ingredients);
}

void PlateDataSO::Check(ContentChecker& c) const {
    const auto& names = IngredientNames();
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    // The names are spelled out in the message because their order matters: the generators and
    // assembly rules find ingredients by position.
    c.Require(ingredients.size() == names.size(), "ingredients",
              "a " + Kind() + " has " + std::to_string(names.size()) + " ingredients in this order: " + list +
                  "; has " + std::to_string(ingredients.size()));
    c.Require(plateTool != nullptr, "plateTool", "a dish needs its plate tool");
    for (size_t i = 0; i < ingredients.size(); ++i) {
        c.Require(ingredients[i]->plateType == plateType, "ingredients[" + std::to_string(i) + "]",
                  ingredients[i]->AssetName() + " belongs to " + PlateTypeName(ingredients[i]->plateType) +
                      ", the dish is " + PlateTypeName(plateType));
    }
}
