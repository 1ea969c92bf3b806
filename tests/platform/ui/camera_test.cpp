// The orthographic camera's conversions between world, viewport and screen points.
#include "platform/ui/camera.h"

#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Puts a camera at (2, 3, -10) with a half height of 5 and checks its conversions between world,
// viewport and screen points against values worked out by hand. The tests share that setup: the
// view is 10 units high and 10 * 0.5625 = 5.625 wide, so its left edge is at x = 2 - 2.8125. The
// second test resizes the screen before it converts anything, which moves the view in pixels but
// leaves the visible world as it was.
class CameraTest : public EngineTest {
protected:
    CameraTest() {
        Node* node = Node::Create("Main Camera");
        node->SetPosition({2, 3, -10});
        camera = node->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ViewportCornersAndCentreMapToTheVisibleWorld) {
    // Portrait 720 x 1280: 10 units high, 5.625 wide.
    Vec3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 10});
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, 3);
    // The third viewport coordinate counts from the camera along z: -10 + 10 = 0.
    EXPECT_FLOAT_EQ(centre.z, 0);
    Vec3 lowerLeft = camera->ViewportToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(lowerLeft.x, 2 - 2.8125f);
    EXPECT_FLOAT_EQ(lowerLeft.y, -2);
    Vec3 back = camera->WorldToViewportPoint({4, 5, 0});
    Vec3 world = camera->ViewportToWorldPoint(back);
    EXPECT_NEAR(world.x, 4, 1e-5);
    EXPECT_NEAR(world.y, 5, 1e-5);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraTest, ScreenPointsCountFromTheLetterboxedView) {
    Screen::SetSize(1920, 1080);  // the view is 607.5 x 1080 pixels from x = 656.25
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
    Vec3 left = camera->ScreenToWorldPoint({656.25f, 540, 0});
    EXPECT_NEAR(left.x, 2 - 2.8125f, 1e-5);
    EXPECT_NEAR(left.y, 3, 1e-5);
    Vec3 screen = camera->WorldToScreenPoint({2, 3 + 5, 0});
    EXPECT_NEAR(screen.x, 960, 1e-3);
    EXPECT_NEAR(screen.y, 1080, 1e-3);
}

}  // namespace
