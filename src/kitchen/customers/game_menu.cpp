// Order generation: the grid of plates per customer and dish, filled by order size, by plate count or by
// coins, then dealt into orders from the level's dish variants.
#include "kitchen/customers/game_menu.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_controller.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_customer_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"
#include "platform/engine/random.h"

namespace {
constexpr int kMaxPlatesPerOrder = 3;
// Each step of the legacy coin generator adds at most one plate, so this also bounds how many
// plates it can gather.
constexpr int kLegacySteps = 500;
// A remote weight of millions must not build a list of millions.
constexpr int kMaxWeightEntries = 1000;

const char* const kCantGenerateGeneric = "Can't Generate Generic Level";
const char* const kCantGeneratePlate = "Can't Generate Plate Level";

int Draw(int maxExclusive) {
    return engine::Random::Range(0, maxExclusive);
}
}  // namespace

// Counts only, no variants: generators fill and adjust the cells, then AssignPlatesToCustomer
// turns each count into plates. Cells lie customer by customer, so with 4 zones customer 2, zone 1
// is cell 9.
struct GameMenu::Grid {
    int customers = 0;
    int zones = 0;
    std::vector<int> cells;

    Grid() = default;
    Grid(int customers, int zones)
        : customers(customers), zones(zones), cells(static_cast<size_t>(customers) * zones, 0) {}
    int& At(int c, int t) { return cells[static_cast<size_t>(c) * zones + t]; }
    int At(int c, int t) const { return cells[static_cast<size_t>(c) * zones + t]; }
    int Total() const {
        int total = 0;
        for (int v : cells) total += v;
        return total;
    }
    int CustomerTotal(int c) const {
        int total = 0;
        for (int t = 0; t < zones; ++t) total += At(c, t);
        return total;
    }
};

// The order matters: scripted customers are taken off the count and targets, then the caps are
// matched to the zones and cleaned, and only then does InitLevelCustomers generate from them.
// Without a level the list still gets one empty order per customer and nothing else is set up.
GameMenu::GameMenu(const LevelDifficultySO* level, int customerCount, int levelDish, int levelCoins,
                   const LevelPlates& plates)
    : currentLevel(level), customers(customerCount), dishes(levelDish), coins(levelCoins) {
    const GameController* controller = GameController::Instance.Get();
    loseReason = controller ? controller->loseReason : LoseReason::None;
    if (!level) {
        Log::Error("GameMenu: no level to make orders for");
        for (int c = 0; c < customerCount; ++c) restaurantCustomers.push_back(std::make_shared<CustomerMenu>());
        return;
    }
    bool farm = controller && controller->IsFarmLevel();
    // A continue after a loss and a farm level get generated orders only, even on a tutorial
    // level.
    tutorialOrders = level->IsLevelTutorial() && !farm && loseReason == LoseReason::None;
    if (tutorialOrders) {
        for (TutorialCustomerSO* scripted : level->tutorial->TutorialCustomers()) {
            if (!scripted) continue;
            --customers;
            scripted->InitTutorialCustomer();
            // What remains of the targets is for the generated orders. The choice of generator
            // reads the level's own dishes and coins, so it does not change when scripted orders
            // use a target up.
            dishes -= scripted->GetPlatesQuantity();
            coins -= scripted->GetPlatesTipAmount();
        }
    }
    if (customers < 0) {
        Log::Warning("GameMenu: " + level->AssetName() + " scripts more customers than the " +
                     std::to_string(customerCount) + " it has");
        // A negative count would turn into a huge size when Grid allocates its cells.
        customers = 0;
    }

    levelPlates = plates;
    maxQuantityPlateType = level->maxPlates;
    if (maxQuantityPlateType.size() != levelPlates.size()) {
        Log::Warning("GameMenu: " + level->AssetName() + " has " + std::to_string(maxQuantityPlateType.size()) +
                     " dish caps for " + std::to_string(levelPlates.size()) + " zones; missing caps are 0");
        // Cuts surplus caps as well as padding missing ones, so one zone index is valid in both
        // lists from here on.
        maxQuantityPlateType.resize(levelPlates.size(), 0);
    }
    for (int t = 0; t < Zones(); ++t) {
        int& cap = maxQuantityPlateType[t];
        // A dish with no variant to deal cannot be ordered, whatever its cap says.
        if (cap > 0 && levelPlates[t].empty()) {
            Log::Warning("GameMenu: zone " + std::to_string(t) + " of " + level->AssetName() +
                         " offers no dish variant; its cap of " + std::to_string(cap) + " counts as 0");
            cap = 0;
        }
        // A negative cap would lower SumOfCaps and hide room that other dishes have.
        cap = std::max(cap, 0);
    }
    InitLevelCustomers();
}

// Makes one empty order per generated customer, lets a single generator fill them, then shuffles
// and puts the scripted orders in front. A failed generator leaves the orders empty, so the list
// keeps its length.
void GameMenu::InitLevelCustomers() {
    restaurantCustomers.clear();
    for (int c = 0; c < customers; ++c) restaurantCustomers.push_back(std::make_shared<CustomerMenu>());

    std::string error;
    // After a loss, or on a timed level, the plate and coin goals are ignored and only order sizes
    // count. Otherwise a dishes goal wins over a coins goal if a level has both.
    if (loseReason != LoseReason::None || currentLevel->IsTimedLevel()) {
        Grid grid;
        if (GenerateGenericLevel(customers, grid, error)) AssignPlatesToCustomer(grid);
    } else if (currentLevel->dishes > 0) {
        Grid grid;
        if (GenerateLevelByPlateQuantity(customers, dishes, grid, error)) AssignPlatesToCustomer(grid);
    } else if (currentLevel->coins > 0) {
        GenerateLevelByCoins(customers, coins);
    } else {
        Grid grid;
        if (GenerateGenericLevel(customers, grid, error)) AssignPlatesToCustomer(grid);
    }
    if (!error.empty()) {
        generationError = error;
        Log::Error(error);
    }

    // Generators may favour the first customers, for instance when the last plates of a goal are
    // handed out, so the orders are mixed. The scripted ones are inserted afterwards because they
    // must keep their places.
    VrelUtils::Shuffle(restaurantCustomers);

    if (tutorialOrders) {
        size_t at = 0;
        for (TutorialCustomerSO* scripted : currentLevel->tutorial->TutorialCustomers()) {
            if (!scripted) continue;
            std::shared_ptr<CustomerMenu> order = scripted->GetPlates();
            // The growing index keeps the script's own order: the first goes to 0, the second to
            // 1, and generated orders move back.
            restaurantCustomers.insert(restaurantCustomers.begin() + static_cast<std::ptrdiff_t>(at++), order);
        }
    }
    Log::Info("FINAL: " + std::to_string(restaurantCustomers.size()));
}

// The most plates the caps allow in one order, before the separate limit of kMaxPlatesPerOrder.
int GameMenu::SumOfCaps() const {
    int sum = 0;
    for (int cap : maxQuantityPlateType) sum += cap;
    return sum;
}

bool GameMenu::HasPlateProbabilityConfigured() const {
    return currentLevel->onePlate > 0 || currentLevel->twoPlate > 0 || currentLevel->threePlate > 0;
}

// Builds a list of order sizes in which each weight buys entries, so a uniform draw from it
// follows the weights. Weights 2, 1.5 and 0 give two entries of 1 and two of 2, an even chance of
// either. The list is never empty, which callers rely on when they draw an index.
std::vector<int> GameMenu::MaxPlateProbability() const {
    std::vector<int> sizes;
    auto add = [&](float weight, int plates) {
        // One entry per whole step below the weight: a weight w > 0 gives ceil(w) entries.
        for (int i = 0; i < weight && i < kMaxWeightEntries; ++i) sizes.push_back(plates);
        if (weight > kMaxWeightEntries) {
            Log::Warning("GameMenu: the weight " + std::to_string(weight) + " of " + std::to_string(plates) +
                         "-plate orders counts as " + std::to_string(kMaxWeightEntries));
        }
    };
    add(currentLevel->onePlate, 1);
    add(currentLevel->twoPlate, 2);
    add(currentLevel->threePlate, 3);
    if (sizes.empty()) {
        // The upper bound is exclusive, so a level without weights gets sizes of 1 or 2.
        for (int i = 0; i < 3; ++i) sizes.push_back(engine::Random::Range(1, 3));
    }
    VrelUtils::Shuffle(sizes);
    return sizes;
}

void GameMenu::LogCantGenerate() const {
    std::string text = kCantGenerateGeneric;
    text += " " + currentLevel->AssetName();
    text += " - " + currentLevel->Kind();
    text += " LoseReason: " + LoseReasonName(loseReason);
    Log::Info(text);
}

// Tests the largest size that has a weight, however rare: with a weight for three plates, caps
// summing to 2 fail the level. Without weights it passes, and GenerateGenericLevel shortens orders
// that do not fit.
bool GameMenu::CanGenerateGenericLevel() const {
    int sum = SumOfCaps();
    if (currentLevel->threePlate != 0) return sum >= 3;
    if (currentLevel->twoPlate != 0) return sum >= 2;
    if (currentLevel->onePlate != 0) return sum >= 1;
    return true;
}

// Draws a size for each customer, then throws plates at random zones until the size is met,
// discarding throws at a zone whose cap is reached. Only the grid and the error are written, so a
// caller can try this and fall back to another generator.
bool GameMenu::GenerateGenericLevel(int count, Grid& grid, std::string& error) const {
    // A continue after running out of customers or time must not fail: the level is already under way.
    bool check = loseReason != LoseReason::Customers && loseReason != LoseReason::Time;
    if (check && !CanGenerateGenericLevel()) {
        LogCantGenerate();
        error = kCantGenerateGeneric;
        return false;
    }
    grid = Grid(count, Zones());
    std::vector<int> sizes = MaxPlateProbability();
    int sum = SumOfCaps();
    int shortOrders = 0;
    for (int c = 0; c < count; ++c) {
        int k = sizes[Draw(static_cast<int>(sizes.size()))];
        // The caps may hold fewer plates than drawn (the check is skipped after a loss, and a level without
        // weights draws up to 2): the order takes what fits instead of drawing forever.
        if (k > sum) {
            // Also covers a level with no zones: the sum is 0, k becomes 0 and the loop below
            // never draws from an empty range.
            k = sum;
            ++shortOrders;
        }
        int placed = 0;
        // Misses use up iterations too, which bounds the loop. With caps 2, 0, 1 and a size of 3
        // the only possible result is 2, 0, 1, reached after some wasted draws.
        for (int iteration = 0; k > 0 && iteration < MAX_ITERATIONS; ++iteration) {
            int t = Draw(Zones());
            if (grid.At(c, t) < maxQuantityPlateType[t] && placed <= kMaxPlatesPerOrder - 1) {
                ++grid.At(c, t);
                --k;
                ++placed;
            }
        }
        if (k > 0) ++shortOrders;
    }
    if (shortOrders > 0) {
        Log::Warning("GenerateGenericLevel: the dish caps of " + currentLevel->AssetName() + " hold " +
                     std::to_string(sum) + " plates per order, fewer than drawn; " + std::to_string(shortOrders) +
                     " orders left short");
    }
    return true;
}

// Draws a variant for each plate separately, so two plates of one dish in an order may differ. Row
// c goes to order c, which is why this must run before the orders are shuffled.
void GameMenu::AssignPlatesToCustomer(const Grid& grid) {
    for (int c = 0; c < grid.customers && c < static_cast<int>(restaurantCustomers.size()); ++c) {
        for (int t = 0; t < grid.zones; ++t) {
            const Variants& variants = levelPlates[t];
            for (int k = 0; k < grid.At(c, t) && !variants.empty(); ++k) {
                restaurantCustomers[c]->AddCustomerPlate(variants[Draw(static_cast<int>(variants.size()))]);
            }
        }
    }
}

bool GameMenu::CanGenerateLevelByPlateQuantity(int count, int target) const {
    // Widened before multiplying so that large caps cannot overflow. This looks at the caps alone:
    // 5 customers with caps summing to 4 pass a target of 18, though at 3 plates an order only 15
    // fit; the caller lowers its goal for that.
    return static_cast<long long>(count) * SumOfCaps() >= target;
}

int GameMenu::GetDishMargin(int target) {
    // A tenth of the target rounded up, at least one plate: 25 gives 3, 4 gives 1.
    return std::max(1, static_cast<int>(std::ceil(0.1 * target)));
}

// With size weights the generic grid is made first and its total then moved towards the target.
// Without them, or if that fails, plates are spread evenly instead. A generic failure is only
// logged; the caller's error is set only when this second way is impossible too.
bool GameMenu::GenerateLevelByPlateQuantity(int count, int target, Grid& grid, std::string& error) const {
    if (HasPlateProbabilityConfigured()) {
        std::string genericError;
        if (GenerateGenericLevel(count, grid, genericError)) {
            // Aims for a total from target to target plus margin: for 20 with margin 2, a grid of
            // 17 grows to 20, 21 stays and 25 shrinks to 22.
            AdjustTotalPlates(grid, target, GetDishMargin(target));
            return true;
        }
        Log::Warning("GenerateLevelByPlateQuantity fallback: " + genericError);
    }
    grid = Grid(count, Zones());
    if (!CanGenerateLevelByPlateQuantity(count, target)) {
        LogCantGenerate();
        error = kCantGeneratePlate;
        return false;
    }
    // Each order holds at most 3 plates within the caps; a target beyond that would never be reached.
    int reachable = count * std::min(kMaxPlatesPerOrder, SumOfCaps());
    int goal = target;
    if (goal > reachable && target > 0) {
        Log::Warning("GenerateLevelByPlateQuantity: " + currentLevel->AssetName() + " can hold " +
                     std::to_string(reachable) + " of the " + std::to_string(target) +
                     " plates (3 per order within the dish caps); the orders stay short");
        goal = reachable;
    }
    // Backs up the random draw below: if bounded redraws hit no zone with a cap, its first entry
    // is used. When it is empty no dish can be ordered and the passes are skipped.
    std::vector<int> capped;
    for (int t = 0; t < Zones(); ++t) {
        if (maxQuantityPlateType[t] > 0) capped.push_back(t);
    }
    int placed = 0;
    for (int pass = 0; placed < goal && !capped.empty() && pass < MAX_ITERATIONS; ++pass) {
        // A pass offers each customer at most one plate, which keeps sizes close. With 4
        // customers, a goal of 6 and no cap reached, the first pass places 4 and the second gives
        // one more to the first two.
        for (int c = 0; c < count; ++c) {
            if (grid.CustomerTotal(c) > kMaxPlatesPerOrder - 1) continue;
            // Only zones with a cap take part; draws until one is hit, as many as it takes.
            int t = Draw(Zones());
            for (int redraw = 0; maxQuantityPlateType[t] <= 0 && redraw < MAX_ITERATIONS; ++redraw) t = Draw(Zones());
            if (maxQuantityPlateType[t] <= 0) t = capped.front();
            if (grid.At(c, t) < maxQuantityPlateType[t] && placed < goal) {
                ++grid.At(c, t);
                ++placed;
            }
        }
    }
    if (placed < goal) {
        Log::Warning("GenerateLevelByPlateQuantity: stopped after " + std::to_string(MAX_ITERATIONS) + " passes at " +
                     std::to_string(placed) + " of " + std::to_string(goal) + " plates");
    }
    return true;
}

void GameMenu::AdjustTotalPlates(Grid& grid, int target, int margin) const {
    // Drawing a customer or a zone needs a range that is not empty.
    if (grid.customers <= 0 || grid.zones <= 0) return;
    int total = grid.Total();
    // Full orders and reached caps cost an iteration without adding a plate, so the loop can stop
    // short of the target when little room is left.
    for (int iteration = 0; total < target && iteration < MAX_ITERATIONS; ++iteration) {
        int c = Draw(grid.customers);
        if (grid.CustomerTotal(c) >= kMaxPlatesPerOrder) continue;
        int t = Draw(grid.zones);
        if (grid.At(c, t) < maxQuantityPlateType[t]) {
            ++grid.At(c, t);
            ++total;
        }
    }
    // Stops at the upper edge of the margin, not at the target, so that the drawn order sizes are
    // disturbed as little as possible.
    for (int iteration = 0; total > target + margin && iteration < MAX_ITERATIONS; ++iteration) {
        int c = Draw(grid.customers);
        int t = Draw(grid.zones);
        if (grid.At(c, t) > 0) {
            --grid.At(c, t);
            --total;
        }
    }
}

// Prices belong to variants, not dishes, so plates are dealt first and the coin total is then
// corrected on the dealt orders by swapping variants. If the generic grid cannot be made, the
// legacy generator picks plates by price.
void GameMenu::GenerateLevelByCoins(int count, int target) {
    if (HasPlateProbabilityConfigured()) {
        Grid grid;
        std::string error;
        if (GenerateGenericLevel(count, grid, error)) {
            AssignPlatesToCustomer(grid);
            AdjustMenuCoins(target);
            return;
        }
        Log::Warning("GenerateLevelByCoins fallback: " + error);
        // The legacy generator appends to the orders, so they have to start empty.
        ClearCustomerMenus();
    }
    GenerateLevelByCoinsLegacy(count, target);
}

int GameMenu::GetCoinsMargin(int target) {
    // A tenth rounded up, but at least 5 coins: 30 gives 5, 85 gives 9.
    return std::max(5, static_cast<int>(std::ceil(0.1 * target)));
}

int GameMenu::GetMenuCoinsTotal() const {
    int total = 0;
    for (const auto& order : restaurantCustomers) {
        for (const auto& line : order->CustomerPlates()) total += line->BasePlatePrice();
    }
    return total;
}

// Finds a zone's variants from a plate's type, taking the type of the first variant as that of the
// whole zone; if two zones share a type the first one counts. The pointers lead into levelPlates,
// which must not change while the map is used.
GameMenu::PlatesByType GameMenu::BuildPlatesByType() const {
    PlatesByType byType;
    for (const Variants& variants : levelPlates) {
        if (!variants.empty()) byType.emplace(variants.front()->PlateType(), &variants);
    }
    return byType;
}

// Raises first, because a raise may overshoot; the lowering step then brings the total back
// without passing below the target. Order sizes and dishes stay as dealt, only variants change.
void GameMenu::AdjustMenuCoins(int target) {
    int margin = GetCoinsMargin(target);
    int total = GetMenuCoinsTotal();
    PlatesByType byType = BuildPlatesByType();
    if (total < target) AdjustMenuCoinsUp(target, total, byType);
    if (total > target + margin) AdjustMenuCoinsDown(target, target + margin, total, byType);
    if (total < target) {
        Log::Warning("GenerateLevelByCoins: coins below target after adjustments. target=" + std::to_string(target) +
                     " total=" + std::to_string(total));
    }
}

void GameMenu::AdjustMenuCoinsUp(int target, int& total, const PlatesByType& byType) {
    int orders = static_cast<int>(restaurantCustomers.size());
    for (int iteration = 0; total < target && iteration < MAX_ITERATIONS && orders > 0; ++iteration) {
        auto& lines = restaurantCustomers[Draw(orders)]->customerPlates;
        if (lines.empty()) continue;
        auto& line = lines[Draw(static_cast<int>(lines.size()))];
        if (auto replacement = TryReplacePlate(*line, byType, true)) {
            // The difference is taken before the swap, while line still points to the old plate. A
            // replacement is strictly dearer, so each swap brings the total up.
            total += replacement->BasePlatePrice() - line->BasePlatePrice();
            line = std::move(replacement);
        }
    }
}

void GameMenu::AdjustMenuCoinsDown(int target, int upper, int& total, const PlatesByType& byType) {
    int orders = static_cast<int>(restaurantCustomers.size());
    for (int iteration = 0; total > upper && iteration < MAX_ITERATIONS && orders > 0; ++iteration) {
        auto& lines = restaurantCustomers[Draw(orders)]->customerPlates;
        if (lines.empty()) continue;
        auto& line = lines[Draw(static_cast<int>(lines.size()))];
        auto replacement = TryReplacePlate(*line, byType, false);
        if (!replacement) continue;
        int after = total + replacement->BasePlatePrice() - line->BasePlatePrice();
        // A swap that would fall below the target is refused and another is drawn. With target
        // 100, upper limit 110 and total 118, changing a 12 to a 5 gives 111 and is kept; the same
        // swap from 106 would not be tried, as 106 is within the limit.
        if (after >= target) {
            total = after;
            line = std::move(replacement);
        }
    }
}

// Draws evenly among all strictly dearer, or strictly cheaper, variants of the same dish, not just
// the nearest price. Null means the plate is already at that end of its prices or its type has no
// entry; both callers then draw another plate.
std::shared_ptr<CustomerPlate> GameMenu::TryReplacePlate(const CustomerPlate& line, const PlatesByType& byType,
                                                         bool upward) {
    auto found = byType.find(line.PlateType());
    if (found == byType.end()) return nullptr;
    std::vector<const std::shared_ptr<CustomerPlate>*> candidates;
    for (const auto& variant : *found->second) {
        bool fits = upward ? variant->BasePlatePrice() > line.BasePlatePrice()
                           : variant->BasePlatePrice() < line.BasePlatePrice();
        if (fits) candidates.push_back(&variant);
    }
    if (candidates.empty()) return nullptr;
    return *candidates[Draw(static_cast<int>(candidates.size()))];
}

void GameMenu::ClearCustomerMenus() {
    for (auto& order : restaurantCustomers) order->customerPlates.clear();
}

// The dearest price per zone; the legacy generator compares it with a pool's cheapest plate to see
// whether that pool can still gain. Zones with a cap of 0 stay at 0.
std::vector<int> GameMenu::CalculateMaxLevelCoins() const {
    std::vector<int> top(Zones(), 0);
    for (int t = 0; t < Zones(); ++t) {
        if (maxQuantityPlateType[t] == 0) continue;
        for (const auto& variant : levelPlates[t]) top[t] = std::max(top[t], variant->BasePlatePrice());
    }
    return top;
}

// Gathers plates in one pool per zone for the whole level, throwing out cheap ones when room runs
// out, until the worth reaches the target and there is a plate for each order. The pools are then
// dealt out in turn.
void GameMenu::GenerateLevelByCoinsLegacy(int count, int target) {
    // Besides the empty draws, a count of 0 would make the dealing below divide by zero.
    if (count <= 0 || Zones() == 0) return;
    std::vector<int> top = CalculateMaxLevelCoins();
    int capacity = count * SumOfCaps();
    std::vector<Variants> pools(Zones());
    int held = 0;
    int worth = 0;
    for (int step = 0; step < kLegacySteps; ++step) {
        int t = Draw(Zones());
        // A pool may hold the dish's cap once per customer: 4 customers with a cap of 2 allow 8.
        if (!levelPlates[t].empty() && static_cast<int>(pools[t].size()) < count * maxQuantityPlateType[t]) {
            const auto& plate = levelPlates[t][Draw(static_cast<int>(levelPlates[t].size()))];
            pools[t].push_back(plate);
            ++held;
            worth += plate->BasePlatePrice();
        }
        // Three plates per customer may stay: with 4 customers 12 are kept and a 13th forces one
        // out. Full caps also force one out, so that later draws can bring in something dearer.
        if (held >= capacity || held > kMaxPlatesPerOrder * count) {
            // Make room by taking out the cheapest plate, keeping the dearest variants while there is room.
            int chosen = -1;
            int cheapest = std::numeric_limits<int>::max();
            for (int z = 0; z < Zones(); ++z) {
                auto& pool = pools[z];
                std::stable_sort(pool.begin(), pool.end(), [](const auto& a, const auto& b) {
                    return a->BasePlatePrice() < b->BasePlatePrice();
                });
                if (pool.empty()) continue;
                int price = pool.front()->BasePlatePrice();
                // A pool whose cheapest plate already has the zone's top price cannot improve, so
                // it is passed over. Above three plates per customer it takes part again, because
                // some plate has to go.
                if (held <= kMaxPlatesPerOrder * count && price == top[z]) continue;
                if (price < cheapest) {
                    cheapest = price;
                    chosen = z;
                }
            }
            auto& pool = pools[chosen < 0 ? 0 : chosen];
            if (!pool.empty()) {
                worth -= pool.front()->BasePlatePrice();
                pool.erase(pool.begin());
                --held;
            }
        }
        // Tested after the removal, so worth and held describe the plates that will really be
        // dealt.
        if (worth >= target && held >= count) break;
    }
    if (held < count) {
        Log::Warning("GenerateLevelByCoinsLegacy: " + currentLevel->AssetName() + " got " + std::to_string(held) +
                     " plates for " + std::to_string(count) + " orders; some orders stay empty");
    }
    int k = 0;
    for (const Variants& pool : pools) {
        // The counter runs on across pools, so 7 plates for 3 orders give 3, 2 and 2. A pool of at
        // most count times its cap, dealt to consecutive customers, cannot exceed the cap in any
        // order, and the limit on held keeps each order within 3 plates.
        for (const auto& plate : pool) restaurantCustomers[k++ % count]->AddCustomerPlate(plate);
    }
}
