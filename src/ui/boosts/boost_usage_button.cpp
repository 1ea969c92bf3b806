// The pre-level boost toggle.
#include "ui/boosts/boost_usage_button.h"

#include "core/localization.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/restaurant_so.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "ui/boosts/boost_unlock_bubble_events.h"
#include "ui/level/retry_panel.h"
#include "ui/widget_builders.h"
#include "ui/worldmap/world_menu_controller.h"

// Lets the player pick a boost before a level and keeps the picks of several shown toggles
// consistent. Each showing resets the state and subscribes to inventory changes, to other toggles'
// bubbles and to the popup's selection; hiding drops all three. A press takes one of three ways: a
// locked boost opens the bubble, an owned one flips the choice, and one the player has run out of
// raises OnInsufficientPowerUps for a listener to sell it.
engine::StaticEvent<POWERUPS, bool> BoostUsageButton::OnInsufficientPowerUps;

namespace {
// Private to the class: the toggle that opened its bubble.
engine::StaticEvent<BoostUsageButton*>& BubbleOpened() {
    // One event shared by all toggles of this class, created on first use and so independent of
    // static initialisation order.
    static engine::StaticEvent<BoostUsageButton*> event;
    return event;
}

}  // namespace

void BoostUsageButton::Awake() {
    // The world-map controller of the scene, if it is a map.
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    // Asks root nodes only and stops at the first match. A controller set beforehand skips the
    // search; in a scene without one `wmc` stays null and BubbleText uses its general text.
    for (int i = 0; i < scene.RootCount() && !wmc; ++i) {
        if (engine::Node* root = scene.Root(i)) wmc = root->GetComponent<WorldMenuController>();
    }
    TakeAnimator();
    SetClose(false);
    if (bubbleEventHandler) bubbleEventHandler->SetButton(this);
}

void BoostUsageButton::OnEnable() {
    UpdateState();
    shownSubscriptions += WatchOwnedCount();
    shownSubscriptions += BubbleOpened().Add([this](BoostUsageButton* source) {
        // The raising toggle hears its own event too, and without this test would close the bubble
        // it just opened.
        if (source != this) CloseBubble();
    });
    shownSubscriptions += SelectPowerUp::OnSelectPowerUp.Add([this] {
        // Here the flag is the source and `_used` the copy, hence the redraw without writing back.
        const bool* flag = BoostFlags::Choice(boost);
        _used = flag && *flag;
        UpdateBoostButton(false);
    });
}

void BoostUsageButton::OnDisable() {
    // The timer goes first so that it cannot act on a bubble already hidden.
    StopAutoClose();
    DeactivateBubble();
    shownSubscriptions.Reset();
}

void BoostUsageButton::UpdateState() {
    _used = false;
    if (IsBoostUnlocked()) {
        _usable = true;
        // Writes the `_used` just cleared into the choice flag, which drops the previous level's
        // choice. The locked branch leaves the flag alone.
        UpdateBoostButton();
        if (usableBoost) usableBoost->SetActive(true);
        if (lockedBoost) lockedBoost->SetActive(false);
    } else {
        _usable = false;
        if (lockedBoost) lockedBoost->SetActive(true);
        if (usableBoost) usableBoost->SetActive(false);
    }
}

void BoostUsageButton::UseBoost() {
    if (!_usable) {
        ShowUnlockLevel();
        return;
    }
    // Selecting spends nothing: only `_used`, the flag and the display change.
    if (BoostFlags::Owned(boost) > 0) {
        _used = !_used;
        UpdateBoostButton();
        Log::Info("BoostUsageButton: " + PowerupNames()[static_cast<size_t>(boost)] + (_used ? " on" : " off"));
        return;
    }
    OnInsufficientPowerUps.Raise(boost, false);
}

void BoostUsageButton::SetRecommendedBoost(bool recommended) {
    if (recommendedBoost) recommendedBoost->SetActive(recommended && IsBoostUnlocked());
}

std::string BoostUsageButton::BubbleText() const {
    if (!wmc || !powerupDetails) return Localization::GetString("Label.ThisWillUnlockSoon");
    const PowerupDetails& details = (*powerupDetails)[boost];
    const auto& restaurants = wmc->GetWorldRestaurants();
    // The index is checked before use; one outside the list, or an empty entry, leaves the place
    // name blank while the level number still shows.
    const int index = details.UnlockRestaurant();
    std::string name;
    if (index >= 0 && index < static_cast<int>(restaurants.size()) && restaurants[index])
        name = Localization::GetString(restaurants[index]->localizationKey);
    // Level indices count from 0 and the text from 1, so index 4 reads as level 5.
    return WidgetBuilders::FillPlaceholders(Localization::GetString("Label.ThisWillUnlock"),
                                            {std::to_string(details.UnlockLevelInRestaurant() + 1), name});
}

engine::Routine BoostUsageButton::CloseUnlockBubble() {
    co_await engine::Wait::RealSeconds(kBubbleSeconds);
    SetClose(true);
    // The routine forgets its own handle as it ends, leaving StopAutoClose nothing to stop.
    closeBubbleCR = {};
}

void BoostUsageButton::RaiseBubbleOpen() {
    if (BubbleOpened().HasListeners()) BubbleOpened().Raise(this);
}
