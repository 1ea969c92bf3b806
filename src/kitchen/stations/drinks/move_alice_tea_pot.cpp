// The tea pot's round of the cups.
#include "kitchen/stations/drinks/move_alice_tea_pot.h"

#include <algorithm>

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"

// Takes the pourer round the queued cups in world space, choosing each stop by the tea's level.
// Move turns the front index into a point, reading the level afresh for each cup, then runs
// ApproachWorld and the base Pour. The way back uses the base Approach in local space.
int MoveAliceTeaPot::TeaLevel() {
    GameController* root = GameController::Instance.Get();
    NewPlayerData* player = root ? root->PlayerData() : nullptr;
    RestaurantData* record = player && player->progress ? player->progress->CurrentRestaurantData() : nullptr;
    return record ? record->GetIngredientLevel(kTeaZone, kTeaIngredient) : -1;
}

// Cup 1 at level 3 gives 1 + 2 * 3 = 7; at level 0 or -1 it gives 1. The result is not bounded
// here, so Move checks it against drinkPositions.
int MoveAliceTeaPot::PouringPoint(int cup, int teaLevel) {
    // The groups start at level 1; a tea not upgraded yet would point before the first one.
    return cup + (std::max(teaLevel, 1) - 1) * 3;
}

engine::Routine MoveAliceTeaPot::Move() {
    GetNode()->SetAsLastSibling();
    while (!targetList.empty()) {
        int index = targetList.front();
        int point = PouringPointIndex(index);
        if (point >= 0 && point < static_cast<int>(drinkPositions.size()) && drinkPositions[point]) {
            co_await ApproachWorld(drinkPositions[point]->Position());
        }
        // Runs even when no point was found, so the cup is still served and leaves the queue.
        co_await Pour(index);
        targetList.erase(targetList.begin());
    }
    GetNode()->SetAsFirstSibling();
    co_await Approach(startPosition);
}

// Steps like MoveDrink::Approach but reads and writes world positions, with z held at 0.
engine::Routine MoveAliceTeaPot::ApproachWorld(engine::Vec3 target) {
    target.z = 0;
    float t = 0;
    while (t < 1) {
        if (drink) {
            engine::Vec3 position = engine::Vec3::Lerp(drink->Position(), target, engine::Clamp01(t));
            position.z = 0;
            drink->SetPosition(position);
        }
        t = fadeTime > 0 ? t + engine::Time::DeltaTime() / fadeTime : 1.0f;
        co_await engine::Wait::NextFrame();
    }
}
