#pragma once
// The two windows of a player running out of hearts. The lives window shows the countdown to the next heart and
// sells every missing heart for gems (and, on the world map, asks friends for hearts); closed with no heart left
// while a one-heart video is ready, it hands over to the video window, which gives one heart for a watched video.
// Both tell analytics why they were opened and how they ended. The currency bar flies the hearts in afterwards.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class FBFriendsUIController;
class RefillLifeVideoPanel;
class SocialPanelController;

class RefillLifePanel : public engine::Component {
public:
    // The fill image runs from empty to full this often while the window shows.
    static constexpr float kFillPeriod = 5;
    // Gems per missing heart.
    static constexpr int kGemsPerHeart = 20;

    // (the window's position) raised after all hearts were bought.
    static engine::StaticEvent<engine::Vec3> OnFillHats;

    engine::Node* askLifeBtn = nullptr;
    engine::Text* lifeRechargeTimePopUp = nullptr;
    engine::Image* fillLife = nullptr;
    engine::Text* priceText = nullptr;                       // the gems every missing heart costs
    SocialPanelController* socialPanel = nullptr;            // the social window
    FBFriendsUIController* fBFriendsUIController = nullptr;  // its friends list
    RefillLifeVideoPanel* refillLifeVideoPanel = nullptr;

    // Opens the window for that analytics source.
    void OpenPanel(const std::string& source);
    // Buys every missing heart; with too few gems the inventory's insufficient-gems event opens a shop.
    void OnRefillButton();
    // Asks friends for hearts: the social window on its ask tab, with the friends list in ask mode.
    void OnAskLife();
    // The close button.
    void OnCloseButton();

    const std::string& Source() const { return source; }
    // Heart slots of the game settings.
    static int MaxHearts();
    // "mm:ss" to the next heart, "00:00" once it is due.
    static std::string CountdownText(double totalSeconds);

protected:
    // Fetches the one-heart video and runs the countdown.
    void OnEnable() override;
    // Hands over to the video window when it should; tells analytics how the window ended.
    void OnDisable() override;

private:
    engine::Routine UpdateLifeTimer();
    void Close();

    bool block = false;
    std::string source;
    engine::RoutineHandle timer;
};

class RefillLifeVideoPanel : public engine::Component {
public:
    // (the window's position) raised after a heart was given for a video.
    static engine::StaticEvent<engine::Vec3> OnHatForRewarded;

    void SetSource(const std::string& value) { source = value; }
    const std::string& Source() const { return source; }
    // The video button.
    void OnLifeRewardedButton();
    // The close button.
    void OnClosePanel();
    void OnRewardIncomplete() {}

    // A one-heart video can be shown now.
    static bool ShouldShowOneLifeRewarded();
    // Asks the advertising layer for one.
    static void PreloadOneLifeRewarded();
    // The analytics line both windows send.
    static void LogShowOutOfLives(const std::string& source, const std::string& output);

private:
    void OnRewardComplete();

    std::string source;
};
