#pragma once
// The window over a lost kitchen level: the goals as far as they were reached, the restrictions, and three ways
// on: retry (with a heart; without one the lives window opens), back to the world map or the event's scene, or to
// the kitchen upgrades on the world map. Set up on its first frame; the kitchen is reloaded or left afterwards.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class FoodFestivalRewardBar;
class FoodTruckProgress;
class RefillLifePanel;

namespace engine {
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class LosePanel : public engine::Component {
public:
    // The retry choice, after the heart check; the level interface swaps this window for the retry window.
    static engine::StaticEvent<> OnRetryLevel;

    // Scene references of the regular block (each may be missing).
    engine::Node* normalLosePanel = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Node* coinsBanner = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Image* coinsImage = nullptr;
    engine::Node* likesBanner = nullptr;
    engine::Text* likesText = nullptr;
    engine::Node* dishesBanner = nullptr;
    engine::Text* dishesText = nullptr;
    engine::Node* customersCantGo = nullptr;
    engine::Node* noBurn = nullptr;
    engine::Node* noTrash = nullptr;
    // Scene references of the food-truck block (each may be missing).
    engine::Node* foodtruckLosePanel = nullptr;
    engine::Node* ftCoinsBanner = nullptr;
    engine::Text* ftCoinsText = nullptr;
    engine::Image* ftCoinsImage = nullptr;
    engine::Node* ftLikesBanner = nullptr;
    engine::Text* ftLikesText = nullptr;
    engine::Node* ftDishesBanner = nullptr;
    engine::Text* ftDishesText = nullptr;
    engine::Node* ftCustomersCantGo = nullptr;
    engine::Node* ftNoBurn = nullptr;
    engine::Node* ftNoTrash = nullptr;
    FoodTruckProgress* foodTruckProgress = nullptr;
    // Scene references of the food-festival block (each may be missing).
    engine::Node* foodFestivalLosePanel = nullptr;
    engine::Node* ffCoinsBanner = nullptr;
    engine::Text* ffCoinsText = nullptr;
    engine::Image* ffCoinsImage = nullptr;
    engine::Node* ffLikesBanner = nullptr;
    engine::Text* ffLikesText = nullptr;
    engine::Node* ffDishesBanner = nullptr;
    engine::Text* ffDishesText = nullptr;
    engine::Node* ffCustomersCantGo = nullptr;
    engine::Node* ffNoBurn = nullptr;
    engine::Node* ffNoTrash = nullptr;
    FoodFestivalRewardBar* foodFestivalRewardBar = nullptr;
    // Scene references of the seasonal block (each may be missing).
    engine::Node* seasonalLosePanel = nullptr;
    engine::Node* seasonalCoinsBanner = nullptr;
    engine::Text* seasonalCoinsText = nullptr;
    engine::Image* seasonalCoinsImage = nullptr;
    engine::Node* seasonalLikesBanner = nullptr;
    engine::Text* seasonalLikesText = nullptr;
    engine::Node* seasonalDishesBanner = nullptr;
    engine::Text* seasonalDishesText = nullptr;
    engine::Node* seasonalCustomersCantGo = nullptr;
    engine::Node* seasonalNoBurn = nullptr;
    engine::Node* seasonalNoTrash = nullptr;
    // Shared.
    RefillLifePanel* refillLifePanel = nullptr;  // the lives window
    engine::Node* upgradeBtn = nullptr;
    engine::Node* upgradeBubble = nullptr;
    engine::RectTransform* retryBtn = nullptr;

    // Retry: the lives window without a heart, else OnRetryLevel.
    void RetryButton();
    // Back to the world map, or to the event's scene.
    void CloseButton();
    // To the kitchen upgrades of the world map.
    void UpdateButton();

    // The source the lives window was last opened with ("Jugar" from this window).
    const std::string& LivesSource() const { return livesSource; }
    // "<color=#E13333>reached</color>/goal".
    static std::string GoalText(int reached, int goal);

protected:
    // Sets the window up for the level that was lost.
    void Start() override;

private:
    // One block's goals and restriction markers.
    struct Block {
        engine::Node *coinsBanner, *likesBanner, *dishesBanner;
        engine::Text *coinsText, *likesText, *dishesText;
        engine::Image* coinsImage;
        engine::Node *customersCantGo, *noBurn, *noTrash;
    };
    void ShowOnly(engine::Node* block);
    void FillBlock(const Block& block, const std::string& coinSprite);
    void UpdateButtons(bool eventLevel);

    std::string livesSource;
};
