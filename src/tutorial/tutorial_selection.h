#pragma once
// Which world-map lesson an arrival arms: read once when the map's scene is made, from the player's progress
// and the device's tutorial flags. At most one lesson per arrival; some lessons hold both of the map's automatic
// openings, two only the restaurant panel's.

#include <functional>
#include <string>
#include <string_view>

class PlayerProgressData;

struct TutorialFacts {
    // The device preference flag is set (not 0).
    std::function<bool(std::string_view)> flag;
    bool socialUserLogged = false;
    bool canReceiveFanPageReward = false;
    bool piggyBankTutorialDone = true;
};

struct TutorialSelection {
    enum class Hold { None, Both, FirstOnly };

    std::string lesson;  // the lesson routine's name; empty when none is armed
    Hold hold = Hold::None;
    bool scroll = false;                  // the map's scroll goes to its left end
    int level = -1;                       // the next level the lesson is about (ShowLevelDialogue's argument)
    bool piggyBank = false;               // raise the piggy-bank lesson
    bool unlockRestaurantLesson = false;  // listen for the completed restaurant's reward
    bool onDailyRewardCheck = false;      // armed on the daily-reward check, not on the scene's showing
};

TutorialSelection CheckTutorial(const PlayerProgressData& progress, const TutorialFacts& facts);
