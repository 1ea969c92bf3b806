// The base cooker: set-up, putting a product in, cooked, burnt, the tap and emptying.
#include "kitchen/stations/cookers/cooker.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "data/content/upgradable_so.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/level_interface.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/station_context.h"
#include "kitchen/stations/station_sounds.h"
#include "kitchen/stations/timers/timer.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/time.h"

// Carries one product through empty, cooking, cooked and burnt. EnableCooker leads to
// StartCookTimer, which starts the cook timer or the instant routine; both end in
// OnCooktimerFinished, which may start the overcook timer, and that one ends in
// OnOvercooktimerFinished. The timers report back through subscriptions held from OnEnable to
// OnDisable, while the flags enable, cooked and overcooked decide what a tap does. ClearCooker
// returns the cooker to empty. InitCooker must run first, because it sets the zone, the tool and
// the times.
engine::StaticEvent<> Cooker::OnFinishCooker;
engine::StaticEvent<> Cooker::OnClickCooker;

Cooker::Cooker() = default;

void Cooker::Awake() {
    animator = GetComponent<engine::Animator>();
}

void Cooker::OnEnable() {
    if (cookTimer) {
        subscriptions += cookTimer->OnTimerStart.Add([this] { PlayParticles(cookParticleSystems); });
        subscriptions += cookTimer->OnTimerFinish.Add([this] { OnCooktimerFinished(); });
    }
    if (overcookTimer) {
        // When the overcook timer reports that it is disabled, the cooking particles stop; the
        // marker call does nothing unless the no-burn boost is in use.
        subscriptions += overcookTimer->OnTimerDisable.Add([this] {
            StopParticles(cookParticleSystems);
            ActivateNoBurnTimer();
        });
        subscriptions += overcookTimer->OnTimerFinish.Add([this] { OnOvercooktimerFinished(); });
    }
    subscriptions += LevelWindowEvents::OnUseSecondChance.Add([this] { OnUseSecondChance(); });
}

void Cooker::OnDisable() {
    subscriptions.Reset();
}

void Cooker::OnUseSecondChance() {
    // Only a burnt product is removed; one that is still cooking or already cooked stays.
    if (overcooked) ClearCooker();
}

void Cooker::StoreSetUp(Zone* zone, UpgradableSO* tool) {
    cookerZone = zone;
    cookerUpgradable = tool;
    gameController = StationContext::Root();
}

void Cooker::ReadTimes() {
    cookTime = cookerUpgradable ? static_cast<float>(cookerUpgradable->GetUpgradeableTime()) : 0.0f;
    // An empty overcook list gives 0 instead of asking the tool for a time it does not hold.
    overcookTime = cookerUpgradable && !cookerUpgradable->overcookTimeAmount.empty()
                       ? static_cast<float>(cookerUpgradable->GetUpgradeableOvercookTime())
                       : 0.0f;
}

void Cooker::SubscribeNewTool() {
    auto* tool = dynamic_cast<ToolSO*>(cookerUpgradable);
    // Only a ToolSO can count as new; the cast gives null for other upgradables, and they get no
    // subscription.
    if (!tool || !tool->IsNewTool()) return;
    newToolSubscription = SceneLoader::OnLoadSceneHide.Add([this] { NewTool(); });
}

void Cooker::InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) {
    StoreSetUp(zone, tool);
    // With an empty list the four state pictures are handed null instead of an ingredient.
    const IngredientSO* first = ingredientsUpgradable.empty() ? nullptr : ingredientsUpgradable.front();
    ShowLevel(cooker, tool);
    ShowLevel(emptyCooker, first);
    ShowLevel(cookingCooker, first);
    ShowLevel(cookedCooker, first);
    ShowLevel(burnCooker, first);
    ReadTimes();
    SubscribeNewTool();
    // Leaves the flags false and only the empty picture shown, so the cooker can take its first
    // product.
    ClearCooker();
}

void Cooker::NewTool() {
    newToolSubscription.Reset();
    if (IsShown()) StartRoutine(NewToolRoutine());
}

engine::Routine Cooker::NewToolRoutine() {
    co_await engine::Wait::Seconds(0.5);
    FireTrigger("NewTool");
    StationSounds::Play(StationSound::NewIngredient);
}

bool Cooker::EnableCooker(IngredientSO* ingredient) {
    // A true result means only that the plate rule passed: StartCookTimer ignores a busy cooker
    // without reporting it, so callers that need a real start must pick an idle one.
    if (needFreePlate && !(cookerZone && cookerZone->IsPlateFree())) return false;
    StartCookTimer(ingredient);
    return true;
}

void Cooker::StartCookTimer(IngredientSO* ingredient) {
    // enable stays true while the product cooks, is cooked or is burnt, so this guard keeps a
    // second ingredient from replacing it.
    if (enable) return;
    currentIngredient = ingredient;
    enable = true;
    Show(emptyCooker, false);
    Show(cookingCooker, true);
    if (instantCook) instantCook->SetActive(false);
    // Runs after the ingredient and the flag are set, because a cooker without a cook timer
    // reaches OnCooktimerFinished inside this call and needs both.
    StartCookingOrInstant();
    PlayFryingSfx();
}

void Cooker::StartCookingOrInstant() {
    if (StationContext::InstantCookInUse()) {
        StartRoutine(InstantCookRoutine());
        return;
    }
    if (!cookTimer) {
        // A cooker built without its timer cooks at once rather than never.
        OnCooktimerFinished();
        return;
    }
    cookTimer->GetNode()->SetActive(true);
    cookTimer->InitTimer(cookTime, false);
}

engine::Routine Cooker::InstantCookRoutine() {
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::EndOfFrame();
    // Started by hand, since the cook timer, whose start event normally does this, is not run
    // here.
    PlayParticles(cookParticleSystems);
    OnCooktimerFinished();
}

void Cooker::ShowCookedState() {
    Show(cookingCooker, false);
    Show(cookedCooker, true);
    ShowInstantMarker();
}

void Cooker::ShowInstantMarker() {
    if (instantCook) instantCook->SetActive(StationContext::InstantCookInUse());
}

void Cooker::StartOvercookOrMarker() {
    if (!overcookTimer) return;
    if (StationContext::NoBurnInUse()) {
        ActivateNoBurnTimer();
        return;
    }
    overcookTimer->GetNode()->SetActive(true);
    overcookTimer->InitTimer(overcookTime, false);
}

void Cooker::OnCooktimerFinished() {
    // The cooked flag must be set before ReleaseIfAutomatic, because AddIngredientToPlate does
    // nothing with an uncooked product. The event goes out last, so listeners find an automatic
    // cooker already empty.
    MarkCooked();
    ShowCookedState();
    StartOvercookOrMarker();
    ReleaseIfAutomatic();
    OnFinishCooker.Raise();
}

void Cooker::MarkCooked() {
    cooked = true;
    PlayCookedSfx();
}

void Cooker::ReleaseIfAutomatic() {
    if (!autoRealease) return;
    AddIngredientToPlate();
    // Empties the cooker even when the zone did not take the product, so an automatic cooker is
    // ready again either way.
    ClearCooker();
}

void Cooker::OnOvercooktimerFinished() {
    overcooked = true;
    Show(cookingCooker, false);
    Show(cookedCooker, false);
    Show(burnCooker, true);
    AnnounceBurnt();
}

void Cooker::AnnounceBurnt() {
    // Set here as well, because CookerWithIngredients relies on this step alone for the flag.
    overcooked = true;
    StopParticles(cookParticleSystems);
    PlayParticles(overcookParticleSystems);
    OnBurnCooker.Raise(this);
}

void Cooker::ActivateNoBurnTimer() {
    if (noBurn && StationContext::NoBurnInUse()) noBurn->SetBool("TimerIn", true);
}

void Cooker::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (blockElement) return;
    KitchenElementClicked();
    if (autoRealease) return;
    AddIngredientToPlate();
    OnClickCooker.Raise();
    // enable is already false if the tap moved the product to a plate or threw it away, so the
    // touch sound plays only while the cooker still holds something.
    if (enable) StationSounds::Play(StationSound::Touch);
}

void Cooker::AddIngredientToPlate() {
    if (overcooked) {
        float now = engine::Time::Now();
        // The window runs from the previous tap on a burnt product. If it were 0.3, taps at 10.0
        // and 10.2 would throw the product away; taps at 10.0 and 10.5 would not, but the later
        // time is stored, so a third at 10.7 would.
        if (now < lastTimeClick + StationContext::GarbageClickTime()) GarbageCooker();
        lastTimeClick = now;
        return;
    }
    if (!cooked) return;
    // The product leaves only when the zone takes it; after a refusal it stays cooked and can be
    // tapped again.
    if (cookerZone && cookerZone->AddIngredientToPlate(currentIngredient)) ClearCooker();
}

void Cooker::GarbageCooker() {
    // Cleared before the event is raised, so listeners see an empty cooker.
    ClearCooker();
    engine::Vec3 position = GetNode()->Position();
    OnGarbageCooker.Raise({position.x, position.y});
}

void Cooker::ClearCooker() {
    ResetState();
    Show(emptyCooker, true);
    Show(burnCooker, false);
    Show(cookedCooker, false);
    Show(cookingCooker, false);
    HideAnimatedTimer();
    HideMarkers();
    StopParticles(cookParticleSystems);
    StopParticles(overcookParticleSystems);
}

void Cooker::ResetState() {
    currentIngredient = nullptr;
    overcooked = false;
    enable = false;
    cooked = false;
}

void Cooker::HideAnimatedTimer() {
    if (overcookTimer) overcookTimer->AnimOut();
}

void Cooker::HideMarkers() {
    if (instantCook) instantCook->SetActive(false);
    if (noBurn) noBurn->SetBool("TimerIn", false);
}

Cooker* Cooker::GetCooker(const std::vector<IngredientSO*>& orderIngredients) {
    // A product that is still cooking counts too, since cooked is not checked.
    if (overcooked || !currentIngredient) return nullptr;
    bool ordered =
        std::find(orderIngredients.begin(), orderIngredients.end(), currentIngredient) != orderIngredients.end();
    return ordered ? this : nullptr;
}

Cooker* Cooker::GetCooker(const CustomerMenuPlate* icon) {
    return icon ? GetCooker(icon->PlateIngredients()) : nullptr;
}

engine::RectTransform* Cooker::UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType /*step*/) {
    if (!upgradable || upgradable != cookerUpgradable) return nullptr;
    blockElement = false;
    return interfaceRect.Get();
}

void Cooker::PlayFryingSfx() {
    StationSounds::Play(StationSound::Frying);
}

void Cooker::PlayCookedSfx() {
    StationSounds::Play(StationSound::Cooked);
}

void Cooker::PlayParticles(std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    for (auto& system : systems) {
        if (!system) continue;
        system->GetNode()->SetActive(true);
        // A system that is already playing runs on, so a repeated call does not restart it.
        if (!system->IsPlaying()) system->Play();
    }
}

void Cooker::StopParticles(std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    for (auto& system : systems) {
        if (!system) continue;
        if (system->IsPlaying()) system->Stop();
        system->GetNode()->SetActive(false);
    }
}

void Cooker::FireTrigger(const char* trigger) {
    if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

void Cooker::Show(const engine::Ref<KitchenElementLevel>& picture, bool shown) {
    // An unassigned picture is skipped, so a cooker may leave out the picture of a state.
    if (picture) picture->GetNode()->SetActive(shown);
}

void Cooker::ShowLevel(const engine::Ref<KitchenElementLevel>& picture, const UpgradableSO* upgradable) {
    if (picture) picture->InitElementLevel(upgradable);
}
