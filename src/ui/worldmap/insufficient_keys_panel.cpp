// The insufficient-keys window of the world map.
#include "ui/worldmap/insufficient_keys_panel.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/window_closer.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/worldmap/map_player.h"

// Shows a restaurant's name and picture with the player's keys against the number needed, and
// passes on the wish to find more. UpdatePanel fills the window before activating it; the find
// button starts the close first and then raises the static event for its listeners.
engine::StaticEvent<> InsufficientKeysPanel::OnFindKeys;

void InsufficientKeysPanel::UpdatePanel(const std::string& nameKey, const std::string& sprite, int keysNeeded) {
    const int keys = WorldKeys();
    LocalizedText::Set(restaurantName, [nameKey] { return Localization::GetString(nameKey); });
    // Both numbers are captured by value because they are locals of this call; 3 keys of 5 needed
    // end the label with "3/5".
    LocalizedText::Set(neededKeys, [keys, keysNeeded] {
        return Localization::GetString("Label.YouHave") + ": " + std::to_string(keys) + "/" +
               std::to_string(keysNeeded);
    });
    if (restaurantImage) restaurantImage->sprite = sprite;
    GetNode()->SetActive(true);
}

void InsufficientKeysPanel::FindButtonCallback() {
    if (auto* closer = GetNode()->GetComponent<WindowCloser>()) {
        closer->CloseWindow();
    } else {
        GetNode()->SetActive(false);
    }
    OnFindKeys.Raise();
}
