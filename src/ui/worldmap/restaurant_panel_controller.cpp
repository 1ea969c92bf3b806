// The restaurant window of the world map.
#include "ui/worldmap/restaurant_panel_controller.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/window_closer.h"
#include "data/content/restaurant_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/world_menu_controller.h"

engine::StaticEvent<int> RestaurantPanelController::OnInsufficientKeys;

void RestaurantPanelController::SetRestaurant(WorldMenuController* wmc, int flIndex, int restIndex) {
    GameController* gc = GameController::Instance.Get();
    if (!gc || !gc->PlayerData() || !gc->currentRestaurant) {
        Log::Warning("RestaurantPanelController: no current restaurant to show");
        return;
    }
    m_wmc = wmc;
    selectedRestaurant = gc->currentRestaurant;
    if (levelsSection) levelsSection->SetWorldMenuController(wmc);
    PlayerProgressData& progress = gc->PlayerData()->Progress();
    if (progress.GetKeys() < selectedRestaurant->keysToUnlock) {
        OnInsufficientKeys.Raise(restIndex);
        return;
    }
    progress.SetRestaurant(restIndex, selectedRestaurant);
    OpenRestaurantPanel(flIndex, restIndex);
}

void RestaurantPanelController::OpenRestaurantPanel(int flIndex, int restIndex) {
    firstlevelIndex = flIndex;
    GameController* gc = GameController::Instance.Get();
    // The upgrade sections are not built yet: a request for the tools opens the levels.
    if (gc) gc->openRestaurantShop = false;
    SelectLevelSection();
    if (titleText && m_wmc && restIndex >= 0 && restIndex < static_cast<int>(m_wmc->RestaurantsSO().size())) {
        LocalizedText::Set(titleText, [key = m_wmc->RestaurantsSO()[restIndex]->localizationKey] {
            return Localization::GetString(key);
        });
    }
    GetNode()->SetActive(true);
}

void RestaurantPanelController::SelectLevelSection() {
    if (levels) levels->SetActive(true);
    if (levelsSection && GameController::Instance && selectedRestaurant) {
        levelsSection->FillLevelsProgress(selectedRestaurant->restaurantLevels, firstlevelIndex, findKey, _levelWithKey,
                                          _levelToSelect, _openForEvent);
    }
    findKey = _openForEvent = false;
    _levelWithKey = _levelToSelect = -1;
}

void RestaurantPanelController::CloseWindow() {
    if (windowCloser) {
        windowCloser->CloseWindow();
    } else {
        GetNode()->SetActive(false);
    }
    OnWindowClose.Raise();
}
