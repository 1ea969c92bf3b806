#pragma once
// One item button of a kitchen upgrades section: the item's picture at its level, its level pips, a locked look
// until the restaurant level that unlocks it, the recommended ribbon, and the upgrade animation that holds input for
// a third of a second. A group of items sharing one level is one button.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

class UpgradableSO;

namespace engine {
class Animator;
class Image;
class InputDispatcher;
class Node;
}  // namespace engine

class UpgradableSelector : public engine::Component {
public:
    // (item, index) the player selected an item; the shown section shows it.
    static engine::StaticEvent<UpgradableSO*, int> OnUpgradableSelected;
    // An upgrade's animation has ended.
    static engine::StaticEvent<> OnUpgradableUpgraded;
    static constexpr double kUpgradeSeconds = 0.333;
    static constexpr const char* kOpenBoxMessage = "OpenBoxAnimEvent";

    // Scene references.
    engine::Image* ingredientIcon = nullptr;
    std::vector<engine::Image*> levels;  // the level pips
    std::string emptyUpgradeIcon = "UI/Icon/Star/Empty", upgradeIcon = "UI/Icon/Star";
    std::string lockedSprite = "UI/Icon/Lock";
    engine::Node* recommendedRibbon = nullptr;
    engine::Node *lockedProgress = nullptr, *normalProgress = nullptr, *maxProgress = nullptr;
    engine::Animator* anim = nullptr;         // selection
    engine::Animator* upgradeAnim = nullptr;  // upgrade and unlock reveal
    engine::Animator* idleAnim = nullptr;     // the button's own animation, playing by itself while upgradable

    // Shows the item; the button follows the panel's recommendation of its kind and the levels' unlocks.
    void UpdateIcon(UpgradableSO* item, int index);
    void DrawIcon(bool checkUnlock);
    void SelectUpgrade();
    void SetAsRecommended(bool recommended);
    void CheckRecommended(int index) { SetAsRecommended(index == myUpgradeIndex); }
    // A level's unlock animation: the item it unlocks plays its reveal when next shown.
    void CheckIsIngredientUnlocked(float length, int levelIndex);
    void UpgradeIcon(UpgradableSO* item, int index);
    // The reveal's event: the real icon is drawn.
    void OpenBoxAnimEvent();

    UpgradableSO* Item() const { return myUpgradable; }
    int Index() const { return myUpgradeIndex; }
    bool IsIngredient() const { return isIngredient; }
    bool ShowsLocked() const;
    bool Revealing() const;

protected:
    void Awake() override;
    void OnEnable() override;
    // Hidden during an upgrade: input comes back at once.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine FinishUpgrade();
    static void SetPlaying(engine::Animator* animator, bool playing);

    UpgradableSO* myUpgradable = nullptr;
    int myUpgradeIndex = -1;
    bool isIngredient = false;
    bool m_PlayAnimationOnEnable = false;
    engine::InputDispatcher* eventSystem = nullptr;
    // The restaurant panel's recommendation of this button's kind, and the levels' unlock animations.
    engine::Subscription recommendedListener;
    engine::Subscription unlockListener;
};
