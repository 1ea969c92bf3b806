// The kitchen bot: what it reads, what it chooses to press and how the press reaches the station.
#include "debug/kitchen_bot.h"

#include <algorithm>
#include <functional>

#include "core/game_controller.h"
#include "data/content/customer_plate.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/tool_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/drinks/drink.h"
#include "kitchen/stations/ingredient_button.h"
#include "kitchen/stations/plates/nachos_plate.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/zones/drink_zone.h"
#include "kitchen/stations/zones/nachos_zone.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/second_chance_panel.h"

engine::StaticEvent<const std::string&> KitchenBot::OnPress;

namespace {

// Choice priorities, lowest first: a finished plate goes out before anything else, a cooked product comes off
// before it burns, then plates are built and cookers started; throwing away comes last.
constexpr int kSell = 0;
constexpr int kTakeOff = 100;
constexpr int kAddIngredient = 200;
constexpr int kStartCooking = 300;
constexpr int kStock = 350;  // nachos cooked ahead of the orders, while nothing else is to do
constexpr int kThrowAway = 400;

// Frames a plate nobody wants may hold up an order before the bot throws it away.
constexpr int kStuckFrames = 90;
// Frames between the two presses of a double tap (the game's window is a fraction of a second).
constexpr int kDoubleTapFrames = 6;

using Contents = std::vector<IngredientSO*>;

// Everything on the plate is in the order line (each ingredient as often as ordered).
bool Fits(const Contents& contents, const Contents& line) {
    if (contents.size() > line.size() || line.size() > 64) return false;
    uint64_t used = 0;
    for (IngredientSO* ingredient : contents) {
        size_t i = 0;
        while (i < line.size() && (line[i] != ingredient || (used >> i & 1))) ++i;
        if (i == line.size()) return false;
        used |= uint64_t{1} << i;
    }
    return true;
}

bool Holds(const Contents& contents, const IngredientSO* ingredient) {
    return std::find(contents.begin(), contents.end(), ingredient) != contents.end();
}

bool Shown(const KitchenElement* element) {
    return element && element->IsShown();
}

bool Pressable(const KitchenElement* element) {
    return Shown(element) && !element->BlockElement();
}

// How the plates stand against the orders: each plate with something on it takes the least patient line it can
// still become (fullest plates choose first). A plate that fits no line holds the kitchen up.
struct Plan {
    std::vector<int> lineOfPlate;  // index into the lines, -1 for none
    double score = 0;
};

template <class Line>
Plan Assign(const std::vector<Contents>& plates, const std::vector<Line>& lines) {
    Plan plan;
    plan.lineOfPlate.assign(plates.size(), -1);
    std::vector<bool> done(plates.size(), false);
    std::vector<bool> taken(lines.size(), false);
    for (size_t round = 0; round < plates.size(); ++round) {
        // The fullest plate left chooses next, the earlier one of two equal plates first.
        size_t p = plates.size();
        for (size_t i = 0; i < plates.size(); ++i) {
            if (!done[i] && (p == plates.size() || plates[i].size() > plates[p].size())) p = i;
        }
        done[p] = true;
        if (plates[p].empty()) break;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (taken[l] || !Fits(plates[p], lines[l].plate->PlateIngredients())) continue;
            taken[l] = true;
            plan.lineOfPlate[p] = static_cast<int>(l);
            bool complete = plates[p].size() == lines[l].plate->PlateIngredients().size();
            plan.score += 10.0 * static_cast<double>(plates[p].size()) + (complete ? 100 : 0) -
                          0.01 * static_cast<double>(lines[l].order);
            break;
        }
        if (plan.lineOfPlate[p] < 0) plan.score -= 50;
    }
    return plan;
}

// Where the zone would put the ingredient: the first shown plate whose dish takes it now (every shown plate for
// a zone cooking the dish's first ingredient for several plates). The plates' new contents, or none when no plate
// takes it.
bool Simulate(const Zone& zone, std::vector<Contents>& contents, IngredientSO* ingredient) {
    const PlateDataSO* dish = zone.PlateData();
    if (!dish) return false;
    bool all = zone.cookMultiplePlates && !dish->Ingredients().empty() && dish->Ingredients().front() == ingredient;
    bool any = false;
    for (Contents& plate : contents) {
        if (!dish->AddIngredientToPlate(ingredient, plate)) continue;
        any = true;
        if (!all) break;
    }
    return any;
}

int PlatesTaking(const Zone& zone, const std::vector<Contents>& contents, IngredientSO* ingredient) {
    const PlateDataSO* dish = zone.PlateData();
    int count = 0;
    // Each plate is tried on a copy of its contents.
    for (Contents plate : contents) count += dish && dish->AddIngredientToPlate(ingredient, plate) ? 1 : 0;
    return count;
}

std::vector<Cooker*> ShownCookers(const Zone& zone) {
    std::vector<Cooker*> cookers;
    for (const auto& cookerZone : zone.cookerZones) {
        if (!cookerZone || !cookerZone->GetNode()->ActiveInHierarchy()) continue;
        for (Cooker* cooker : cookerZone->ShownCookers()) cookers.push_back(cooker);
    }
    return cookers;
}

// A nachos batch landing as the zone rotates it: on the plate whose turn it is, passing over full plates; the turn
// moves on after every batch, landed or refused. `portions` holds -1 for a place with no nachos plate.
void LandBatch(std::vector<int>& portions, int& turn, int batch) {
    int count = static_cast<int>(portions.size());
    for (int n = 0; n < count; ++n) {
        if (turn < count && portions[turn] >= NachosPlate::kMaxPortions) turn = (turn + 1) % NachosZone::kPlates;
    }
    if (turn < count && portions[turn] >= 0 && portions[turn] < NachosPlate::kMaxPortions) {
        portions[turn] = std::min(portions[turn] + batch, NachosPlate::kMaxPortions);
    }
    turn = (turn + 1) % NachosZone::kPlates;
}

// Some shown station of the kitchen refuses presses.
bool AnyBlocked(const GameManager& manager) {
    for (const Zone* zone : manager.zones) {
        if (!zone || !zone->GetNode()->ActiveInHierarchy()) continue;
        for (const auto& button : zone->cookerButtons) {
            if (Shown(button.Get()) && button->BlockElement()) return true;
        }
        for (const auto& button : zone->ingredientButtons) {
            if (Shown(button.Get()) && button->BlockElement()) return true;
        }
        for (const Plate* plate : zone->ShownPlates()) {
            if (plate->BlockElement()) return true;
        }
        for (const Cooker* cooker : ShownCookers(*zone)) {
            if (cooker->BlockElement()) return true;
        }
    }
    return false;
}

}  // namespace

void KitchenBot::Update() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager || manager->LevelEnded()) return;
    if (playing.Get() != manager) {
        // A new level: nothing carries over from the last one.
        playing = manager;
        wait = 0;
        tapWait = 0;
        secondTap = nullptr;
        stuckFor.clear();
    }
    GameInterface* ui = GameInterface::Instance.Get();
    bool lesson = ui && ui->IsTutorialShown();
    bool offer = ui && ((ui->extraChancePanel && ui->extraChancePanel->GetNode()->ActiveInHierarchy()) ||
                        (ui->secondChancePanel && ui->secondChancePanel->GetNode()->ActiveInHierarchy()));
    // Windows are the player's own decision; a stopped clock without a lesson is a window too.
    if (offer || (!lesson && engine::Time::TimeScale() == 0)) return;
    if (tapWait > 0) --tapWait;
    if (wait > 0) {
        --wait;
        return;
    }
    if (engine::Node* second = secondTap.Get()) {
        secondTap = nullptr;
        Press(second);
        return;
    }

    // A lesson pointing at a station leaves only that one pressable; a bubble over a free kitchen is only read.
    bool pointing = lesson && AnyBlocked(*manager);
    std::vector<Line> lines = OpenLines(*manager);
    Choice best;
    for (Zone* zone : manager->zones) {
        if (lesson && !pointing) break;
        if (!zone || !zone->GetNode()->ActiveInHierarchy() || !zone->PlateData()) continue;
        if (dynamic_cast<DrinkZone*>(zone)) {
            ChooseInDrinkZone(*zone, lines, best);
        } else if (auto* nachos = dynamic_cast<NachosZone*>(zone)) {
            ChooseInNachosZone(*nachos, lines, lesson, best);
        } else {
            ChooseInZone(*zone, lines, lesson, best);
        }
    }
    if (best.node) {
        Press(best.node);
        if (best.twice) secondTap = best.node;
        wait = best.twice ? kDoubleTapFrames : framesBetweenPresses;
        return;
    }
    // A lesson's bubble that points at no station is read and tapped away.
    TutorialRestaurant* runner = ui ? ui->TutorialRestaurant() : nullptr;
    bool bubble = runner && runner->chefBubble && runner->chefBubble->ActiveInHierarchy();
    if (lesson && bubble && tapWait == 0) {
        TapEmptySpot();
        tapWait = framesBetweenTaps;
        wait = framesBetweenPresses;
        return;
    }
    wait = std::max(0, framesBetweenLooks - 1);
}

std::vector<KitchenBot::Line> KitchenBot::OpenLines(const GameManager& manager) const {
    std::vector<Line> lines;
    int order = 0;
    for (const Customer* customer : manager.CustomerQueue()) {
        if (!customer || !customer->CustomerReady()) continue;
        const auto& plates = customer->Menu().CustomerPlates();
        const auto& icons = customer->CustomerMenuPlates();
        for (size_t i = 0; i < plates.size() && i < icons.size(); ++i) {
            // A claimed icon has a plate flying to it already.
            if (!plates[i] || !icons[i] || icons[i]->Customer()) continue;
            lines.push_back({plates[i].get(), order++});
        }
    }
    return lines;
}

void KitchenBot::ChooseInDrinkZone(Zone& zone, const std::vector<Line>& lines, Choice& best) const {
    if (best.priority <= kSell) return;
    for (Plate* plate : zone.ShownPlates()) {
        auto* drink = dynamic_cast<Drink*>(plate);
        if (!drink || !drink->Enable() || !Pressable(drink)) continue;
        for (const Line& line : lines) {
            if (!line.plate->ComparePlate(*drink)) continue;
            best = {drink->GetNode(), kSell, false};
            return;
        }
    }
}

void KitchenBot::ChooseInZone(Zone& zone, const std::vector<Line>& allLines, bool lesson, Choice& best) {
    const PlateDataSO* dish = zone.PlateData();
    std::vector<Line> lines;
    for (const Line& line : allLines) {
        if (line.plate->PlateType() == dish->PlateType()) lines.push_back(line);
    }
    std::vector<Plate*> plates = zone.ShownPlates();
    std::vector<Contents> contents;
    for (Plate* plate : plates) contents.push_back(plate->PlateElements());

    // A finished plate goes to the customer who ordered it.
    for (Plate* plate : plates) {
        if (best.priority <= kSell) return;
        if (plate->IsPlateFree() || !Pressable(plate)) continue;
        for (const Line& line : lines) {
            if (line.plate->ComparePlate(*plate)) {
                best = {plate->GetNode(), kSell, false};
                break;
            }
        }
    }

    Plan plan = Assign(contents, lines);
    ChooseCookers(zone, contents, plan.lineOfPlate, lines, lesson, best);

    // The ingredient that brings the plates nearest to the orders.
    if (best.priority > kAddIngredient && !lines.empty()) {
        double bestScore = plan.score + 1e-6;
        for (const auto& button : zone.ingredientButtons) {
            if (!Pressable(button.Get())) continue;
            std::vector<Contents> after = contents;
            if (!Simulate(zone, after, button->Ingredient())) continue;
            double score = Assign(after, lines).score;
            if (score > bestScore) {
                bestScore = score;
                best = {button->GetNode(), kAddIngredient, false};
            }
        }
    }

    // A plate nobody wants, while more orders wait than there are empty plates to start them on, is thrown away.
    GameManager* manager = GameManager::Instance.Get();
    std::vector<bool> lineTaken(lines.size(), false);
    for (int l : plan.lineOfPlate) {
        if (l >= 0) lineTaken[static_cast<size_t>(l)] = true;
    }
    auto waiting = std::count(lineTaken.begin(), lineTaken.end(), false);
    auto empty = std::count_if(contents.begin(), contents.end(), [](const Contents& c) { return c.empty(); });
    for (size_t p = 0; p < plates.size(); ++p) {
        bool stuck = waiting > empty && !contents[p].empty() && plan.lineOfPlate[p] < 0;
        int& frames = stuckFor[plates[p]];
        frames = stuck ? frames + 1 : 0;
        if (stuck && frames >= kStuckFrames && best.priority > kThrowAway && !dish->CantGarbage() &&
            Pressable(plates[p]) && manager && MayThrowAway(*manager)) {
            best = {plates[p]->GetNode(), kThrowAway, true};
            frames = 0;
        }
    }
}

void KitchenBot::ChooseCookers(Zone& zone, const std::vector<Contents>& contents, const std::vector<int>& lineOfPlate,
                               const std::vector<Line>& lines, bool lesson, Choice& best) const {
    std::vector<Cooker*> cookers = ShownCookers(zone);

    ForProductsToTakeOff(cookers, lesson, best, [&](Cooker& cooker) {
        std::vector<Contents> after = contents;
        if (best.priority > kTakeOff && Simulate(zone, after, cooker.CurrentIngredient())) {
            best = {cooker.GetNode(), kTakeOff, false};
        }
    });
    if (best.priority <= kStartCooking) return;

    for (const auto& button : zone.cookerButtons) {
        if (!Pressable(button.Get()) || !button->GetCookerZone()) continue;
        if (!button->GetCookerZone()->GetFreeCooker()) continue;
        IngredientSO* ingredient = button->Ingredient();
        // Orders still needing this product on their plate, against what is already cooking for them.
        int needed = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (!Holds(lines[l].plate->PlateIngredients(), ingredient)) continue;
            auto it = std::find(lineOfPlate.begin(), lineOfPlate.end(), static_cast<int>(l));
            if (it == lineOfPlate.end() ||
                !Holds(contents[static_cast<size_t>(it - lineOfPlate.begin())], ingredient)) {
                ++needed;
            }
        }
        int cooking = 0;
        for (Cooker* cooker : cookers) {
            cooking += cooker->Enable() && !cooker->Overcooked() && cooker->CurrentIngredient() == ingredient ? 1 : 0;
        }
        // A product is only started when a plate will take it once cooked.
        int room = PlatesTaking(zone, contents, ingredient);
        bool start = cooking < std::min(needed, room);
        // Letting things burn: every free cooker is kept busy. A lesson's pointed button is pressed as shown.
        if (mode == Mode::LetBurn || lesson) start = true;
        if (start) {
            best = {button->GetNode(), kStartCooking, false};
            return;
        }
    }
}

// Each cooker whose finished product a press would take off, in order. A burnt product is thrown away instead when
// a lesson asks for it, or when the level does not forbid it; letting things burn leaves cooked ones where they are.
void KitchenBot::ForProductsToTakeOff(const std::vector<Cooker*>& cookers, bool lesson, Choice& best,
                                      const std::function<void(Cooker&)>& takeOff) const {
    GameManager* manager = GameManager::Instance.Get();
    for (Cooker* cooker : cookers) {
        if (!Pressable(cooker) || cooker->autoRealease || !cooker->Enable() || !cooker->Cooked()) continue;
        if (cooker->Overcooked()) {
            bool allowed = lesson || (mode == Mode::Serve && manager && MayThrowAway(*manager));
            int priority = lesson ? kTakeOff : kThrowAway;
            if (allowed && best.priority > priority) best = {cooker->GetNode(), priority, true};
            continue;
        }
        if (mode == Mode::LetBurn && !lesson) continue;
        takeOff(*cooker);
    }
}

// Nachos: each plate holds one variant for good and serves it a portion at a time; the bot only decides when to
// serve a portion and when to start a batch, since the zone chooses the plate a batch lands on.
void KitchenBot::ChooseInNachosZone(NachosZone& zone, const std::vector<Line>& lines, bool lesson, Choice& best) const {
    const PlateDataSO* dish = zone.PlateData();
    std::vector<NachosPlate*> plates;
    for (const auto& plate : zone.plates) {
        auto* nachos = dynamic_cast<NachosPlate*>(plate.Get());
        plates.push_back(nachos && nachos->IsShown() ? nachos : nullptr);
    }
    // Orders waiting for each plate's variant.
    std::vector<int> wanted(plates.size(), 0);
    for (const Line& line : lines) {
        if (line.plate->PlateType() != dish->PlateType()) continue;
        for (size_t i = 0; i < plates.size(); ++i) {
            if (plates[i] && line.plate->ComparePlate(static_cast<const Plate&>(*plates[i]))) {
                ++wanted[i];
                break;
            }
        }
    }
    for (size_t i = 0; i < plates.size(); ++i) {
        if (best.priority <= kSell) return;
        if (plates[i] && plates[i]->CurrentQuantity() > 0 && wanted[i] > 0 && Pressable(plates[i])) {
            best = {plates[i]->GetNode(), kSell, false};
        }
    }

    // The plates as they will be once the batches on the cookers have landed.
    std::vector<int> portions;
    for (const NachosPlate* plate : plates) portions.push_back(plate ? plate->CurrentQuantity() : -1);
    int turn = zone.MacaronType();
    int batch = dish->plateTool ? dish->plateTool->GetUpgradableQuantity() : 0;
    std::vector<Cooker*> cookers = ShownCookers(zone);
    for (const Cooker* cooker : cookers) {
        if (cooker->Enable() && !cooker->Cooked()) LandBatch(portions, turn, batch);
    }
    bool missing = false;  // a variant short of its orders, on a plate that still has room
    bool room = false;
    for (size_t i = 0; i < plates.size(); ++i) {
        if (portions[i] < 0 || portions[i] >= NachosPlate::kMaxPortions) continue;
        room = true;
        missing = missing || portions[i] < wanted[i];
    }

    // A cooker that keeps its product lands another batch on every press.
    ForProductsToTakeOff(cookers, lesson, best, [&](Cooker& cooker) {
        if ((missing || lesson) && best.priority > kTakeOff) best = {cooker.GetNode(), kTakeOff, false};
    });

    bool anyway = mode == Mode::LetBurn || lesson;  // every free cooker kept busy; a lesson's button as shown
    int priority = missing || anyway ? kStartCooking : kStock;
    if (best.priority <= priority || !(room || anyway)) return;
    for (const auto& button : zone.cookerButtons) {
        if (!Pressable(button.Get()) || !button->GetCookerZone() || !button->GetCookerZone()->GetFreeCooker()) continue;
        best = {button->GetNode(), priority, false};
        return;
    }
}

bool KitchenBot::MayThrowAway(const GameManager& manager) const {
    const LevelDifficultySO* level = manager.CurrentLevel();
    return !(level && level->noGarbage);
}

void KitchenBot::Press(engine::Node* node) {
    auto point = engine::NodePaths::ScreenPointOf(*node);
    if (!point) return;
    engine::PointerInput::Down(*point);
    engine::PointerInput::Up(*point);
    ++presses;
    OnPress.Raise(node->Path());
}

// A spot of the screen with nothing to press under it (a lesson only waits for a touch anywhere).
void KitchenBot::TapEmptySpot() {
    float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    auto find = [&]() -> engine::Vec2 {
        for (float fy : {0.62f, 0.5f, 0.75f, 0.9f, 0.35f}) {
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                engine::Vec2 candidate{width * fx, height * fy};
                if (!engine::InputDispatcher::HitTest(candidate)) return candidate;
            }
        }
        return {width * 0.5f, height * 0.5f};
    };
    engine::Vec2 spot = find();
    engine::PointerInput::Down(spot);
    engine::PointerInput::Up(spot);
    ++presses;
    OnPress.Raise("");
}
