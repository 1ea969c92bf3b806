#pragma once
// A small, fully valid content set for unit tests: World0 with one restaurant, "Diner", of three
// levels and two zones (eggs: plate tool, pan, toaster; orange juice, a drink: glass, juicer, ice
// box). Ingredients unlock at levels 1, 1, 2, 2, 3 (Egg, Cheese, Bacon, Bread, Avocado); the drink
// zone unlocks at 2, so it shows from level 3. Bacon and Avocado share the group "Diner.Toppings".
// Tests edit the JSON before loading it to break one rule at a time.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

nlohmann::json MiniContent();
// The set as (file name, text) pairs for ContentDatabase::LoadTexts.
std::vector<std::pair<std::string, std::string>> MiniContentFiles(const nlohmann::json& content = MiniContent());
// The asset of that name in the set (for edits).
nlohmann::json& MiniAsset(nlohmann::json& content, const std::string& name);
