// Windows open and close through their closer: sounds, the world map's auto-open flag, the announcements, the
// close animation counted in real time at time scale 0, and the shop closing what lies under it.
#include "core/window_closer.h"

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/game_sounds.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/resources.h"
#include "shop/store/shop_ui_controller.h"
#include "support/ui_fixture.h"
#include "ui/worldmap/world_menu_controller.h"

namespace {

using Kind = engine::AudioRecorder::Kind;

// Drives windows through opening, a tap on their close button and the shop's opening event, and
// watches sounds, flags, announcements and visibility. The fixture supplies an audio manager and
// builds hidden windows, with or without a close clip. Showing a window's node is what opens it,
// so each test activates the window before it looks at the results.
class WindowCloserTest : public UiTest {
protected:
    WindowCloserTest() {
        // The tree is built detached and only instantiated once mixer and clips are set, so the
        // manager goes live fully configured.
        auto tree = std::make_unique<engine::Node>("AudioManager");
        auto* audio = tree->AddComponent<AudioManager>();
        audio->audioMixer = GameSounds::CreateMixer();
        audio->openSfx = GameSounds::Clip(GameSounds::kOpen);
        audio->closeSfx = GameSounds::Clip(GameSounds::kClose);
        engine::Instantiate(std::move(tree));
    }

    // A hidden window with a close button; with a close clip of that length when it is above 0.
    WindowCloser* MakeWindow(const std::string& name, float closeClipLength, bool shop = false) {
        auto* rect = AddRect(CanvasNode(), name, {360, 640}, {600, 800});
        engine::Node* window = rect->GetNode();
        // Hidden before the closer is added, so that the opening sound and announcement come when
        // a test shows the window and not while it is being built.
        window->SetActive(false);
        // A length of 0 leaves the window without an animator, the case in which closing has
        // nothing to wait for.
        if (closeClipLength > 0) {
            auto controller = std::make_shared<engine::AnimatorController>();
            controller->AddBool("Close");
            controller->AddState("Open", std::make_shared<engine::AnimationClip>("Open", 0.3f));
            controller->AddState("Close", std::make_shared<engine::AnimationClip>("Close", closeClipLength));
            controller->AddTransition("Open", "Close").When("Close");
            window->AddComponent<engine::Animator>(controller);
        }
        // Added ahead of the closer, so the closer finds it on the node from the moment it is
        // added; this is what marks a window as the shop.
        if (shop) window->AddComponent<ShopUIController>();
        auto* closer = window->AddComponent<WindowCloser>();
        auto* button = AddButton(window, "CloseButton", {560, 760}, {80, 80});
        buttons += button->onClick.Add([closer] { closer->CloseWindow(); });
        return closer;
    }
    engine::AudioRecorder& recorder() { return *engine::AudioRecorder::Installed(); }

    engine::SubscriptionSet buttons;
};

TEST_F(WindowCloserTest, AWindowHidesWhenItsCloseClipIsAlmostOverCountedInRealTimeWhilePaused) {
    struct Case {
        float closeClip;
        int framesShownAfterTheTap;
    };
    // A sixtieth of a second a frame: the wait starts one frame after the tap and lasts the clip less 0.1 s.
    const Case cases[] = {{0, 0}, {0.5f, 24}, {1.0f, 54}};
    // Game time stands still from here on, so a wait measured in it would never end and the window
    // would stay visible.
    engine::Time::SetTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeClip);
        // The recorder is shared by all cases; clearing it lets each one expect exactly one open
        // and one close sound.
        recorder().Clear();
        WindowCloser* closer = MakeWindow("Window" + std::to_string(c.framesShownAfterTheTap), c.closeClip);
        std::vector<bool> announced;
        auto listening = WindowCloser::OnWindowCloserEnabled.Add([&](WindowCloser* w, bool enabled) {
            // The event is shared by all closers and the windows of earlier cases still exist, so
            // only this window's announcements are kept.
            if (w == closer) announced.push_back(enabled);
        });
        closer->GetNode()->SetActive(true);
        EXPECT_TRUE(WorldMenuController::InterruptAutoOpen);
        EXPECT_EQ(recorder().Count(Kind::Start, GameSounds::kOpen), 1);
        Frames(1);

        ui.Tap(closer->GetNode()->Find("CloseButton"));
        EXPECT_EQ(recorder().Count(Kind::Start, GameSounds::kClose), 1);
        // The closing is announced at the tap itself, before the clip has played and while the
        // window may still be visible.
        EXPECT_EQ(announced, (std::vector<bool>{true, false}));
        // For the 0.5 s clip the wait is 0.4 s, or 24 frames. The window and the auto-open block
        // last through those and end together on the 25th. Without a clip both have ended as soon
        // as the tap is handled.
        if (c.framesShownAfterTheTap > 0) {
            Frames(c.framesShownAfterTheTap);
            EXPECT_TRUE(closer->GetNode()->ActiveSelf());
            EXPECT_TRUE(WorldMenuController::InterruptAutoOpen);
            Frames(1);
        }
        EXPECT_FALSE(closer->GetNode()->ActiveSelf());
        EXPECT_FALSE(WorldMenuController::InterruptAutoOpen);
        if (closer->myAnim) {
            // The flag must be down again after closing, or the next opening would go straight
            // into the close state.
            EXPECT_FALSE(closer->myAnim->GetBool("Close"));
        }
    }
}

TEST_F(WindowCloserTest, OpeningTheShopClosesTheWindowsUnderItButNotItself) {
    WindowCloser* quests = MakeWindow("Quests", 0);
    WindowCloser* shop = MakeWindow("Shop", 0, true);
    quests->GetNode()->SetActive(true);
    shop->GetNode()->SetActive(true);
    int shopClosed = 0;
    auto listening = WindowCloser::OnShopClosed.Add([&] { ++shopClosed; });

    ShopUIController::OnStoreWindowOpen.Raise();
    EXPECT_FALSE(quests->GetNode()->ActiveSelf());
    EXPECT_TRUE(shop->GetNode()->ActiveSelf());
    // The quests window has closed by now, yet the shop-closed event belongs to the shop's own
    // closer and must not count it.
    EXPECT_EQ(shopClosed, 0);

    shop->CloseWindow();
    EXPECT_EQ(shopClosed, 1);
    // A second round with both windows shown again proves that a closer still reacts to the shop
    // after it has been closed and reopened.
    quests->GetNode()->SetActive(true);
    shop->GetNode()->SetActive(true);
    ShopUIController::OnStoreWindowOpen.Raise();
    EXPECT_FALSE(quests->GetNode()->ActiveSelf());
    EXPECT_EQ(shopClosed, 1);
}

}  // namespace
