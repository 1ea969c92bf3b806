// The unlock animation's cue reaches the window that listens.
#include "core/widgets/unlock_restaurant_event_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/animation_clip.h"
#include "platform/engine/animation_player.h"
#include "support/engine_fixture.h"

namespace {

// Plays a clip with one cue on the node that carries the listener and records the frame number
// each time the listener's event is raised. Comparing the whole list proves both the frame and
// that the cue came just once.
class UnlockRestaurantEventListenerTest : public EngineTest {};

TEST_F(UnlockRestaurantEventListenerTest, TheAnimationsCueRaisesTheEventOnItsFrame) {
    engine::Node* picture = engine::Node::Create("RestaurantPicture");
    auto* listener = picture->AddComponent<UnlockRestaurantEventListener>();
    std::vector<int64_t> raised;
    engine::Subscription heard = listener->OnSetImageColor.Add([&] { raised.push_back(engine::Time::FrameCount()); });
    auto unlock = std::make_shared<engine::AnimationClip>("Unlock", 1, false,
                                                          std::vector<engine::AnimationEvent>{{0.5f, "SetImageColor"}});
    picture->AddComponent<engine::AnimationPlayer>(std::vector<std::shared_ptr<const engine::AnimationClip>>{unlock});
    // Playing begins with the next frame. Half a second is 30 frames at 60 a second, and the 30th
    // frame counted from this one is first + 29.
    int64_t first = engine::Time::FrameCount() + 1;
    Frames(60);
    EXPECT_EQ(raised, std::vector<int64_t>{first + 29}) << "the frame at whose end 0.5 s has played";
}

}  // namespace
