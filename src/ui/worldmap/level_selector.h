#pragma once
// One button of the restaurant panel's level grid. The grid keeps a fixed set of them and reuses them for every
// restaurant: each fill tells a button which level it stands for and in which state, and the button draws its
// number and stars, the key the level still offers, the farm mark, or, for a locked plate level, the keys it
// needs. A tap selects the level, or starts the unlock of a locked plate level whose keys are there. One button
// can instead be the final button that follows a restaurant's last level while keys are missing. Selections are
// announced through class-level events so that the levels section, the upgrade tiles and the tutorial all hear.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class AnimationPlayer;
class Button;
class Image;
class Material;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class LevelSO;

class LevelSelector : public engine::Component {
public:
    static constexpr const char* kCreationClip = "LevelCreation";
    static constexpr const char* kFullRestaurantClip = "Level_Full_Restaurant";

    // (level, childNumber, worldLevelIndex) a level was selected.
    static engine::StaticEvent<LevelSO*, int, int> OnLevelSelected;
    // (animation length, childNumber) a locked plate level with its keys was tapped; its unlock animation plays.
    static engine::StaticEvent<float, int> OnUnlockLevels;
    // (childNumber) the final button was selected.
    static engine::StaticEvent<int> OnFinalRestaurantLevelSelected;

    // Scene references.
    engine::Button* button = nullptr;
    std::vector<engine::Image*> imagesToModify;
    std::shared_ptr<engine::Material> greyMaterial;
    engine::Text* numberText = nullptr;
    engine::Text* neededKeysText = nullptr;
    engine::Node* neededKeys = nullptr;
    engine::Node* starProgress = nullptr;
    engine::Node* plateIcon = nullptr;
    std::vector<engine::Image*> stars;
    const char* levelBlockedIcon = "UI/Icon/Star/Empty";
    const char* levelCompletedIcon = "UI/Icon/Star";
    const char* levelToPlayIcon = "UI/Icon/Star/Empty";
    engine::Node* keyGroup = nullptr;
    engine::Node* glowKey = nullptr;
    engine::AnimationPlayer* highlightKey = nullptr;
    engine::AnimationPlayer* unlockAnimation = nullptr;
    engine::Node* particles = nullptr;
    engine::Node* farmIcon = nullptr;
    engine::Node* gameEventIcon = nullptr;
    engine::Node* starReplayIcon = nullptr;
    engine::AnimationPlayer* anim = nullptr;

    // Shows a level (levelNumber is its 1-based number in the world).
    void UpdateLevel(LevelSO* data, int currentState, int levelNumber, int childNumber);
    // Draws a level that is not a locked plate level.
    void SetAsPlayableLevel(int currentState);
    // Turns the button into the final button: keys against the keys the restaurant asks for.
    void SetAsFullRestaurantReward(int childNumber, int keysForNextRestaurant);
    // After a key flight: the new key count, with particles.
    void UpdateKeysText();
    // The button's click: selects, or unlocks a locked plate level whose keys are there.
    void SelectLevel();
    // Plays the highlight, then selects.
    void HighlightLevel();
    // The final button's completion: plays its clip, waits its length, hides the button.
    engine::Routine CompleteRestaurantAnimation();

    // Shows the key group and gives its world position.
    engine::Vec3 GetKeyPosition();
    engine::Vec3 GetPlatePosition() const;
    engine::Node* GetKeyTransform() const { return keyGroup; }
    engine::Node* GetPlateTransform() const { return plateIcon; }
    engine::Node* GetKeyGlowRectTransform() const { return glowKey; }
    void HideKeyGroup();
    void SetGameEventLevel(bool shown);
    void PlayLevelCreation() { _playLevelCreation = true; }
    bool IsFarmLevel() const;
    bool IsFinalLevelPlate() const { return m_isFullRestaurantLevel; }
    // The creation animation's end event.
    void OnAnimationEnd() { m_fullyExpanded = true; }

    LevelSO* LevelData() const { return levelData; }
    int ChildNumber() const { return childNumber; }
    int WorldLevelIndex() const { return worldLevelIndex; }
    int CurrentState() const { return currentState; }

protected:
    void Awake() override;
    // The creation animation, until it has once run to its end (or when asked for again).
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void MoveKeyToStar(int ticketDiff);
    void PutStarReplayIcon();
    // The keys text of a locked plate level or of the final button, against `needed`.
    void ShowNeededKeys(int needed);
    // Clickable with its normal look (a locked level greys it).
    void SetClickable(bool clickable);

    LevelSO* levelData = nullptr;
    int childNumber = 0;
    int worldLevelIndex = 0;
    int currentState = -1;
    bool _playLevelCreation = false;
    bool m_isFullRestaurantLevel = false;
    bool m_fullyExpanded = false;
    bool m_init = false;
    int m_totalRestaurantKeys = 0;
};
