// The coin picture of the current world.
#include "core/widgets/replace_coin.h"

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "data/content/world_asset_bundle_so.h"
#include "support/ui_fixture.h"

namespace {

// Places a coin image with the replacing component and looks at its picture one frame later. The
// game controller must exist before the coin is placed, because the helper already runs the frame
// in which the picture is chosen. With world art on the controller the sprite changes; without it
// the sprite stays and a warning is logged.
class ReplaceCoinTest : public UiTest {
protected:
    engine::Image* PlaceCoin() {
        engine::Image* image = AddImage(CanvasNode(), "CoinIcon", {100, 100}, {64, 64});
        // A known starting picture tells a replaced sprite from a kept one.
        image->sprite = "UI/Icon/Coin";
        image->GetNode()->AddComponent<ReplaceCoin>();
        Frames(1);
        return image;
    }
};

TEST_F(ReplaceCoinTest, ShowsTheCurrentWorldsGenericCoin) {
    WorldAssetBundleSO art;
    art.worldGenericCoin = "Coins/World0Generic";
    auto* root = engine::Node::Create("GameController")->AddComponent<GameController>();
    root->currentWorldAssetBundle = &art;
    EXPECT_EQ(PlaceCoin()->sprite, "Coins/World0Generic");
}

TEST_F(ReplaceCoinTest, KeepsItsPictureWithoutTheCurrentWorldsArt) {
    engine::Node::Create("GameController")->AddComponent<GameController>();
    EXPECT_EQ(PlaceCoin()->sprite, "UI/Icon/Coin");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no current world art"));
}

}  // namespace
