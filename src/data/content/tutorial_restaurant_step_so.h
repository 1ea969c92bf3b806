#pragma once
// One step of a scripted kitchen lesson: what it waits for, the station it unblocks and points at, the chef's
// line and where it stands, and the pointing hand.

#include <string>
#include <vector>

#include "data/content/content_asset.h"
#include "platform/engine/math.h"

class UpgradableSO;

// What a tutorial step waits for. The in-kitchen tutorial interprets each kind.
enum class RestaurantStepType {
    None = 0,
    Click = 1,
    AddCustomer = 2,
    WaitCustomer = 3,
    WaitFrame = 4,
    Sell = 5,
    Combo = 6,
    ClickCookerButton = 7,
    WaitCooker = 8,
    ClickCooker = 9,
    ClickIngredientButton = 10,
    Garbage = 11,
    Objetive = 12,
    Restriction = 13,
    Time = 14,
    CustomerTimeBar = 15,
    PowerUpCake = 16,
    PowerUpFreeze = 17,
    CookablePlate = 18,
    CumulativePlate = 19,
};

class TutorialRestaurantStepSO : public ContentAsset {
public:
    enum RestaurantStepType RestaurantStepType() const { return restaurantStepType; }
    // The ingredient or tool whose station the step unblocks and points at; null for steps that use no station.
    UpgradableSO* KitchenElement() const { return kitchenElement; }
    bool CustomerMenuCircle() const { return customerMenuCircle; }
    // Localization key of the chef's line; empty: no chef bubble.
    const std::string& StepText() const { return stepText; }
    bool ShowsChefBubble() const { return !stepText.empty(); }
    engine::Vec2 ChefPosition() const { return chefPosition; }
    bool Reverse() const { return reverse; }
    bool EnableHand() const { return enableHand; }
    bool FlipHand() const { return flipHand; }
    // Degrees.
    float HandRotation() const { return handRotation; }

    // Whether steps of this kind act on a station (and so need a kitchen element).
    static bool UsesKitchenElement(enum RestaurantStepType type);
    static const std::vector<std::string>& StepTypeNames();

    // `kitchenElement` is written exactly for the kinds that act on a station.
    void Read(ContentReader& reader) override;

private:
    enum RestaurantStepType restaurantStepType = ::RestaurantStepType::None;
    UpgradableSO* kitchenElement = nullptr;
    bool customerMenuCircle = false;
    std::string stepText;
    engine::Vec2 chefPosition;
    bool reverse = false;
    bool enableHand = false;
    bool flipHand = false;
    float handRotation = 0;
};
