// A product's picture follows the clip of the state picture it belongs to: the clip's first-frame event sets the
// raw, cooked or burnt sprite when the picture shows.
#include "kitchen/stations/cookers/cooking_product.h"

#include <gtest/gtest.h>

#include "kitchen/stations/station_picture.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "support/game_content_fixture.h"

namespace {

// Plays the real station animations on bare nodes, without a kitchen, and checks what their clips
// do to a picture. SetUp points the shared content root at the game content before loading, since
// the animation file is named by a relative path, and TearDown puts the old root back. The tests
// then show a node or set an animator bool, step frames and read the result.
class CookingProductTest : public EngineTest {
protected:
    void SetUp() override {
        previous = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        ASSERT_TRUE(animations.LoadFile("animation/stations.json"));
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previous);
        EngineTest::TearDown();
    }

    std::filesystem::path previous;
    engine::AnimationLibrary animations;
};

TEST_F(CookingProductTest, EachStateClipSetsItsSpriteWhenThePictureShows) {
    struct Case {
        const char* controller;
        const char* sprite;
    };
    for (Case c : {Case{"ProductRaw", "Raw"}, Case{"ProductCooked", "Cooked"}, Case{"ProductBurnt", "Burnt"}}) {
        auto tree = std::make_unique<engine::Node>(c.controller);
        auto* picture = tree->AddComponent<engine::SpriteRenderer>();
        auto* product = tree->AddComponent<CookingProduct>();
        product->raw = "Raw";
        product->cooked = "Cooked";
        product->burn = "Burnt";
        tree->AddComponent<engine::Animator>(animations.Controller(c.controller));
        engine::Node* node = engine::Instantiate(std::move(tree));
        // Hidden before the first frame is stepped, so the clip has had no chance to raise its
        // event and the sprite must still be empty.
        node->SetActive(false);
        Frames(1);
        EXPECT_EQ(picture->sprite, "") << c.controller << ": nothing while hidden";
        node->SetActive(true);
        // One frame is enough, because the event sits on the clip's first frame.
        Frames(1);
        EXPECT_EQ(picture->sprite, c.sprite) << c.controller;
    }
}

// Here the animator's TimerIn bool drives showing and hiding, while the node itself stays active.
TEST_F(CookingProductTest, MarkerPictureShowsWithItsInClipAndHidesAfterItsOutClip) {
    auto tree = std::make_unique<engine::Node>("NoBurn");
    auto* sprite = tree->AddComponent<engine::SpriteRenderer>();
    auto* animator = tree->AddComponent<engine::Animator>(animations.Controller("NoBurnMarker"));
    auto* marker = tree->AddComponent<StationPicture>(true);
    engine::Instantiate(std::move(tree));
    Frames(1);
    EXPECT_FALSE(marker->Shown());
    animator->SetBool("TimerIn", true);
    Frames(1);
    EXPECT_TRUE(marker->Shown());
    EXPECT_TRUE(sprite->Enabled());
    animator->SetBool("TimerIn", false);
    // Clearing the bool only starts the out clip. The marker is still shown 10 frames later and
    // gone after 20, so the clip has to end between those two checks.
    Frames(10);
    EXPECT_TRUE(marker->Shown()) << "the out clip plays first";
    Frames(10);
    EXPECT_FALSE(marker->Shown());
}

}  // namespace
