// The level manager is reachable only while its kitchen scene lives.
#include "kitchen/game_manager.h"

#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

namespace {

class GameManagerTest : public EngineTest {};

TEST_F(GameManagerTest, IsThereOnlyWhileItsSceneLives) {
    EXPECT_FALSE(GameManager::Instance);
    engine::Node* node = engine::Node::Create("Kitchen");
    node->AddComponent<GameManager>();
    EXPECT_TRUE(GameManager::Instance);
    engine::Destroy(node);
    Frames(1);
    EXPECT_FALSE(GameManager::Instance);
}

}  // namespace
