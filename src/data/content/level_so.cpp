// Level slots.
#include "data/content/level_so.h"

#include "data/content/content_reader.h"
#include "data/content/level_difficulty_so.h"

// Sets both links that LevelDifficultySO::LevelNumber follows, from variant to slot and from slot
// to restaurant. It must run before the variants are checked, or they find no kitchen and skip the
// zone rules.
void LevelSO::InitLevelSettings(RestaurantSO* owner) {
    restaurant = owner;
    for (LevelDifficultySO* variant : levelDifficulty) variant->InitLevelDifficultySettings(this);
}

void LevelSO::Read(ContentReader& r) {
    r.Field("plateLevel", plateLevel);
    r.RefList("levelDifficulty", levelDifficulty);
    r.Field("unlockKeys", unlockKeys);
}

void LevelSO::Check(ContentChecker& c) const {
    c.Require(levelDifficulty.size() == kDifficulties, "levelDifficulty",
              "a level holds exactly 3 difficulty variants, has " + std::to_string(levelDifficulty.size()));
    c.Require(unlockKeys >= 0, "unlockKeys", "cannot be negative");
}
