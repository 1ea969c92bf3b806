// Customers: walking in, waiting, being served and leaving.
#include "kitchen/customers/customer.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "data/content/customer_plate.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_level_so.h"
#include "kitchen/customers/customer_menu_bubble.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/kitchen_level_facts.h"
#include "kitchen/level/level_interface.h"
#include "kitchen/level/level_tutorial.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"

// Runs a customer's visit as routines that hand over to one another. InitCustomer copies the
// order, sets out its icons and starts the walk in; on arrival the wait begins and sets the mood
// from the remaining patience each frame. Meanwhile CheckPlate claims an order line for a plate
// and RemovePlate serves it, the last one ending the wait. Served or out of patience, the customer
// goes through ExitCustomer, with customerExit guarding against a second start, and
// DisableCustomer then resets it for reuse. Order lines and customerMenuPlates are matched by
// index, so they have to change together.
engine::StaticEvent<Customer*> Customer::OnCustomerInit;
engine::StaticEvent<CustomerMenuPlate*> Customer::OnCustomerDish;
engine::StaticEvent<Customer*> Customer::OnCustomerExit;

// Runs for each customer built, so Install has to bear repeated calls.
Customer::Customer() {
    KitchenLevelFacts::Install();
}

using engine::Vec3;
using engine::Wait;

namespace {
// How near, in world units, StepToward counts as arrived.
constexpr float kArrivalDistance = 0.1f;
// The order bubble, in world units: the width an order icon takes at full size, the bubble's margin around its
// icons, and the gap kept between two neighbours' bubbles.
constexpr float kMenuIconWidth = CustomerMenuPlate::kIconSize;
constexpr float kMenuPadding = 0.1f;
constexpr float kMenuGap = 0.1f;

// Every walking customer asks this each frame. The squares of floats cannot overflow a double, and rounded once
// to float the root is what the C library's hypotf returns for finite input, without the call and its guards.
float PlanarDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // The float subtraction can itself overflow to infinity. hypot returns infinity when either
    // difference is infinite, even if the other is NaN, where the plain root would give NaN.
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::hypot(dx, dy);
    return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

// A missing node or animator gives 0, so the routines waiting on this length simply go on.
float ClipLength(engine::Node* node) {
    auto* animator = node ? node->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->GetCurrentClipLength() : 0.0f;
}

// Shows a feedback object from the start of its clip, also when it still shows from an earlier use.
void Restart(engine::Node* node) {
    node->SetActive(false);
    node->SetActive(true);
}
}  // namespace

// The panel's own place is stored here because CustomerWait moves the panel under the manager's
// menuParent; DisableCustomer needs the stored value to put it back.
void Customer::Awake() {
    if (menuPanel) {
        menuPosition = menuPanel->LocalPosition();
        menuBubble = menuPanel->GetComponent<CustomerMenuBubble>();
        if (!menuBubble) menuBubble = menuPanel->AddComponent<CustomerMenuBubble>();
    }
    if (!skeletonGraphic) skeletonGraphic = GetNode()->GetComponentInChildren<engine::SkeletonAnimation>(true);
}

// These handlers reach only customers enabled when the tutorial starts or ends. One that sits down
// while it is already showing has its fresh timer paused by CustomerWait instead.
void Customer::OnEnable() {
    tutorialEvents += LevelTutorial::OnTutorialStart.Add([this] { PauseTimer(); });
    tutorialEvents += LevelTutorial::OnTutorialFinish.Add([this] { ResumeCustomer(); });
}

// The handlers capture this customer, so they are dropped while it is disabled and added anew by
// the next OnEnable.
void Customer::OnDisable() {
    tutorialEvents.Reset();
}

// ------------------------------------------------------------------ set-up

void Customer::InitCustomer(LevelDifficultySO* level, const CustomerMenu& menu, int seat) {
    gameManager = GameManager::Instance.Get();
    gameInterface = LevelInterface::Current();
    customerMenuPlates.clear();
    currentLevel = level;
    // Kept as a copy because CreateMenu may erase lines from it; the caller's menu keeps its list.
    customerMenu = menu;
    customerQueuePosition = seat;
    customerServed = false;
    if (LikesLevel()) {
        // Fetched on the first visit that needs one and kept afterwards, since DisableCustomer
        // does not clear it. As a child of the bar it is hidden along with the bar.
        if (!like && gameInterface) like = gameInterface->GetCustomerObjetive();
        if (like && customerTimer) {
            like->GetNode()->SetParent(customerTimer->GetNode());
            like->GetNode()->SetLocalPosition({0, 0, 0});
            like->GetNode()->SetActive(true);
        }
    }
    CreateMenu();
    walkRoutine = StartRoutine(CustomerGoIn());
}

// Pairs each order line with an icon at the same index. The index advances only when an icon was
// found, because an erase slides the next line into the current place: with lines A, B, C and no
// icon for B, C moves to index 1 and both lists end up as A, C.
void Customer::CreateMenu() {
    if (!gameManager) return;
    auto& lines = customerMenu.customerPlates;
    for (size_t i = 0; i < lines.size();) {
        CustomerMenuPlate* icon =
            lines[i] ? gameManager->GetCustomerMenuPlate(lines[i]->PlateType(), menuHolder) : nullptr;
        if (!icon) {
            // No icon to show this line with: the order goes without it rather than showing a line it cannot serve.
            Log::Warning("Customer: no free order icon for " + (lines[i] ? lines[i]->ToString() : std::string("null")) +
                         "; the order goes without that line");
            lines.erase(lines.begin() + static_cast<long>(i));
            continue;
        }
        icon->EnablePlate(lines[i]->PlateIngredients());
        icon->GetNode()->SetLocalPosition({0, 0, 0});
        icon->GetNode()->SetLocalScale(Vec3::One());
        // A pooled icon must start without a claim, or CheckPlate would skip its line.
        icon->Unclaim();
        customerMenuPlates.push_back(icon);
        ++i;
    }
    LayOutMenu();
}

// The icons side by side, as large as the bubble's height allows and small enough that the bubble stays clear of
// the bubbles of the seats beside this one. Served icons leave their places empty, so the others never move.
void Customer::LayOutMenu() {
    if (!menuHolder || customerMenuPlates.empty()) return;
    auto* bubble = menuPanel ? menuPanel->GetComponent<engine::SpriteRenderer>() : nullptr;
    const float count = static_cast<float>(customerMenuPlates.size());
    const float height = bubble && bubble->size.y > 0 ? bubble->size.y : kMenuIconWidth + 2 * kMenuPadding;
    // The smaller of two fits: icon height within the bubble, and all icons side by side within
    // MenuRoom. The floor of 0 keeps a very narrow room from giving a negative scale, which would
    // flip the icons.
    const float scale = std::max(0.0f, std::min((height - 2 * kMenuPadding) / kMenuIconWidth,
                                                (MenuRoom() - 2 * kMenuPadding) / (count * kMenuIconWidth)));
    menuHolder->SetLocalScale({scale, scale, 1});
    for (size_t i = 0; i < customerMenuPlates.size(); ++i) {
        // Centred on the holder: three icons stand at -1, 0 and 1 icon widths, two at -0.5 and
        // 0.5. The offsets are unscaled because the holder's own scale shrinks them together with
        // the icons.
        float x = (static_cast<float>(i) - (count - 1) / 2) * kMenuIconWidth;
        customerMenuPlates[i]->GetNode()->SetLocalPosition({x, 0, 0});
    }
    if (bubble) bubble->size = {count * kMenuIconWidth * scale + 2 * kMenuPadding, height};
}

// The width this seat's bubble may take: up to the middle between it and the nearest seat of its row, less the gap.
float Customer::MenuRoom() const {
    // The upper limit even with no neighbours: three icons at full size plus margins. By width
    // alone a fourth icon brings the scale down to 0.75.
    const float alone = 3 * kMenuIconWidth + 2 * kMenuPadding;
    engine::Node* seat = Seat();
    if (!gameManager || !seat) return alone;
    const Vec3 at = seat->Position();
    float room = alone;
    for (engine::Node* other : gameManager->customerHolder) {
        if (!other || other == seat) continue;
        const Vec3 there = other->Position();
        if (std::abs(there.y - at.y) > kMenuIconWidth) continue;  // another row's bubbles stand elsewhere
        // A bubble spreads evenly to both sides, so two neighbours of this full width just keep
        // the gap. With seats 2.0 apart each may be 1.9 wide, reaches 0.95 towards the other, and
        // 0.1 stays free.
        room = std::min(room, std::abs(there.x - at.x) - kMenuGap);
    }
    return room;
}

// ------------------------------------------------------------------ walking in and waiting

engine::Node* Customer::Seat() const {
    return GetNode()->Parent();
}

bool Customer::IsWalkingIn() const {
    return walkRoutine.IsRunning();
}

// Works on the absolute scale, so asking twice for the same side does not flip the character back,
// and its size is kept.
void Customer::Mirror(bool mirrored) {
    if (!skeletonGraphic) return;
    engine::Node* character = skeletonGraphic->GetNode();
    Vec3 scale = character->LocalScale();
    scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
    character->SetLocalScale(scale);
}

bool Customer::Mirrored() const {
    return skeletonGraphic && skeletonGraphic->GetNode()->LocalScale().x < 0;
}

// Moves by speed times frame time and never past the target: when the step covers the remaining
// distance, it lands exactly on it. With 3 units to go and a step of 0.03, it covers a hundredth
// of the way. Even a landing step returns false; arrival is reported by the next call, one frame
// later.
bool Customer::StepToward(Vec3 target, bool checkArrival) {
    Vec3 position = GetNode()->Position();
    float distance = PlanarDistance(position, target);
    if (checkArrival && distance <= kArrivalDistance) return true;
    float step = (currentLevel ? currentLevel->customerMovementSpeed : 0) * engine::Time::DeltaTime();
    Vec3 next = target;
    if (distance > step && distance > 0) {
        float t = step / distance;
        next = {position.x + (target.x - position.x) * t, position.y + (target.y - position.y) * t, 0};
    }
    next.z = 0;
    GetNode()->SetPosition(next);
    return false;
}

engine::Routine Customer::CustomerGoIn() {
    customerReady = false;
    customerExit = false;
    HideMenuBubble(true);
    engine::Node* seat = Seat();
    if (seat) seat->SetAsFirstSibling();
    CustomerWalk();
    Vec3 target = seat ? seat->Position() : GetNode()->Position();
    // The unmirrored character is used for walking right, so a seat to the left needs the mirrored
    // one.
    if (GetNode()->Position().x > target.x) Mirror(true);
    bool first = true;
    while (true) {
        // The first pass skips the arrival test, so even a customer that starts on its seat makes
        // one move and waits one frame before it sits.
        if (StepToward(target, !first)) break;
        first = false;
        co_await Wait::NextFrame();
    }
    if (Mirrored()) Mirror(false);
    StartWaiting();
}

void Customer::InstantSpawn(int index) {
    // InitCustomer has already started the walk. Left running, it would reach the seat too and
    // start a second wait.
    if (walkRoutine) StopRoutine(walkRoutine);
    customerReady = false;
    customerExit = false;
    HideMenuBubble(true);
    if (engine::Node* seat = Seat()) {
        seat->SetAsFirstSibling();
        GetNode()->SetPosition(seat->Position());
    }
    Mirror(index % 2 == 0);
    StartWaiting();
}

void Customer::StartWaiting() {
    waitRoutine = StartRoutine(CustomerWait());
}

bool Customer::TutorialShown() const {
    return gameInterface && gameInterface->IsTutorialShown();
}

bool Customer::LikesLevel() const {
    return currentLevel && currentLevel->likes != 0;
}

void Customer::ShowMenuBubble() {
    if (!menuPanel) return;
    if (menuBubble) {
        menuBubble->ShowBubble();
    } else {
        menuPanel->SetActive(true);
    }
}

void Customer::HideMenuBubble(bool instant) {
    if (!menuPanel) return;
    if (menuBubble) {
        menuBubble->HideBubble(instant);
    } else {
        menuPanel->SetActive(false);
    }
}

// Patience decides the mood each frame. Of a 20 second wait, the customer idles and shows its like
// icon down to 10 seconds left, then keeps its current clip with the icon hidden, and below 5
// seconds turns angry. A refill takes it back to idling. Without a timer the percentage is 0, so
// the wait ends on its first pass.
engine::Routine Customer::CustomerWait() {
    customerReady = true;
    // Once moved here the panel no longer follows the customer; DisableCustomer brings it back.
    if (menuPanel && gameManager && gameManager->menuParent) menuPanel->SetParent(gameManager->menuParent);
    ShowMenuBubble();
    LevelInterface::PlaySfx(menuSound);
    if (customerTimer) {
        customerTimer->GetNode()->SetActive(true);
        customerTimer->InitTimer(currentLevel ? currentLevel->customersWaitTime : 0);
        if (TutorialShown()) customerTimer->PauseTimer();
    }
    OnCustomerInit.Raise(this);
    bool likes = LikesLevel();
    while (true) {
        float p = CustomerPercentage();
        if (p >= 0.5f) {
            if (likes && like) like->GetNode()->SetActive(true);
            if (!Idling()) CustomerIdle();
        } else if (p < 0.25f) {
            CustomerAngry();
        } else if (likes && like) {
            like->GetNode()->SetActive(false);
        }
        if (p <= 0) break;
        co_await Wait::NextFrame();
    }
    GameController* controller = GameController::Instance.Get();
    bool farm = controller && controller->IsFarmLevel();
    // Outside farm levels, a tutorial that blocks customers keeps this one seated after its
    // patience has run out, until the order is complete.
    if (!farm && currentLevel && currentLevel->tutorial && currentLevel->tutorial->BlockCustomers()) {
        co_await Wait::Until([this] { return customerMenu.IsComplete(); });
    }
    // FinishCustomer may have started the exit already.
    if (!customerExit) StartRoutine(ExitCustomer());
}

// ------------------------------------------------------------------ serving

CustomerMenuPlate* Customer::CheckPlate(const Plate& plate) {
    const auto& lines = customerMenu.customerPlates;
    size_t count = std::min(lines.size(), customerMenuPlates.size());
    // The first match wins, and the claim holds the line until its plate lands. If two lines want
    // the same dish, the first plate claims the earlier one and a second plate the later one.
    for (size_t i = 0; i < count; ++i) {
        CustomerMenuPlate* icon = customerMenuPlates[i];
        if (!lines[i] || !icon || icon->Customer()) continue;
        if (!lines[i]->ComparePlate(plate)) continue;
        icon->Claim(this, lines[i].get());
        return icon;
    }
    return nullptr;
}

// Expects an icon claimed through CheckPlate, since AnimMenu removes the order line that the claim
// stored in it.
void Customer::RemovePlate(CustomerMenuPlate* icon) {
    if (!icon) return;
    StartRoutine(AnimMenu(icon));
}

engine::Routine Customer::AnimMenu(CustomerMenuPlate* icon) {
    // Counted before the removal below, so 1 means this is the last line. Each serving routine
    // keeps its own count, which lets several overlap while only the last one sends the customer
    // away.
    size_t before = customerMenuPlates.size();
    customerMenu.RemoveCustomerPlate(icon->CustomerPlate());
    std::erase(customerMenuPlates, icon);
    if (before > 1) {
        if (customerTimer && currentLevel) {
            // Each line but the last gives back a share of the full wait: 20 seconds at 10 percent
            // adds 2.
            customerTimer->AddTime(currentLevel->customersWaitTime * currentLevel->increaseTimePercent / 100);
        }
        CustomerDeliver();
    } else {
        // The last line ends the waiting at once, though the customer leaves only after the
        // effects below have played.
        customerReady = false;
        if (customerTimer) customerTimer->StopTimer();
    }
    icon->PlayServeAnimation();
    OnCustomerDish.Raise(icon);
    co_await Wait::Until([icon] { return icon->EnableCheck(); });

    // Taken now because the icon is moved and hidden further down, while the check, combo text and
    // objective all appear at this spot.
    Vec3 at = icon->GetNode()->Position();
    engine::Node* check = gameInterface ? gameInterface->GetCustomerCheck() : nullptr;
    if (check) {
        check->SetActive(true);
        check->SetPosition(at);
    }
    // Combos 3, 4 and 5 use texts 0, 1 and 2. They wait half the check's clip and then half the
    // text's, so the effects overlap; any other value waits for the whole check. A missing text is
    // skipped.
    int combo = icon->ComboPlateIndex();
    if (combo >= 3 && combo <= 5) {
        if (check) co_await Wait::Seconds(ClipLength(check) / 2);
        const auto& texts = gameInterface ? gameInterface->ComboTextsInstances() : std::vector<engine::Node*>{};
        engine::Node* text = combo - 3 < static_cast<int>(texts.size()) ? texts[combo - 3] : nullptr;
        if (text) {
            Restart(text);
            text->SetPosition(at);
            co_await Wait::Seconds(ClipLength(text) / 2);
        }
    } else if (check) {
        co_await Wait::Seconds(ClipLength(check));
    }

    icon->SetComboPlate(0);
    if (currentLevel && currentLevel->dishes != 0 && gameInterface) {
        if (CustomerObjectiveElement* objective = gameInterface->GetCustomerObjetive()) {
            objective->GetNode()->SetActive(true);
            objective->GetNode()->SetPosition(at);
            objective->InitMovement();
        }
    }
    // Taken out of menuHolder, the icon is no longer among the children that DisableCustomer hands
    // back to the manager.
    if (gameManager && gameManager->menuParent) icon->GetNode()->SetParent(gameManager->menuParent);
    icon->Unclaim();
    icon->GetNode()->SetActive(false);

    co_await Wait::EndOfFrame();
    // customerServed keeps the served event from being raised twice in one visit.
    if (before == 1 && !customerServed) {
        customerServed = true;
        FinishCustomer();
        OnCustomerServed.Raise(customerID, GetNode()->Position());
    }
}

float Customer::CustomerPercentage() const {
    return customerTimer ? customerTimer->GetTimerPercent() : 0.0f;
}

void Customer::PauseTimer() {
    if (customerTimer) customerTimer->PauseTimer();
}

void Customer::ResumeCustomer() {
    if (customerTimer) customerTimer->ResumeTimer();
}

void Customer::ResetTimer() {
    if (customerTimer) customerTimer->ResetTimer(false);
}

void Customer::SetCustomerTime(float seconds) {
    if (customerTimer) customerTimer->RemoveTime(seconds);
}

// ------------------------------------------------------------------ leaving

void Customer::FinishCustomer() {
    if (walkRoutine.IsRunning()) {
        // Sent away before reaching the seat: it turns round where it stands.
        StopRoutine(walkRoutine);
        Mirror(false);
    }
    // Otherwise the wait would go on changing the mood during the exit.
    if (waitRoutine) StopRoutine(waitRoutine);
    if (!customerExit) StartRoutine(ExitCustomer());
}

// A complete order leaves happy and pays, any other walks out angry. The exit point is chosen by
// seat number; without a manager it is the customer's own position.
engine::Routine Customer::ExitCustomer() {
    Vec3 exit = gameManager ? gameManager->DespawnPoint(customerQueuePosition) : GetNode()->Position();
    customerExit = true;
    customerReady = false;
    if (customerMenu.IsComplete()) {
        if (gameInterface) {
            const auto& coins = gameInterface->CustomerCoinsInstances();
            // A seat past the four tables' pop-ups shows none.
            if (customerQueuePosition >= 0 && customerQueuePosition < static_cast<int>(coins.size()) &&
                coins[customerQueuePosition]) {
                Restart(coins[customerQueuePosition]);
            }
        }
        LevelInterface::PlaySfx(coinsSound);
        // More than half the patience must be left: 0.6 counts, exactly 0.5 does not.
        if (LikesLevel() && like && CustomerPercentage() > 0.5f) {
            like->InitMovement();
            OnCustomerLike.Raise();
        }
        CustomerHappy();
        co_await Wait::Seconds(0.5);
        HideMenuBubble(false);
        // The rest of the happy clip after the half second above: for a 1.2 second clip the bubble
        // starts to hide at 0.5 and the walk starts after another 0.7.
        co_await Wait::Seconds(AnimationLength("Happy") - 0.5f);
        CustomerWalk();
    } else {
        co_await Wait::Seconds(0.1);
        HideMenuBubble(false);
        CustomerWalkAngry();
    }
    OnCustomerGo.Raise(this);
    if (engine::Node* seat = Seat()) seat->SetAsFirstSibling();
    if (GetNode()->Position().x > exit.x) Mirror(true);
    bool first = true;
    while (true) {
        if (StepToward(exit, !first)) break;
        first = false;
        co_await Wait::NextFrame();
    }
    // Cleared before the event, so listeners receive a customer that is already reset. Its seat
    // number is left in place and can still be read.
    DisableCustomer();
    OnCustomerExit.Raise(this);
}

void Customer::DisableCustomer() {
    customerExit = false;
    customerReady = false;
    customerServed = false;
    Mirror(false);
    if (menuPanel) {
        menuPanel->SetParent(GetNode());
        // Set after the parent, because the stored position is relative to the customer's node.
        menuPanel->SetLocalPosition(menuPosition);
    }
    if (animationRoutine) StopRoutine(animationRoutine);
    animationRoutine = {};
    animationRecorded = false;
    if (menuHolder && gameManager) {
        // Counts down so that a child leaving the holder does not shift those still to be visited.
        for (int i = menuHolder->ChildCount() - 1; i >= 0; --i) gameManager->ReturnCustomerPrefab(menuHolder->Child(i));
    }
    customerMenuPlates.clear();
    // The bar waits hidden for the next customer, so it neither shows nor refills while it walks in.
    if (customerTimer) customerTimer->GetNode()->SetActive(false);
}

// ------------------------------------------------------------------ animations

float Customer::AnimationLength(const char* animation) const {
    // An unknown clip has length 0, so a wait on it does not hold up the routine.
    if (!skeletonGraphic || !skeletonGraphic->skeletonData) return 0;
    const engine::AnimationClip* clip = skeletonGraphic->skeletonData->FindAnimation(animation);
    return clip ? clip->length : 0.0f;
}

const char* Customer::ClipName(Clip clip) {
    switch (clip) {
        case Clip::Walk:
            return "Walk";
        case Clip::AngryWalk:
            return "AngryWalk";
        case Clip::Idle:
            return "Idle";
        case Clip::IdleMovement:
            return "IdleMovement";
        case Clip::Happy:
            return "Happy";
        case Clip::Happy2:
            return "Happy2";
        case Clip::Angry:
            return "Angry";
        case Clip::None:
            break;
    }
    return "";
}

// Asking for the current clip does nothing. CustomerWait relies on this, as it asks for the angry
// clip each frame and would otherwise keep restarting it.
void Customer::SetAnimation(Clip clip, bool loop) {
    if (currentClip == clip) return;
    currentClip = clip;
    const char* name = ClipName(clip);
    currentAnimationName = name;
    if (skeletonGraphic) skeletonGraphic->SetAnimation(0, name, loop);
}

// animationRoutine holds either the fidget loop or the delivery reaction. Both set the idle clip
// later on, so a walk, anger or the happy exit has to stop them or be overwritten.
void Customer::StopCustomerIdleMovement() {
    if (animationRoutine) StopRoutine(animationRoutine);
    animationRoutine = {};
    animationRecorded = false;
}

void Customer::CustomerHappy() {
    SetAnimation(Clip::Happy, false);
    StopCustomerIdleMovement();
}

void Customer::CustomerWalk() {
    SetAnimation(Clip::Walk, true);
    StopCustomerIdleMovement();
}

void Customer::CustomerWalkAngry() {
    SetAnimation(Clip::AngryWalk, true);
    StopCustomerIdleMovement();
}

void Customer::CustomerAngry() {
    SetAnimation(Clip::Angry, true);
    StopCustomerIdleMovement();
}

void Customer::CustomerIdle() {
    // These two clips are followed by Idle from their own routines, so they are left to finish.
    if (currentClip == Clip::IdleMovement || currentClip == Clip::Happy2) return;
    SetAnimation(Clip::Idle, true);
    // Lets only one fidget loop run, however often idling is asked for.
    if (!animationRecorded) {
        animationRoutine = StartRoutine(IdleMovementCustomer());
        animationRecorded = true;
    }
}

engine::Routine Customer::IdleMovementCustomer() {
    while (true) {
        // Drawn anew for each round, so the pause between fidgets varies, within 3 to 6 seconds by
        // default.
        co_await Wait::Seconds(engine::Random::Range(customerIdleMovement.x, customerIdleMovement.y));
        SetAnimation(Clip::IdleMovement, false);
        co_await Wait::Seconds(AnimationLength("IdleMovement"));
        SetAnimation(Clip::Idle, true);
    }
}

void Customer::CustomerDeliver() {
    // A second delivery during the reaction lets it play on instead of starting it over.
    if (currentClip == Clip::Happy2 && skeletonGraphic && !skeletonGraphic->CurrentComplete()) return;
    StopCustomerIdleMovement();
    animationRoutine = StartRoutine(HappyDeliverCustomer());
    // Marks the routine slot as taken, so CustomerIdle does not start a fidget loop over the
    // reaction.
    animationRecorded = true;
}

engine::Routine Customer::HappyDeliverCustomer() {
    if (currentClip == Clip::Happy2) {
        // A finished one plays again.
        currentClip = Clip::None;
        currentAnimationName.clear();
    }
    SetAnimation(Clip::Happy2, false);
    co_await Wait::Seconds(AnimationLength("Happy2"));
    SetAnimation(Clip::Idle, true);
}
