// The objective icons' flight to the top bar.
#include "kitchen/customers/customer_objective_element.h"

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/util/vrel_utils.h"
#include "kitchen/level/level_interface.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

// Shows the current level's goal as an icon and flies it to the top bar. Start picks the sprite
// from the goal; InitMovement switches the node on and runs Movement, which moves the icon onto
// the interface, follows a curve to the top bar, plays the goal's sound, raises the shared event
// and hides the node. The event is static and carries no argument, so a listener hears of an
// arrival but not which icon made it.
engine::StaticEvent<> CustomerObjectiveElement::CustomerObjectiveElementFinish;

namespace {
const LevelDifficultySO* CurrentLevel() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->currentLevel : nullptr;
}
}  // namespace

bool CustomerObjectiveElement::LikesLevel() const {
    const LevelDifficultySO* level = CurrentLevel();
    return level && level->likes != 0;
}

bool CustomerObjectiveElement::DishesLevel() const {
    const LevelDifficultySO* level = CurrentLevel();
    return level && level->dishes != 0;
}

void CustomerObjectiveElement::Start() {
    if (!image) image = GetComponent<engine::Image>();
    const LevelDifficultySO* level = CurrentLevel();
    if (!image || !level) return;
    // Needs no null test: CurrentLevel found a level, and it can only get one through the
    // controller.
    GameController* controller = GameController::Instance.Get();
    // The first goal that is not zero wins, so a level with both coins and dishes shows the coin.
    if (level->coins != 0) {
        if (controller->currentWorldAssetBundle) image->sprite = controller->currentWorldAssetBundle->worldGenericCoin;
    } else if (level->likes != 0) {
        image->sprite = like;
        GetNode()->SetLocalScale({0.6f, 0.6f, 0});
    } else if (level->dishes != 0) {
        image->sprite = plate;
    }
    image->SetNativeSize();
}

bool CustomerObjectiveElement::IsFlying() const {
    return movement.IsRunning();
}

void CustomerObjectiveElement::InitMovement() {
    // Movement ends by hiding the node, so an icon used again has to be switched on first.
    if (!GetNode()->ActiveInHierarchy()) GetNode()->SetActive(true);
    movement = StartRoutine(Movement());
}

engine::Routine CustomerObjectiveElement::Movement() {
    LevelInterface* gameInterface = LevelInterface::Current();
    engine::Node* icon = gameInterface ? gameInterface->TopBarObjectiveIcon() : nullptr;
    // Without a top bar icon the target is the icon's own place, so there is no distance to fly.
    engine::Vec3 target = icon ? icon->Position() : GetNode()->Position();
    // It is placed where the customer is, in the kitchen's world, and flies on the interface: the start goes
    // through the screen to the interface, and the speed from world units to interface units.
    engine::Vec3 kitchenAt = GetNode()->Position();
    if (gameInterface && gameInterface->CustomerPrefabs()) GetNode()->SetParent(gameInterface->CustomerPrefabs());
    float speed = kSpeed;
    engine::Camera* camera = engine::Camera::Main();
    // The canvas is searched for among the parents, so this has to come after the icon gets its
    // new parent.
    const engine::Canvas* canvas = GetNode()->GetComponentInParent<engine::Canvas>();
    if (camera && canvas && icon) {
        engine::Vec3 screen = camera->WorldToScreenPoint(kitchenAt);
        GetNode()->SetPosition(canvas->ScreenToWorldPoint({screen.x, screen.y}));
        speed = kSpeed * engine::SpriteRenderer::kPixelsPerUnit;
    }
    // Read only after the conversion above, so that start and target are in the same space.
    engine::Vec3 start = GetNode()->Position();
    engine::Vec3 delta = target - start;
    float distance = delta.Length();
    // The share of the path covered per second: a speed of 10 over a distance of 5 gives 2, so the
    // flight takes half a second. A zero distance cannot be divided by; the huge rate then ends
    // the loop after one ordinary frame.
    float rate = distance > 0 ? speed / distance : 1e6f;
    bool likes = LikesLevel();
    if (likes) GetNode()->SetLocalScale({1, 1, 0});
    // The control point has the start's x and the target's y, so the icon leaves vertically and
    // arrives horizontally.
    engine::Vec2 bend{start.x, target.y};
    float fraction = 0;
    while (fraction < 1) {
        GetNode()->SetPosition(VrelUtils::Bezier(fraction, start.XY(), bend, target.XY()));
        fraction += engine::Time::DeltaTime() * rate;
        co_await engine::Wait::NextFrame();
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        if (likes) {
            audio->PlayUiClip(likeClip);
        } else if (DishesLevel()) {
            audio->PlayUiClip(plateClip);
        }
    }
    // Raised before the node is hidden, so listeners run while the icon is still active.
    CustomerObjectiveElementFinish.Raise();
    if (likes) {
        GetNode()->SetLocalScale({0.6f, 0.6f, 0});
    } else {
        onUse = false;
    }
    GetNode()->SetActive(false);
}
