// The current world's coin.
#include "core/widgets/replace_coin.h"

#include "core/game_controller.h"
#include "data/content/world_asset_bundle_so.h"
#include "platform/device/log.h"
#include "platform/ui/image.h"

// Replaces the picture once, at start, with the coin of the world art the root controller holds at
// that moment; a later change of world does not reach it.
void ReplaceCoin::Start() {
    auto* image = GetComponent<engine::Image>();
    GameController* root = GameController::Instance.Get();
    const WorldAssetBundleSO* art = root ? root->currentWorldAssetBundle : nullptr;
    // When both are missing, the warning names the image.
    if (!image || !art) {
        Log::Warning("ReplaceCoin '" + NodeName() +
                     "' keeps its picture: " + (image ? "no current world art" : "no image"));
        return;
    }
    image->sprite = art->WorldGenericCoin();
}
