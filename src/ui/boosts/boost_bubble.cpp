// The world map's hint bubble of a boost that unlocks further on.
#include "ui/boosts/boost_bubble.h"

#include <vector>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/engine/node.h"
#include "ui/widget_builders.h"
#include "ui/worldmap/world_menu_controller.h"

// Resolves, one frame after it starts, where the boost unlocks, and sets the bubble's visibility
// once from the player's latest world, restaurant and level. That single pass also fills
// pwupDetails, which UnlockText reads when a tap opens the pop-up. OpenBubble and CloseThis change
// visibility later without looking at progress.
void BoostBubble::Start() {
    StartRoutine(ResolveNextFrame());
}

engine::Routine BoostBubble::ResolveNextFrame() {
    co_await engine::Wait::NextFrame();
    if (!pwupPrices) co_return;
    // Filled before the record and bubble checks, so a tap can still name the level when either of
    // those is missing.
    pwupDetails = (*pwupPrices)[pwup];
    GameController* root = GameController::Instance.Get();
    NewPlayerData* record = root ? root->PlayerData() : nullptr;
    if (!record || !bubble) co_return;
    const PlayerProgressData& progress = record->Progress();
    const int world = pwupDetails->UnlockWorld();
    const int restaurant = pwupDetails->UnlockRestaurant();
    // Elsewhere the bubble keeps the state the map gave it.
    if (progress.GetLastWorldUnlocked() != world || progress.GetLastRestaurantUnlockedInWorld(world) != restaurant) {
        co_return;
    }
    bubble->SetActive(!progress.DidUnlockLevel(world, restaurant, pwupDetails->UnlockLevelInRestaurant()));
}

std::string BoostBubble::UnlockText() const {
    std::string name;
    int level = 0;
    if (pwupDetails) {
        // Levels are stored from zero and shown from one: a stored 4 reads as level 5. Without
        // details the text shows level 0 and no name.
        level = pwupDetails->UnlockLevelInRestaurant() + 1;
        const int index = pwupDetails->UnlockRestaurant();
        // Takes the list's place when no map controller is set, so the bounds check fails and the
        // name stays empty.
        const std::vector<RestaurantSO*> none;
        const auto& restaurants = wmc ? wmc->GetWorldRestaurants() : none;
        if (index >= 0 && index < static_cast<int>(restaurants.size()) && restaurants[index]) {
            name = Localization::GetString(restaurants[index]->localizationKey);
        }
    }
    return WidgetBuilders::FillPlaceholders(Localization::GetString("Label.ThisWillUnlock"),
                                            {std::to_string(level), name});
}

void BoostBubble::OnClick() {
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->PromptPopUp(Localization::GetString("Label.KeepPlaying"), UnlockText());
    }
}

void BoostBubble::OpenBubble() {
    if (bubble) bubble->SetActive(true);
}

void BoostBubble::CloseThis() {
    GetNode()->SetActive(false);
}
