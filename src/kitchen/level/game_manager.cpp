// The level loop: set-up, spawning, the clock, scoring, boosts, continues and the level's end.
#include "kitchen/level/game_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/ads_placement_so.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/event_level.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/running_level.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/zone_data_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/customers/game_menu.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/level/kitchen_level_facts.h"
#include "kitchen/level/level_interface.h"
#include "kitchen/level/level_player_record.h"
#include "kitchen/level/level_tutorial.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/zones/zone.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

// Runs one kitchen level from set-up to verdict. Awake takes the level from the root controller
// and prepares dish menus, pooled customers, pooled order icons and orders; Start readies the
// zones and launches the spawn loop, plus a clock on timed levels. Events feed coins, dishes,
// likes and combo coins, which IsGameWin weighs against the level's goals. The routines share
// finishLevel, the lose reason and the time scale: a failed goal freezes time, offers a continue
// and waits for finishLevel. CheckEndGame then gives the verdict, once per level.
engine::InstanceSlot<GameManager> GameManager::Instance;
engine::StaticEvent<> GameManager::OnProductBurn;
engine::StaticEvent<> GameManager::OnGameStart;
engine::StaticEvent<> GameManager::OnGameFinish;
engine::StaticEvent<> GameManager::OnNoBurnActivated;

using engine::Time;
using engine::Wait;

namespace {
// Which first-time lesson RestrictionLose plays before it looks at the loss itself.
enum Lesson { kNoLesson, kBurnLesson, kGarbageLesson };
// Seconds the spawn loop and the clock wait before they ask for the verdict.
constexpr double kEndDelay = 0.25;
}  // namespace

GameManager::GameManager() {
    KitchenLevelFacts::Install();
}
GameManager::~GameManager() = default;

// ------------------------------------------------------------------ engine steps

void GameManager::Awake() {
    Instance.Set(this);
    engine::Ref<GameManager> self(this);
    // The lookup holds a Ref and tests it, so it answers null once the manager is gone. It reads
    // currentLevel when asked, which means it also answers null until the level is taken below.
    RunningLevel::Set(this, [self]() -> const LevelDifficultySO* { return self ? self->currentLevel : nullptr; });
    Time::SetTargetFrameRate(60);
    gameController = GameController::Instance.Get();
    engine::Node* made = engine::Resources::Instantiate(LevelInterface::kTemplatePath, canvas);
    gameInterface = made ? made->GetComponentInChildren<LevelInterface>(true) : nullptr;
    // Returning here leaves currentLevel null, which Start checks before it touches the zones or
    // starts a routine.
    if (!gameController || !gameController->currentLevel) {
        Log::Error("GameManager: no level to play (the root controller holds none)");
        return;
    }
    // A missing interface does not stop the level: the uses of gameInterface in this class test it
    // first, and OfferContinue has its own answer for that case.
    if (!gameInterface) Log::Error("GameManager: the level interface could not be created");
    currentLevel = gameController->currentLevel;
    LevelPlayerRecord::AddAttemptToCurrentLevel();
    InitLevel();
}

void GameManager::OnEnable() {
    // The handlers capture a bare this. Collecting the subscriptions in one group lets OnDisable
    // drop them together, before the manager can go away.
    subscriptions += Customer::OnCustomerDish.Add([this](CustomerMenuPlate* icon) { OnCustomerDished(icon); });
    subscriptions += Customer::OnCustomerGo.Add([this](Customer* customer) { OnCustomerGone(customer); });
    subscriptions += Customer::OnCustomerExit.Add([this](Customer* customer) { OnCustomerExit(customer); });
    subscriptions += Customer::OnCustomerLike.Add([this] { OnCustomerLike(); });
    subscriptions += ComboPanel::OnCombo.Add([this](int combo, int coins) { OnCombo(combo, coins); });
    subscriptions += LevelWindowEvents::OnQuitGamePlay.Add([this] { OnQuitGame(); });
    subscriptions += Plate::OnPlateToGarbage.Add([this](engine::Vec2 at) { OnGarbagePlate(at); });
    subscriptions += Cooker::OnGarbageCooker.Add([this](engine::Vec2 at) { OnGarbage(at); });
    subscriptions += Cooker::OnBurnCooker.Add([this](Cooker* cooker) { OnBurnCooker(cooker); });
}

void GameManager::OnDisable() {
    subscriptions.Reset();
    // The spawn loop and the clock are started in Start, not in OnEnable, so enabling the manager
    // again brings back the subscriptions but not these routines.
    StopAllRoutines();
}

void GameManager::Start() {
    if (!currentLevel || setupFailed) return;
    if (closeBanner) closeBanner->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && backgroundMusic) audio->PlayMusic(backgroundMusic);
    BlockPowerUps();
    InitZones();
    if (const EventLevel* event = currentLevel->eventLevel) {
        // An event type other than SEASONAL or FOOD_FESTIVAL gets the food truck background.
        engine::Node* background = event->Type() == EVENT_TYPE::SEASONAL        ? seasonalBg
                                   : event->Type() == EVENT_TYPE::FOOD_FESTIVAL ? foodFestivalBg
                                                                                : foodTruckBg;
        if (background) background->SetActive(true);
    }
    // The lesson's customers are seated before GameFlow starts, because GameFlow counts
    // InstanceCustomers() as already spawned. Both places leave farm levels out.
    if (currentLevel->IsLevelTutorial() && !gameController->IsFarmLevel()) InitTutorial();
    StartRoutine(GameFlow());
    if (TimedLevel()) StartRoutine(LevelTime());
}

void GameManager::OnDestroy() {
    Instance.ClearIf(this);
    RunningLevel::ClearIf(this);
}

// ------------------------------------------------------------------ set-up

RestaurantSO* GameManager::Restaurant() const {
    return gameController ? gameController->currentRestaurant : nullptr;
}

bool GameManager::TimedLevel() const {
    return currentLevel && currentLevel->IsTimedLevel();
}

// Prepares what Start and the spawn loop rely on: icons, the level's kind, dish menus, the two
// pools and last the orders, which need the dish menus. A failure sets setupFailed and Start then
// does nothing.
void GameManager::InitLevel() {
    Time::SetTimeScale(1);
    levelStartTime = Time::NowDouble();
    SetLoseReason(LoseReason::None);
    queueConcurrentMaxSize = currentLevel->maxConcurrentCustomers;
    RestaurantSO* restaurant = Restaurant();
    // Zone i of the restaurant supplies the dish of customerMenuPlates[i]. No restaurant, an index
    // past its zones or an empty zone gives null.
    auto zoneDish = [restaurant](size_t i) -> PlateDataSO* {
        return restaurant && i < restaurant->zones.size() && restaurant->zones[i] ? restaurant->zones[i]->plate
                                                                                  : nullptr;
    };

    // The order icons show the kitchen at the levels the event imposes.
    if (currentLevel->eventLevel) currentLevel->eventLevel->UpdateUpgradablesLevels();
    for (size_t i = 0; i < customerMenuPlates.size(); ++i) {
        if (customerMenuPlates[i]) customerMenuPlates[i]->InitCustomerMenuPlate(zoneDish(i));
    }

    // A kitchen's own manager can reject the level here, as AliceGameManager does for a level of
    // another kind; the check below then skips the menus and pools.
    InitLevelData();
    if (setupFailed) return;
    GenerateLevelMenu();

    customers = gameController->AllowedCustomers;
    for (const std::string& path : customers) {
        engine::Node* customer = engine::Resources::Instantiate(path, customerInstances);
        if (!customer) continue;
        customer->SetLocalPosition({0, 0, 0});
        // Pooled customers wait inactive under customerInstances until EnableCustomer picks one.
        customer->SetActive(false);
    }
    // A seated customer leaves the pool for its seat, so with 3 pooled customers and 4 seats the
    // fourth seat cannot be filled. This only warns; play goes on.
    if (customerInstances && customerInstances->ChildCount() < static_cast<int>(customerHolder.size())) {
        Log::Warning("GameManager: " + std::to_string(customerInstances->ChildCount()) + " pooled customers for " +
                     std::to_string(customerHolder.size()) + " seats");
    }

    platesInstances.clear();
    platesCount.clear();
    for (size_t i = 0; i < customerMenuPlates.size(); ++i) {
        // An entry is added even when the zone has no icon to copy, so platesInstances and
        // platesCount keep the same indexes as customerMenuPlates.
        platesInstances.emplace_back();
        platesCount.push_back(0);
        CustomerMenuPlate* original = customerMenuPlates[i];
        if (!original) continue;
        // The event's changes to the dish go in before the copies below are initialised from it.
        if (currentLevel->eventLevel && zoneDish(i)) zoneDish(i)->UpdateEventPlateData();
        for (int k = 0; k < kOrderIconsPerZone; ++k) {
            engine::Node* copy = engine::Instantiate(*original->GetNode(), customerPrefabInstances);
            auto* icon = copy ? copy->GetComponent<CustomerMenuPlate>() : nullptr;
            // A copy without a CustomerMenuPlate ends this zone's pool early, with the icons
            // gathered so far.
            if (!icon) break;
            icon->InitCustomerMenuPlate(zoneDish(i));
            copy->SetActive(false);
            platesInstances.back().push_back(icon);
        }
    }

    // A timed level is ended by its clock, so it gets a fixed stock of 99 orders in place of a
    // customer count.
    int count = TimedLevel() ? 99 : currentLevel->numberCustomers;
    customersInQueue = queueLength = count;
    NewGameMenu(count);
    // A menu that could not be generated marks the set-up as failed, so no level starts without
    // orders.
    if (!gameMenu->GenerationError().empty()) {
        Log::Error("GameManager: " + currentLevel->AssetName() + " cannot be played: " + gameMenu->GenerationError());
        setupFailed = true;
    }
}

// Called at set-up and again by AddCustomerLevel. levelPlates is not rolled again in between, so
// the extra customers order from the plates chosen at the start.
void GameManager::NewGameMenu(int customerCount) {
    gameMenu = std::make_unique<GameMenu>(currentLevel, customerCount, currentLevel->levelDish,
                                          currentLevel->levelCoins, levelPlates);
}

void GameManager::GenerateLevelMenu() {
    RestaurantSO* restaurant = Restaurant();
    levelPlates.clear();
    for (size_t i = 0; i < zones.size(); ++i) {
        ZoneDataSO* zone = restaurant && i < restaurant->zones.size() ? restaurant->zones[i] : nullptr;
        if (!zone || !zone->plate) {
            // An empty entry holds the place of a zone without a dish, so that levelPlates[i]
            // still belongs to zone i.
            levelPlates.emplace_back();
            continue;
        }
        zone->plate->InitPlateData();
        levelPlates.push_back(zone->plate->RandomizePossiblePlates());
    }
}

void GameManager::InitZones() {
    RestaurantSO* restaurant = Restaurant();
    for (size_t i = 0; i < zones.size(); ++i) {
        ZoneDataSO* zone = restaurant && i < restaurant->zones.size() ? restaurant->zones[i] : nullptr;
        // InitZone is called even when the restaurant has no data for this position, so a Zone
        // must accept null.
        if (zones[i]) zones[i]->InitZone(zone);
    }
}

// Sets up the lesson steps, then seats the first customers at once and lays out the lesson's
// plates. The lesson runner and the interface may be missing; the customers and plates are still
// prepared.
void GameManager::InitTutorial() {
    const TutorialLevelSO* tutorial = currentLevel->tutorial;
    LevelTutorial* runner = gameInterface ? gameInterface->KitchenLessons() : nullptr;
    if (!tutorial) return;
    if (runner) {
        runner->GetNode()->SetActive(true);
        runner->InitTutorial(tutorial->TutorialSteps());
    }
    if (tutorial->EasyCombo() && gameInterface && gameInterface->TopBarComboHolder()) {
        // With the largest float as its window the combo does not run out in play: the elapsed
        // share stays near 0 and the bar near full.
        gameInterface->TopBarComboHolder()->SetTimeBetweenProducts(std::numeric_limits<float>::max());
    }
    for (int k = 0; k < tutorial->InstanceCustomers(); ++k) {
        // The call uses up one order even when it returns null, so a failed spawn does not give
        // its order to the next customer.
        Customer* customer = EnableCustomer();
        if (!customer) continue;
        customer->InstantSpawn(k);
        // Three quarters of the patience taken away: the first customers start low.
        if (tutorial->LowTimer()) customer->SetCustomerTime(currentLevel->customersWaitTime * 0.25f * 3);
    }
    for (Zone* zone : zones) {
        if (zone) zone->GenerateTutorialPlates(tutorial->TutorialPlates());
    }
}

// ------------------------------------------------------------------ spawning

const CustomerMenu* GameManager::OrderAt(int index) const {
    if (!gameMenu) return nullptr;
    const auto& orders = gameMenu->RestaurantCustomers();
    // Past the last order the answer is null, which EnableCustomer reports as "no order".
    if (index < 0 || index >= static_cast<int>(orders.size())) return nullptr;
    return orders[index].get();
}

// Finds the lowest free seat, or -1. The level's limit and the number of holders both cap the
// search: a limit of 3 with 4 holders looks at seats 0 to 2.
int GameManager::EmptyQueuePosition() const {
    int seats = std::min(queueConcurrentMaxSize, static_cast<int>(customerHolder.size()));
    for (int i = 0; i < seats; ++i) {
        // A seat is free when its holder has no child, so any other node parented there would make
        // it count as taken.
        if (customerHolder[i] && customerHolder[i]->ChildCount() == 0) return i;
    }
    return -1;
}

engine::Vec3 GameManager::DespawnPoint(int seat) const {
    if (customerSpawn.empty()) return {};
    // With two doors seat 0 leaves by door 1 and seat 1 by door 0. With a single door the modulo
    // is 1 and the index is 0.
    engine::Node* door = customerSpawn[static_cast<size_t>(seat + 1) % std::min<size_t>(2, customerSpawn.size())];
    return door ? door->Position() : engine::Vec3();
}

// Brings in the customer for order queueCount: a random pooled node is moved to the first free
// seat, given its order and added to customerQueue. Returns null when the pool, the seats or the
// orders are used up.
Customer* GameManager::EnableCustomer() {
    // Seated customers are children of their seats, so this counts just the ones still in the
    // pool.
    int pooled = customerInstances ? customerInstances->ChildCount() : 0;
    int seat = EmptyQueuePosition();
    const CustomerMenu* order = OrderAt(queueCount);
    if (pooled == 0 || seat < 0 || !order) {
        // Nobody can come in for this order: the level goes on one customer short instead of waiting for ever.
        Log::Warning(std::string("GameManager: customer ") + std::to_string(queueCount) + " not spawned (" +
                     (pooled == 0 ? "no pooled customer"
                      : seat < 0  ? "no free seat"
                                  : "no order") +
                     ")");
        // Both counters move on. Without the first the same order would be tried again; without
        // the second customersInQueue could not reach 0 and an untimed level could not be won.
        ++queueCount;
        --customersInQueue;
        if (gameInterface) gameInterface->QueueText(customersInQueue);
        return nullptr;
    }
    engine::Node* node = customerInstances->Child(engine::Random::Range(0, pooled));
    auto* customer = node->GetComponent<Customer>();
    node->SetActive(true);
    // This both removes the customer from the pool and marks the seat as taken for
    // EmptyQueuePosition.
    node->SetParent(customerHolder[seat]);
    // Orders 0, 1, 2 come in by doors 0, 1, 0. The second modulo brings the index back to 0 when
    // there is one door.
    engine::Node* door = customerSpawn.empty() ? nullptr : customerSpawn[queueCount % 2 % customerSpawn.size()];
    if (door) node->SetPosition(door->Position());
    customer->InitCustomer(currentLevel, *order, seat);
    customerQueue.push_back(customer);
    SortQueue();
    ++queueCount;
    return customer;
}

// Puts the customer with the lowest percentage first, which decides who SellPlate serves. The
// stable sort keeps the existing order among equals.
void GameManager::SortQueue() {
    std::stable_sort(customerQueue.begin(), customerQueue.end(), [](const Customer* a, const Customer* b) {
        return a->CustomerPercentage() < b->CustomerPercentage();
    });
}

void GameManager::ReturnCustomerPrefab(engine::Node* icon) {
    if (!icon) return;
    icon->SetParent(customerPrefabInstances);
    icon->SetLocalPosition({0, 0, 0});
    // Being inactive is what marks an icon as free for GetCustomerMenuPlate.
    icon->SetActive(false);
}

CustomerMenuPlate* GameManager::GetCustomerMenuPlate(PlateType type, engine::Node* holder) {
    for (size_t p = 0; p < platesInstances.size(); ++p) {
        auto& pool = platesInstances[p];
        // A pool is filled from one zone's dish, so its first icon speaks for the type of the
        // rest. The first pool of the type is the one searched; later pools are not tried.
        if (pool.empty() || pool.front()->PlateType() != type) continue;
        int& cursor = platesCount[p];
        // One pass over the pool at most: with every icon in use the line goes without one.
        for (size_t tried = 0; tried < pool.size(); ++tried) {
            // The cursor keeps its place between calls, so a search begins where the last one
            // stopped instead of at the front.
            if (cursor < 0 || cursor >= static_cast<int>(pool.size())) cursor = 0;
            CustomerMenuPlate* icon = pool[cursor];
            if (!icon->GetNode()->ActiveSelf()) {
                if (holder) icon->GetNode()->SetParent(holder);
                icon->GetNode()->SetActive(true);
                return icon;
            }
            // In a pool of 3, index 2 moves on to (2 + 1) % 3 = 0. A successful search leaves the
            // cursor on the icon just handed out; the next call steps past it if it is still
            // active.
            cursor = (cursor + 1) % static_cast<int>(pool.size());
        }
        Log::Warning("GameManager: all " + std::to_string(pool.size()) + " order icons of " + PlateTypeName(type) +
                     " are in use");
        return nullptr;
    }
    return nullptr;
}

void GameManager::OnCustomerExit(Customer* customer) {
    engine::Node* node = customer->GetNode();
    // Going back under the pool frees the seat, and erasing the customer below lets the routines
    // that wait for an empty customerQueue go on. The count of customers left was already lowered
    // in OnCustomerGone.
    node->SetParent(customerInstances);
    node->SetLocalPosition({0, 0, 0});
    std::erase(customerQueue, customer);
    node->SetActive(false);
}

void GameManager::OnCustomerGone(Customer* customer) {
    --customersInQueue;
    if (gameInterface) gameInterface->QueueText(customersInQueue);
    if (currentLevel && currentLevel->customersCantGo && !customer->CustomerServed()) {
        // The position is copied now, because the routine uses it after waits during which the
        // customer may be back in the pool.
        engine::Vec3 at = customer->GetNode()->Position();
        StartRoutine(RestrictionLose(LoseReason::CustomerCantGo, true, kNoLesson, nullptr, at.XY()));
    }
}

// ------------------------------------------------------------------ the spawn loop and the clock

bool GameManager::TutorialShown() const {
    return gameInterface && gameInterface->IsTutorialShown();
}

// Spawns the customers, waits for the last to leave and then asks for the verdict or offers a
// continue. Lesson levels first hand control to the lesson runner, which says when a customer
// comes and when the normal flow begins.
engine::Routine GameManager::GameFlow() {
    int spawned = 0;
    OnGameStart.Raise();
    const TutorialLevelSO* tutorial = currentLevel->tutorial;
    LevelTutorial* runner = gameInterface ? gameInterface->KitchenLessons() : nullptr;
    if (tutorial && !gameController->IsFarmLevel() && runner) {
        spawned = tutorial->InstanceCustomers();
        while (!runner->StartLevel()) {
            // An asked-for customer waits for a free seat (the one seat of a first lesson may still be leaving).
            if (runner->AddCustomer() && EmptyQueuePosition() != -1) {
                // The request is cleared only when it is met, so one made while the seats are full
                // stays pending.
                runner->SetAddCustomer(false);
                EnableCustomer();
                ++spawned;
            }
            co_await Wait::NextFrame();
        }
    } else {
        co_await Wait::Seconds(currentLevel->levelStartTime);
    }
    Log::Info("GameManager: level start " + currentLevel->AssetName());
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogLevelStart();

    const bool timed = TimedLevel();
    // A queueTime of 0 becomes one second between customers.
    const float queueTime = currentLevel->queueTime == 0 ? 1.0f : currentLevel->queueTime;
    const float closeTime = gameController->gameSettings ? gameController->gameSettings->CloseRestaurantTime() : 0;
    while (true) {
        // On a timed level customers come in only while more than closeTime seconds are left.
        // After that this loop checks again each frame, while LevelTime brings the level to its
        // end.
        while (spawned < queueLength) {
            co_await Wait::Until([this] { return EmptyQueuePosition() != -1; });
            // The banner goes up for the last customer: with 10 customers, when 9 have been
            // spawned.
            if (!timed && closeBanner) closeBanner->SetActive(currentLevel->numberCustomers == spawned + 1);
            if (!timed || currentTime > closeTime) {
                EnableCustomer();
                ++spawned;
                co_await Wait::Seconds(queueTime);
            } else {
                // The doors are closed: look again next frame (a continue may open them).
                co_await Wait::NextFrame();
            }
        }
        co_await Wait::Until([this] { return customerQueue.empty(); });
        // Zeroed before the offer so that the test after it can tell the answers apart:
        // AddCustomerLevel sets it above 0 again.
        queueLength = 0;
        if (finishLevel || IsGameWin() || timed) {
            co_await Wait::Seconds(kEndDelay);
            CheckEndGame();
            co_return;
        }
        // The reason must be set before the offer, since NewGameMenu is run during a continue
        // while the loss still holds, and IsGameWin refuses a win as long as it stands.
        SetLoseReason(LoseReason::Customers);
        OfferContinue();
        Time::SetTimeScale(0);
        co_await Wait::Until([this] { return finishLevel; });
        Time::SetTimeScale(1);
        // The extra customers are counted from 0, matching queueCount, which AddCustomerLevel also
        // resets for the new menu.
        spawned = 0;
        finishLevel = false;
        if (queueLength > 0) continue;
        co_await Wait::Seconds(kEndDelay);
        // No customers were added. If the reason is still Customers, IsGameWin is false and this
        // ends as a loss.
        CheckEndGame();
        co_return;
    }
}

// Remembers the number shown, so that LevelTime calls the interface only when the whole second
// changes.
void GameManager::ShowTimer(int seconds) {
    shownSeconds = seconds;
    if (gameInterface) gameInterface->UpdateTimer(seconds);
}

// Works out the time left from a start time instead of counting down, so a pause or a continue is
// made by moving levelStartTime forward. When time runs out it clears the kitchen, then decides
// the level or offers more time.
engine::Routine GameManager::LevelTime() {
    const float length = currentLevel->time;
    while (true) {
        // Moving the start by the frame's length keeps the time left steady while a lesson is on
        // screen.
        if (TutorialShown()) levelStartTime += Time::DeltaTime();
        currentTime = static_cast<float>(length - (Time::NowDouble() - levelStartTime));
        if (currentTime > 0) {
            // Rounding up shows 5 for 4.2 seconds left and keeps 1 on screen until the time is
            // really over.
            int whole = static_cast<int>(std::ceil(currentTime));
            if (whole != shownSeconds) ShowTimer(whole);
            co_await Wait::NextFrame();
            continue;
        }
        // Time is up: the last customers are sent away before the level is decided.
        customersTime = Time::Now();
        // While this reason stands, RestrictionLose gives up at its own check, so customers sent
        // away below cannot open a second loss.
        if (!finishLevel && !IsGameWin()) SetLoseReason(LoseReason::Time);
        ShowTimer(0);
        // The loop walks a copy because OnCustomerExit erases from customerQueue, which would
        // break iteration over the original.
        for (Customer* customer : std::vector<Customer*>(customerQueue)) customer->FinishCustomer();
        if (gameInterface) gameInterface->BlockGameInterface();
        BlockKitchenElements();
        co_await Wait::Until([this] { return customerQueue.empty(); });
        // Turns the stored moment into the seconds the customers took to leave, which
        // AddTimeToLevel gives back.
        customersTime = Time::Now() - customersTime;
        // IsGameWin needs the reason None, so it is cleared before the goals are tested and set
        // again below if they were missed.
        SetLoseReason(LoseReason::None);
        if (finishLevel || IsGameWin()) {
            ShowTimer(0);
            co_await Wait::Seconds(kEndDelay);
            CheckEndGame();
            co_return;
        }
        SetLoseReason(LoseReason::Time);
        OfferContinue();
        Time::SetTimeScale(0);
        co_await Wait::Until([this] { return finishLevel; });
        Time::SetTimeScale(1);
        finishLevel = false;
        if (gameInterface) gameInterface->UnblockGameInterface();
        UnblockKitchenElements();
        // Added time has moved levelStartTime, so time is left and the clock goes on. Without it
        // the level is decided here.
        if (length > Time::NowDouble() - levelStartTime) continue;
        ShowTimer(0);
        co_await Wait::Seconds(kEndDelay);
        CheckEndGame();
        co_return;
    }
}

// ------------------------------------------------------------------ scoring

CustomerMenuPlate* GameManager::SellPlate(Plate* plate) {
    if (!plate) return nullptr;
    // Percentages change while customers wait, so the order is refreshed before looking for the
    // one to serve.
    SortQueue();
    for (Customer* customer : customerQueue) {
        if (!customer->CustomerReady()) continue;
        // The first ready customer who wants the plate gets it; the returned icon is the order
        // line it filled. If nobody wants it the method returns null and pays nothing.
        CustomerMenuPlate* icon = customer->CheckPlate(*plate);
        if (!icon) continue;
        EarnAmount(icon->CustomerPlate()->PlatePrice(), customer);
        // The combo panel answers this event with OnCombo, which updates currentComboCounter.
        // Raised after SetComboPlate, the icon would show the step of the previous sale.
        OnPlateSell.Raise(plate);
        icon->SetComboPlate(currentComboCounter);
        return icon;
    }
    return nullptr;
}

// On a level with no coin goal the plate's price is replaced: a dish goal pays the restaurant's
// dishAmount, and without one the sale pays 0.
void GameManager::EarnAmount(int amount, Customer* /*customer*/) {
    if (currentLevel->coins == 0) {
        RestaurantSO* restaurant = Restaurant();
        amount = currentLevel->dishes != 0 && restaurant ? restaurant->dishAmount : 0;
    }
    // Doubling comes after the replacement, so a dishAmount of 10 pays 20 with the boost.
    if (gameController->enableMultipleCost) amount *= 2;
    currentCoins += amount;
    if (gameInterface) gameInterface->CoinsText(currentCoins);
}

void GameManager::OnCustomerDished(CustomerMenuPlate* /*icon*/) {
    ++currentDishes;
    if (gameInterface) gameInterface->DishText(currentDishes);
}

void GameManager::OnCustomerLike() {
    // Likes pay coins only on a level with a like goal, but they are counted below on every level.
    if (currentLevel->likes != 0) {
        RestaurantSO* restaurant = Restaurant();
        int amount = restaurant ? restaurant->likeAmount : 0;
        if (gameController->enableMultipleCost) amount *= 2;
        currentCoins += amount;
    }
    ++currentLikes;
    if (gameInterface) gameInterface->LikeText(currentLikes);
}

void GameManager::OnCombo(int combo, int comboCoins) {
    // Combo coins count towards both the coin goal and the combo goal, and the coin boost does not
    // double them.
    currentCoins += comboCoins;
    currentComboCoins += comboCoins;
    currentComboCounter = combo;
    if (gameInterface) gameInterface->CoinsText(currentCoins);
}

// A win needs the level to be over, every goal met, at least one coin and no lose reason. A goal
// of 0 is met from the start, but the one coin is still required.
bool GameManager::IsGameWin() const {
    if (!currentLevel) return false;
    // A timed level counts as over from its last second, an untimed one when no customers are left
    // to come or leave.
    bool over = TimedLevel() ? currentTime < 1 : customersInQueue <= 0;
    return over && currentCoins >= 1 && currentCoins >= currentLevel->coins && currentDishes >= currentLevel->dishes &&
           currentLikes >= currentLevel->likes && currentComboCoins >= currentLevel->combos &&
           CurrentLoseReason() == LoseReason::None;
}

// ------------------------------------------------------------------ the end

void GameManager::CheckEndGame() {
    // The spawn loop, the clock and RestrictionLose can each get here; the first call decides and
    // later ones are turned away.
    if (levelEnded) {
        Log::Warning("GameManager: the level has ended already");
        return;
    }
    levelEnded = true;
    // Runs before the outcome because it also asks IsGameWin, and LoseGame may change the lose
    // reason that the answer depends on.
    WastePowerUps();
    if (IsGameWin()) {
        WinGame();
    } else {
        LoseGame();
    }
    OnGameFinish.Raise();
}

void GameManager::WinGame() {
    OnGameWin.Raise();
    if (gameInterface) gameInterface->WinLevel();
}

void GameManager::LoseGame() {
    // A specific reason such as Time or Garbage is kept; LoseLevel stands for goals missed with no
    // other cause.
    if (CurrentLoseReason() == LoseReason::None) SetLoseReason(LoseReason::LoseLevel);
    if (gameInterface) gameInterface->LoseLevel();
    OnGameLose.Raise();
    // A seasonal event level counts the loss in its event record once event levels are part of the game.
}

void GameManager::OnQuitGame() {
    WastePowerUps();
    OnGameLose.Raise();
    // Set so that a routine still waiting cannot give a second verdict after the player has quit.
    levelEnded = true;
    // Back to the world map, saving allowed, no interstitial. Event levels go back to their own maps once their
    // kinds are part of the game.
    int world = 0;
    // Without saved progress the player goes back to world 0.
    if (gameController && gameController->PlayerData() && gameController->PlayerData()->progress) {
        world = gameController->PlayerData()->progress->CurrentWorldIndex();
    }
    const AdsPlacementSO* placements =
        gameController && gameController->gameSettings ? gameController->gameSettings->AdsPlacement() : nullptr;
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadSceneWorld(world, true, false, "QuitGame", placements ? placements->QuitGame() : std::string());
        return;
    }
    std::string scene = "World" + std::to_string(world + 1);  // world 0 is the map "World1"
    // Used when there is no scene loader; an unregistered scene is logged and not loaded.
    if (engine::SceneManager::IsRegistered(scene)) {
        engine::SceneManager::LoadScene(scene);
    } else {
        Log::Warning("GameManager: no scene " + scene + " to go back to");
    }
}

// Marks each enabled boost as in use for this level. The block flags set here are what
// WastePowerUps later reads to charge for them.
void GameManager::BlockPowerUps() {
    if (!gameController) return;
    if (gameController->enableMultipleCost) gameController->blockMultipleCost = true;
    if (gameController->enableNoBurn) {
        gameController->blockNoBurn = true;
        OnNoBurnActivated.Raise();
    }
    if (gameController->enableInstantCook) gameController->blockInstantCook = true;
    std::string inUse;
    for (const auto& [flag, name] : {std::pair{gameController->blockMultipleCost, "MULTIPLY_COINS"},
                                     std::pair{gameController->blockInstantCook, "INSTANT_COOK"},
                                     std::pair{gameController->blockNoBurn, "NO_BURN"}}) {
        if (flag) inUse += std::string(inUse.empty() ? "" : " ") + name;
    }
    if (!inUse.empty()) Log::Info("GameManager: boosts in use " + inUse);
}

// Takes one of each boost in use from the player and reports it. The flags are cleared at the end,
// so a quit after the verdict does not charge a second time.
void GameManager::WastePowerUps() {
    if (!gameController) return;
    const std::pair<bool, POWERUPS> used[] = {{gameController->blockMultipleCost, POWERUPS::MULTIPLY_COINS},
                                              {gameController->blockInstantCook, POWERUPS::INSTANT_COOK},
                                              {gameController->blockNoBurn, POWERUPS::NO_BURN}};
    for (const auto& [inUse, kind] : used) {
        if (!inUse) continue;
        LevelPlayerRecord::RemovePowerup(kind, 1);
        OnPowerUpUsed.Raise(kind, IsGameWin());
    }
    gameController->blockMultipleCost = gameController->blockInstantCook = gameController->blockNoBurn = false;
}

// ------------------------------------------------------------------ in-level boosts

Customer* GameManager::CustomerCake() {
    Customer* target = nullptr;
    if (TutorialShown()) {
        // A lesson takes the front customer without testing whether they are ready or already
        // paused.
        target = customerQueue.empty() ? nullptr : customerQueue.front();
    } else {
        float lowest = 10;
        for (Customer* customer : customerQueue) {
            // Customers who are not ready or whose timer is already paused are passed over, so the
            // boost goes to someone it can help.
            if (!customer->CustomerReady() || !customer->CustomerTimer() || customer->CustomerTimer()->TimerPaused())
                continue;
            if (customer->CustomerPercentage() < lowest) {
                lowest = customer->CustomerPercentage();
                target = customer;
            }
        }
    }
    if (!target) return nullptr;
    target->PauseTimer();
    // Moved to the back before the stable sort, the customer ends up behind others with the same
    // percentage.
    std::erase(customerQueue, target);
    customerQueue.push_back(target);
    SortQueue();
    ++cocktails;
    return target;
}

void GameManager::PauseCustomers() {
    for (Customer* customer : customerQueue) {
        if (customer->CustomerReady()) customer->PauseTimer();
    }
}

void GameManager::FreezeCustomers() {
    for (Customer* customer : customerQueue) {
        if (!customer->CustomerReady()) continue;
        // The reset comes before the pause, so the timer is held at its reset value.
        customer->ResetTimer();
        customer->PauseTimer();
        if (customer->CustomerTimer()) customer->CustomerTimer()->EnableHeartParticles();
    }
    // Counted per use of the boost, not per customer, even if nobody was ready.
    ++freeze;
}

bool GameManager::AreCustomerReady() const {
    // True when at least one ready customer has a running timer at 0.9 or less; one at 0.95 does
    // not count.
    return std::any_of(customerQueue.begin(), customerQueue.end(), [](const Customer* customer) {
        return customer->CustomerReady() && customer->CustomerPercentage() <= 0.9f && customer->CustomerTimer() &&
               !customer->CustomerTimer()->TimerPaused();
    });
}

// ------------------------------------------------------------------ continues

void GameManager::AddTimeToLevel(float seconds, bool fromPwup) {
    // With length 60 and start 100, time ends at 160. If customers take 2 seconds to leave, adding
    // 30 moves the start to 132, and at 162 there are 60 - 30 = 30 seconds left.
    levelStartTime += seconds + customersTime;
    // Cleared so that a second continue does not give the same seconds back again.
    customersTime = 0;
    ++(fromPwup ? thirtySeconds : tenSeconds);
    SetLoseReason(LoseReason::None);
}

void GameManager::AddCustomerLevel(int customersToAdd, bool fromPwup) {
    // The new menu's orders are read from index 0.
    queueCount = 0;
    customersInQueue = queueLength = customersToAdd;
    NewGameMenu(customersToAdd);  // the loss still holds, so the generic orders are made
    if (gameInterface) gameInterface->QueueText(queueLength);
    ++(fromPwup ? threeClients : oneClient);
    // Cleared last, after the menu is made. With the reason None the level can be won again, and a
    // waiting RestrictionLose lets play go on.
    SetLoseReason(LoseReason::None);
}

// ------------------------------------------------------------------ restrictions

void GameManager::OfferContinue() {
    // The callers wait on finishLevel after this, so the panel's answer has to set it, whether the
    // player accepts or declines.
    if (gameInterface) {
        gameInterface->EnableExtraChancePanel();
        return;
    }
    // Without the level interface nobody could answer: the offer counts as declined.
    Log::Warning("GameManager: no level interface to offer a continue");
    finishLevel = true;
}

void GameManager::SetLoseReason(LoseReason reason) {
    if (gameController) gameController->loseReason = reason;
}

// The reason lives in the root controller; without one it reads as None and setting it has no
// effect.
LoseReason GameManager::CurrentLoseReason() const {
    return gameController ? gameController->loseReason : LoseReason::None;
}

void GameManager::OnBurnCooker(Cooker* cooker) {
    Log::Info("GameManager: a product burnt");
    OnProductBurn.Raise();
    // FirstTimeBurn() is true once the lesson has been shown, since RestrictionLose sets it after
    // playing it.
    int lesson = LevelPlayerRecord::FirstTimeBurn() ? kNoLesson : kBurnLesson;
    engine::Vec2 at = cooker ? cooker->GetNode()->Position().XY() : engine::Vec2();
    // Started even where burning is allowed, because the lesson may still be due; the second
    // argument decides whether the level can be lost.
    StartRoutine(RestrictionLose(LoseReason::NoBurn, currentLevel && currentLevel->noBurn, lesson, cooker, at));
}

void GameManager::OnGarbagePlate(engine::Vec2 position) {
    // Only a thrown-away plate teaches the garbage lesson. OnGarbage, for cookers, uses the same
    // restriction with no lesson.
    int lesson = LevelPlayerRecord::FirstTimeGarbage() ? kNoLesson : kGarbageLesson;
    StartRoutine(
        RestrictionLose(LoseReason::Garbage, currentLevel && currentLevel->noGarbage, lesson, nullptr, position));
}

void GameManager::OnGarbage(engine::Vec2 position) {
    StartRoutine(
        RestrictionLose(LoseReason::Garbage, currentLevel && currentLevel->noGarbage, kNoLesson, nullptr, position));
}

// Plays a due lesson first, then, if the level forbids what happened, freezes time, shows the
// mistake and offers a continue. The cooker is used for burns and the position for the other
// reasons.
engine::Routine GameManager::RestrictionLose(LoseReason reason, bool restricted, int lesson, Cooker* cooker,
                                             engine::Vec2 position) {
    LevelTutorial* runner = gameInterface ? gameInterface->KitchenLessons() : nullptr;
    if (lesson != kNoLesson && runner) {
        runner->GetNode()->SetActive(true);
        if (lesson == kBurnLesson) {
            runner->FirstTimeBurn(cooker);
            // Recorded as soon as the lesson starts, so another burn during it does not start it
            // again.
            LevelPlayerRecord::SetFirstTimeBurn(true);
        } else {
            runner->FirstTimeGarbage(position);
            LevelPlayerRecord::SetFirstTimeGarbage(true);
        }
        co_await Wait::While([this] { return TutorialShown(); });
        co_await Wait::EndOfFrame();
    }
    // Tested after the lesson, since the level may have been won, lost or ended meanwhile. The
    // reason test also lets just one of several overlapping mistakes go on.
    if (!restricted || IsGameWin() || CurrentLoseReason() != LoseReason::None || levelEnded) co_return;
    finishLevel = false;
    // Set before the next wait, so a second mistake in the meantime stops at the check above.
    SetLoseReason(reason);
    if (runner) {
        runner->GetNode()->SetActive(true);
        if (reason == LoseReason::NoBurn) {
            runner->LoseGame(cooker);
        } else {
            runner->LoseGame(position);
        }
    }
    Time::SetTimeScale(0);
    co_await Wait::While([this] { return TutorialShown(); });
    co_await Wait::EndOfFrame();
    OfferContinue();
    co_await Wait::Until([this] { return finishLevel; });
    Time::SetTimeScale(1);
    co_await Wait::EndOfFrame();
    finishLevel = false;
    // A continue has cleared the reason and play resumes; if it still stands the offer was
    // declined and the level ends.
    if (CurrentLoseReason() != LoseReason::None) CheckEndGame();
}

// ------------------------------------------------------------------ tutorial queries

Plate* GameManager::GetPlate(const CustomerMenuPlate* icon) const {
    if (!icon) return nullptr;
    // The idle hints ask this every frame for every order line: the dish is read once, not once per zone.
    const PlateType type = icon->PlateType();
    for (Zone* zone : zones) {
        // Zones are asked in order and the first match is returned, so an earlier zone wins when
        // two hold a fitting plate.
        if (Plate* plate = zone ? zone->GetPlate(type, icon->PlateIngredients()) : nullptr) return plate;
    }
    return nullptr;
}

Cooker* GameManager::GetCooker(const CustomerMenuPlate* icon) const {
    for (Zone* zone : zones) {
        if (Cooker* cooker = zone ? zone->GetCooker(icon) : nullptr) return cooker;
    }
    return nullptr;
}

engine::Node* GameManager::GetIngredient(const IngredientSO* ingredient) const {
    for (Zone* zone : zones) {
        if (engine::Node* node = zone ? zone->GetIngredient(ingredient) : nullptr) return node;
    }
    return nullptr;
}

// One zone able to cook the order is enough; empty zone entries are skipped.
bool GameManager::CanCook(const CustomerMenuPlate* icon) const {
    return std::any_of(zones.begin(), zones.end(), [icon](const Zone* zone) { return zone && zone->CanCook(icon); });
}

engine::RectTransform* GameManager::UnblockKitchenElement(const UpgradableSO* upgradable,
                                                          RestaurantStepType step) const {
    for (Zone* zone : zones) {
        if (engine::RectTransform* rect = zone ? zone->UnblockKitchenElement(upgradable, step) : nullptr) return rect;
    }
    return nullptr;
}

// LevelTime blocks the zones when time runs out and calls UnblockKitchenElements after the offer
// is answered.
void GameManager::BlockKitchenElements() const {
    for (Zone* zone : zones) {
        if (zone) zone->BlockZone();
    }
}

void GameManager::UnblockKitchenElements() const {
    for (Zone* zone : zones) {
        if (zone) zone->UnblockZone();
    }
}
