// The level-type text of the top bar.
#include "ui/level/game_top_bar.h"

#include "data/content/level_difficulty_so.h"
#include "kitchen/game_manager.h"
#include "platform/device/number_format.h"
#include "platform/ui/text.h"

void GameTopBar::UpdateLevelTypeText(int value) {
    if (!levelTypeText) return;
    GameManager* manager = GameManager::Instance.Get();
    bool timed = manager && manager->currentLevel && manager->currentLevel->IsTimedLevel();
    levelTypeText->text = FormatNumber(value, timed ? "000" : "00");
}
