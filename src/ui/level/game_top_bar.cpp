// The top bar's goal, level type, amount banner and restriction.
#include "ui/level/game_top_bar.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/level/game_interface.h"

namespace {
// Fills the top bar from the level manager's current level and moves the goal counter toward each
// total it is given. Start picks one goal, the level type and the restriction; later totals arrive
// through UpdateObjetiveSlider, which starts one routine per call while the bar is active. Those
// fills can overlap and share oldValue, fillsStarted and newestFillFrom, so an older fill passes
// its value on without drawing it. Every step of a fill goes through ShowObjetive, which also
// decides when the full-bar sound plays.
const LevelDifficultySO* CurrentLevel() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->currentLevel : nullptr;
}

// An empty name keeps the picture the image already has, so callers may pass a sprite they could
// not find.
void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->sprite = sprite;
}
}  // namespace

engine::Node* GameTopBar::RestrictionIcon() const {
    return restrictionIcon ? restrictionIcon->GetNode() : nullptr;
}

engine::Node* GameTopBar::LevelTypeIcon() const {
    return levelTypeImage ? levelTypeImage->GetNode() : nullptr;
}

void GameTopBar::Start() {
    const LevelDifficultySO* level = CurrentLevel();
    if (!level) return;
    ConfigureGoal(*level);
    ConfigureLevelType(*level);
    ConfigureRestriction(*level);
}

void GameTopBar::ConfigureGoal(const LevelDifficultySO& level) {
    // The first goal the level has, in this order, is the one the bar shows.
    GameController* controller = GameController::Instance.Get();
    const WorldAssetBundleSO* art = controller ? controller->currentWorldAssetBundle : nullptr;
    if (level.coins != 0) {
        // The world's own coin wins; the plain coin icon stands in when no art bundle is loaded.
        SetSprite(objetiveImage, art ? art->WorldGenericCoin() : std::string("UI/Icon/Coin"));
        objectiveValue = level.coins;
    } else if (level.dishes != 0) {
        SetSprite(objetiveImage, disheSprite);
        objectiveValue = level.dishes;
    } else if (level.likes != 0) {
        SetSprite(objetiveImage, likeSprite);
        objectiveValue = level.likes;
    } else if (level.combos != 0) {
        SetSprite(objetiveImage, comboSprite);
        objectiveValue = level.combos;
    }
    // Shows the last requested total again, because the target has just changed: the text needs
    // the new "/goal" and the bar the new ratio. Before any report this is 0.
    UpdateObjetiveSlider(requestedValue);
}

void GameTopBar::ConfigureLevelType(const LevelDifficultySO& level) {
    const bool timed = level.IsTimedLevel();
    SetSprite(levelTypeImage, timed ? timeSprite : customerSprite);
    // A timed level counts whole seconds (the cast drops a fraction), any other level counts
    // customers.
    const int levelTypeValue = timed ? static_cast<int>(level.time) : level.numberCustomers;
    // Tests the level's fields, not the goal picked above: a level with both coins and likes shows
    // coins as its goal and still gets this banner.
    const bool amount = level.likes != 0 || level.dishes != 0;
    if (amountBanner) amountBanner->SetActive(amount);
    if (amount) {
        GameController* controller = GameController::Instance.Get();
        const RestaurantSO* restaurant = controller ? controller->currentRestaurant : nullptr;
        const WorldAssetBundleSO* art = controller ? controller->currentWorldAssetBundle : nullptr;
        if (art) SetSprite(amountImage, art->TipCoin());
        // Likes come before dishes when the level has both. Without a restaurant the text reads
        // "+0".
        const int worth = !restaurant ? 0 : level.likes != 0 ? restaurant->likeAmount : restaurant->dishAmount;
        if (amountText) amountText->text = "+" + std::to_string(worth);
    }
    // Until the level first reports: its whole length or all its customers.
    if (levelTypeText && levelTypeText->text.empty()) UpdateLevelTypeText(levelTypeValue);
}

void GameTopBar::ConfigureRestriction(const LevelDifficultySO& level) {
    const bool restricted = level.customersCantGo || level.noBurn || level.noGarbage;
    if (restrictionBanner) restrictionBanner->SetActive(restricted);
    if (!restricted) return;
    // There is room for one icon, so with several restrictions the first in this order is shown:
    // customers can't go, then no burn, then no garbage.
    SetSprite(restrictionIcon, level.customersCantGo ? customerCantGoSprite
                               : level.noBurn        ? noBurnSprite
                                                     : noGarbageSprite);
}

void GameTopBar::UpdateObjetiveSlider(int value) {
    requestedValue = value;
    // An inactive bar takes the total at once, without a fill.
    if (GetNode()->ActiveInHierarchy()) {
        StartRoutine(UpdateObjetiveSliderCR(value));
    } else {
        ShowObjetive(static_cast<float>(value));
    }
}

engine::Routine GameTopBar::UpdateObjetiveSliderCR(int value) {
    // Taking the next number makes this the newest fill; older ones notice because their own
    // number no longer equals fillsStarted.
    const int fill = ++fillsStarted;
    newestFillFrom = engine::Time::FrameCount();
    // Read once, so this fill runs in a straight line from the value shown now, even if other
    // fills change oldValue meanwhile. From 10 to 20, a progress of 0.25 gives 12.5.
    const float start = oldValue;
    float progress = 0;
    while (progress < 1) {
        ShowObjetive(start + (static_cast<float>(value) - start) * std::clamp(progress, 0.0f, 1.0f), !Superseded(fill));
        progress += engine::Time::DeltaTime() * kSliderSpeed;
        co_await engine::Wait::NextFrame();
    }
    // The loop ends as soon as progress reaches 1, without drawing that step; this line lands
    // exactly on the total.
    ShowObjetive(static_cast<float>(value), !Superseded(fill));
}

bool GameTopBar::Superseded(int fill) const {
    // A newer fill never ends before an older one: every fill moves by the same step each frame.
    return fill != fillsStarted && newestFillFrom < engine::Time::FrameCount();
}

void GameTopBar::OnDisable() {
    // The newer fill is stopped with this one before its turn this frame.
    if (unshown) ShowCounterAndBar(oldValue);
    unshown = false;
}

void GameTopBar::ShowObjetive(float shown, bool seen) {
    // Stored even when not drawn, since the next fill starts from it and OnDisable may have to
    // show it.
    oldValue = shown;
    unshown = !seen;
    if (seen) ShowCounterAndBar(shown);
    // Full once the total reaches the goal, whatever rounding the bar's division leaves.
    if (!completeFillBar && objectiveValue > 0 && shown >= static_cast<float>(objectiveValue)) {
        // Latched here and not reset in this class, so a total that drops and climbs again stays
        // silent.
        completeFillBar = true;
        if (GameInterface* ui = GameInterface::Instance.Get()) ui->PlayFillBarSfx();
    }
}

void GameTopBar::ShowCounterAndBar(float shown) {
    if (objetiveText) {
        if (goalSuffix.empty() || goalSuffixFor != objectiveValue) {
            goalSuffix = "/" + FormatNumber(static_cast<int64_t>(objectiveValue), "N0");
            goalSuffixFor = objectiveValue;
            // Forces a rewrite when only the goal changed: going from "0/0" to "0/50" leaves the
            // rounded total at 0, and the test below would otherwise skip it.
            shownText.clear();
        }
        // The counter shows the rounded total: a fill changes it only every few frames.
        const double whole = std::round(static_cast<double>(shown));
        std::string& text = objetiveText->text;
        // Comparing with the text itself also catches a counter that something else has rewritten.
        if (shownText.empty() || whole != shownWhole || text != shownText) {
            text = FormatNumber(static_cast<double>(shown), "N0");
            text += goalSuffix;
            shownText = text;
            shownWhole = whole;
        }
    }
    // A level without a goal shows an empty bar rather than dividing by nothing.
    const float fill = objectiveValue > 0 ? std::clamp(shown / static_cast<float>(objectiveValue), 0.0f, 1.0f) : 0.0f;
    // A total of 30 for a goal of 40 sets 0.75; totals past the goal stay at 1.
    if (objetiveSlider) objetiveSlider->SetNormalizedValue(fill);
}

void GameTopBar::UpdateLevelTypeText(int value) {
    if (!levelTypeText) return;
    GameManager* manager = GameManager::Instance.Get();
    // With no manager or level the value is formatted as a customer count.
    bool timed = manager && manager->currentLevel && manager->currentLevel->IsTimedLevel();
    levelTypeText->text = FormatNumber(value, timed ? "000" : "00");
}
