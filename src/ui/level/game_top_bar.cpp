// The top bar's goal progress, level-type text and their icons.
#include "ui/level/game_top_bar.h"

#include "data/content/level_difficulty_so.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
const LevelDifficultySO* CurrentLevel() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->currentLevel : nullptr;
}

int GoalOf(const LevelDifficultySO& level) {
    return level.coins != 0 ? level.coins : level.likes != 0 ? level.likes : level.dishes;
}
}  // namespace

void GameTopBar::Start() {
    const LevelDifficultySO* level = CurrentLevel();
    if (!level) return;
    if (objetiveImage) {
        objetiveImage->sprite = level->coins != 0   ? "UI/Icon/Coin"
                                : level->likes != 0 ? "UI/Icon/Like"
                                                    : "UI/Icon/Cake";
    }
    if (levelTypeImage) levelTypeImage->sprite = level->IsTimedLevel() ? "UI/Icon/Clock" : "Level/Customers";
    // Until the level first reports: its whole length or all its customers.
    if (levelTypeText && levelTypeText->text.empty()) {
        UpdateLevelTypeText(level->IsTimedLevel() ? static_cast<int>(level->time) : level->numberCustomers);
    }
    ShowObjetive();
}

void GameTopBar::UpdateObjetiveSlider(int value) {
    objetiveValue = value;
    ShowObjetive();
}

void GameTopBar::ShowObjetive() {
    const LevelDifficultySO* level = CurrentLevel();
    if (!objetiveText || !level) return;
    objetiveText->text = FormatNumber(objetiveValue, "N0") + "/" + FormatNumber(GoalOf(*level), "N0");
}

void GameTopBar::UpdateLevelTypeText(int value) {
    if (!levelTypeText) return;
    GameManager* manager = GameManager::Instance.Get();
    bool timed = manager && manager->currentLevel && manager->currentLevel->IsTimedLevel();
    levelTypeText->text = FormatNumber(value, timed ? "000" : "00");
}
