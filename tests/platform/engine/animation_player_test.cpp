// The single-clip player: named clips on demand, their lengths, and when a clip stops playing.
#include "platform/engine/animation_player.h"

#include "support/engine_fixture.h"

using namespace engine;

namespace {

class AnimationPlayerTest : public EngineTest {};

TEST_F(AnimationPlayerTest, PlaysNamedClipsUntilTheirEndFrame) {
    auto unlock = std::make_shared<AnimationClip>("Level_Full_Restaurant", 0.5f, false,
                                                  std::vector<AnimationEvent>{{0.5f, "OnAnimationEnd"}});
    auto glow = std::make_shared<AnimationClip>("Glow", 0.2f, true);
    Node* node = Node::Create("LevelButton");
    int ends = 0;
    int64_t endFrame = 0;
    auto* player = node->AddComponent<AnimationPlayer>(std::vector<std::shared_ptr<const AnimationClip>>{glow, unlock});
    player->OnMessage("OnAnimationEnd", [&] {
        ++ends;
        endFrame = Time::FrameCount();
    });
    EXPECT_TRUE(player->IsPlaying("Glow"));  // the default clip plays when enabled

    EXPECT_TRUE(player->Play("Level_Full_Restaurant"));
    EXPECT_FLOAT_EQ(player->PlayingClipLength(), 0.5f);
    int64_t start = Time::FrameCount();
    Frames(29);
    EXPECT_TRUE(player->IsPlaying());
    Frames(1);
    EXPECT_FALSE(player->IsPlaying());  // stops in the frame of its end event
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endFrame, start + 30);
    EXPECT_FLOAT_EQ(player->PlayingClipLength(), 0.0f);
    EXPECT_FLOAT_EQ(player->GetClip("Level_Full_Restaurant")->length, 0.5f);

    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip 'Missing'"));
    player->Play();
    Frames(100);
    EXPECT_TRUE(player->IsPlaying("Glow"));  // looping clips play on
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
