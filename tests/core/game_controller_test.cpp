// The persistent root: one live instance that survives scene changes; a later copy removes itself.
#include "core/game_controller.h"

#include "data/player/new_player_data.h"
#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

class GameControllerTest : public EngineTest {};

TEST_F(GameControllerTest, ASecondCopyDestroysItselfAndTheFirstKeepsItsRecord) {
    engine::SceneManager::Register("Start", [] {
        std::vector<std::unique_ptr<engine::Node>> roots;
        roots.push_back(std::make_unique<engine::Node>("Root"));
        roots.back()->AddComponent<GameController>();
        return roots;
    });
    engine::SceneManager::Register("Kitchen", [] { return std::vector<std::unique_ptr<engine::Node>>{}; });
    engine::SceneManager::LoadScene("Start");
    Frames(1);
    GameController* first = GameController::Instance.Get();
    ASSERT_NE(first, nullptr);
    first->SetPlayerData(std::make_unique<NewPlayerData>(first));
    first->SetIsFarmLevel(true);
    engine::SceneManager::LoadScene("Kitchen");
    Frames(1);
    EXPECT_EQ(GameController::Instance.Get(), first);
    engine::SceneManager::LoadScene("Start");
    Frames(2);
    EXPECT_EQ(GameController::Instance.Get(), first);
    EXPECT_NE(first->PlayerData(), nullptr);
    EXPECT_TRUE(first->IsFarmLevel());
}

}  // namespace
