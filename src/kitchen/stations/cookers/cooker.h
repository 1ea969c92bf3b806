#pragma once
// A station that cooks one product at a time. A cooker button hands an ingredient to the cooker zone, which starts
// an idle cooker with it; the cooker runs its cook timer, turns cooked, runs its overcook timer and burns, unless
// the player taps it in time: a tap on a cooked product moves it onto a plate of its zone, and a double tap on a
// burnt one throws it away. Instant cook makes the product ready three end-of-frame waits after it went in (at the
// end of the second frame after the frame of the tap); no burn keeps a cooked product for ever.
//
// What a player reads: Enable (holds a product), Cooked, Overcooked (burnt), CurrentIngredient; the four states are
// empty (none set), cooking (Enable), cooked (Enable, Cooked) and burnt (all three).
//
// Kinds override the virtual steps below; sounds, pictures and who hears "finished" differ between them.

#include <vector>

#include "data/player/level_events.h"
#include "kitchen/stations/kitchen_element.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class CustomerMenuPlate;
class GameController;
class IngredientSO;
class KitchenElementLevel;
class Timer;
class UpgradableSO;
class Zone;

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class Cooker : public KitchenElement {
public:
    // A product finished cooking (the base rule and the kinds that keep it).
    static engine::StaticEvent<> OnFinishCooker;
    // A product burnt on this cooker.
    static inline engine::StaticEvent<Cooker*>& OnBurnCooker = LevelEvents::OnBurnCooker;
    // A burnt product was thrown away; the cooker's world position.
    static inline engine::StaticEvent<engine::Vec2>& OnGarbageCooker = LevelEvents::OnGarbageCooker;
    // The player tapped a cooker that is neither blocked nor automatic.
    static engine::StaticEvent<> OnClickCooker;

    // Scene.
    bool autoRealease = false;                     // the product leaves by itself once cooked; taps are ignored
    bool needFreePlate = false;                    // starts only when the zone has an empty shown plate
    engine::Ref<KitchenElementLevel> cooker;       // the body, at the tool's level
    engine::Ref<KitchenElementLevel> emptyCooker;  // the state pictures, at the dish's first ingredient's level
    engine::Ref<KitchenElementLevel> cookingCooker;
    engine::Ref<KitchenElementLevel> cookedCooker;
    engine::Ref<KitchenElementLevel> burnCooker;
    engine::Ref<Timer> cookTimer;
    engine::Ref<Timer> overcookTimer;       // none: the cooker never burns
    engine::Ref<engine::Node> instantCook;  // marker on a product cooked by the instant-cook boost
    engine::Ref<engine::Animator> noBurn;   // marker of the no-burn boost; bool "TimerIn" shows it
    std::vector<engine::Ref<engine::ParticleSystem>> cookParticleSystems;
    std::vector<engine::Ref<engine::ParticleSystem>> overcookParticleSystems;

    Cooker();

    bool Enable() const { return enable; }
    bool Cooked() const { return cooked; }
    bool Overcooked() const { return overcooked; }
    UpgradableSO* CookerUpgradable() const { return cookerUpgradable; }
    IngredientSO* CurrentIngredient() const { return currentIngredient; }
    Zone* GetZone() const { return cookerZone.Get(); }
    float CookTime() const { return cookTime; }
    float OvercookTime() const { return overcookTime; }
    float LastTimeClick() const { return lastTimeClick; }

    // Set-up at level start with the zone, the tool and the zone dish's ingredients.
    virtual void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable);
    // Refuses when it needs a free plate and the zone has none; otherwise puts the product in (ignored when busy).
    virtual bool EnableCooker(IngredientSO* ingredient);
    // Puts a product in; nothing while the cooker holds one.
    virtual void StartCookTimer(IngredientSO* ingredient);
    // Empties the cooker.
    virtual void ClearCooker();
    // The tap's effect and the automatic release: a cooked product to a plate, a burnt one to the bin on a double tap.
    virtual void AddIngredientToPlate();
    // The hint's question: this cooker when it holds one of the order's ingredients and has not burnt.
    virtual Cooker* GetCooker(const std::vector<IngredientSO*>& orderIngredients);
    Cooker* GetCooker(const CustomerMenuPlate* icon);
    virtual void PlayFryingSfx();
    virtual void PlayCookedSfx();
    // The cook timer (or the instant routine) finished.
    virtual void OnCooktimerFinished();
    // The overcook timer finished: the product burns.
    virtual void OnOvercooktimerFinished();

    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) override;
    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    // Takes the cooker's animator.
    void Awake() override;
    // Listens to its timers and to the second chance while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Shared steps of the kinds.
    void StoreSetUp(Zone* zone, UpgradableSO* tool);
    void ReadTimes();
    void SubscribeNewTool();
    void StartCookingOrInstant();
    // The cooked rule's steps: the flag and the sound, the pictures and the marker, the overcook timer (or the
    // no-burn marker), the automatic release.
    void MarkCooked();
    void ShowCookedState();
    // The instant-cook marker shows on a cooked product exactly while that boost is in use.
    void ShowInstantMarker();
    void StartOvercookOrMarker();
    void ReleaseIfAutomatic();
    // The burnt rule's steps around the pictures: the flag, then the particles and the event.
    void AnnounceBurnt();
    void ResetState();
    void ActivateNoBurnTimer();
    void GarbageCooker();
    void HideAnimatedTimer();
    void HideMarkers();
    void PlayParticles(std::vector<engine::Ref<engine::ParticleSystem>>& systems);
    void StopParticles(std::vector<engine::Ref<engine::ParticleSystem>>& systems);
    void FireTrigger(const char* trigger);
    static void Show(const engine::Ref<KitchenElementLevel>& picture, bool shown);
    static void ShowLevel(const engine::Ref<KitchenElementLevel>& picture, const UpgradableSO* upgradable);

    engine::Ref<engine::Animator> animator;
    engine::Ref<GameController> gameController;
    engine::Ref<Zone> cookerZone;
    UpgradableSO* cookerUpgradable = nullptr;
    IngredientSO* currentIngredient = nullptr;
    float lastTimeClick = 0;
    bool enable = false;
    bool cooked = false;
    bool overcooked = false;
    float cookTime = 0;
    float overcookTime = 0;

private:
    engine::Routine InstantCookRoutine();
    engine::Routine NewToolRoutine();
    void NewTool();
    void OnUseSecondChance();

    engine::SubscriptionSet subscriptions;
    engine::Subscription newToolSubscription;
};
