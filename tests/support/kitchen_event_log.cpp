// The kitchen's event log and its golden records.
#include "support/kitchen_event_log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/content/powerups.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/plates/plate.h"
#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/leave_panel.h"
#include "ui/level/second_chance_panel.h"

namespace {
// Turns the class-level events of a kitchen level into a list of text entries and checks that list
// against a stored record. The constructor hooks one lambda to each event it follows, and every
// lambda ends in Add, which stamps the entry with frame and time and appends it. The queries walk
// the entries in order of arrival, so a first match or an index tells what came first. Text joins
// the formatted lines and CompareGolden compares exactly that text, so a changed word or number
// format here changes the golden records too.
std::string Who(const Customer* customer) {
    if (!customer) return "none";
    return customer->GetNode()->Name() + " seat " + std::to_string(customer->CustomerQueuePosition());
}

// Two fixed decimals hide tiny differences of position: 1.004 and 1.001 both print as 1.00.
// snprintf cuts an overlong text short rather than run past the buffer.
std::string Point(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", x, y);
    return text;
}

// An icon without a customer gives the dish name alone; with one, the text ends like " for
// Customer2 seat 0".
std::string Dish(const CustomerMenuPlate* icon) {
    if (!icon) return "none";
    std::string text = PlateTypeName(icon->PlateType());
    if (icon->Customer()) text += " for " + Who(icon->Customer());
    return text;
}
}  // namespace

KitchenEventLog::KitchenEventLog() {
    // Every lambda captures this, so the log must stay at one address while it listens. The set is
    // declared after entries and is therefore destroyed before them.
    auto& s = subscriptions;
    s += GameManager::OnGameStart.Add([this] { Add("GameManager.OnGameStart"); });
    s += GameManager::OnGameWin.Add([this] { Add("GameManager.OnGameWin"); });
    s += GameManager::OnGameLose.Add([this] { Add("GameManager.OnGameLose"); });
    s += GameManager::OnGameFinish.Add([this] { Add("GameManager.OnGameFinish"); });
    s += GameManager::OnProductBurn.Add([this] { Add("GameManager.OnProductBurn"); });
    s += GameManager::OnNoBurnActivated.Add([this] { Add("GameManager.OnNoBurnActivated"); });
    s += GameManager::OnPlateSell.Add([this](Plate* plate) {
        // A null plate, or one without data, leaves the detail empty, and the sale is still
        // logged.
        Add("GameManager.OnPlateSell", plate && plate->plateData ? PlateTypeName(plate->plateData->PlateType()) : "");
    });
    s += GameManager::OnPowerUpUsed.Add([this](POWERUPS kind, bool won) {
        // The enum value is the index into the names, so both must keep the same order.
        Add("GameManager.OnPowerUpUsed", PowerupNames()[static_cast<int>(kind)] + (won ? " won" : " not won"));
    });
    s += Customer::OnCustomerInit.Add([this](Customer* c) { Add("Customer.OnCustomerInit", Who(c)); });
    s += Customer::OnCustomerDish.Add([this](CustomerMenuPlate* icon) { Add("Customer.OnCustomerDish", Dish(icon)); });
    s += Customer::OnCustomerLike.Add([this] { Add("Customer.OnCustomerLike"); });
    s += Customer::OnCustomerServed.Add([this](int id, engine::Vec3 at) {
        Add("Customer.OnCustomerServed", "id " + std::to_string(id) + " at " + Point(at.x, at.y));
    });
    s += Customer::OnCustomerGo.Add([this](Customer* c) { Add("Customer.OnCustomerGo", Who(c)); });
    s += Customer::OnCustomerExit.Add([this](Customer* c) { Add("Customer.OnCustomerExit", Who(c)); });
    s += ComboPanel::OnCombo.Add([this](int combo, int coins) {
        Add("ComboPanel.OnCombo", "step " + std::to_string(combo) + " coins " + std::to_string(coins));
    });
    s += CustomerObjectiveElement::CustomerObjectiveElementFinish.Add(
        [this] { Add("CustomerObjectiveElement.CustomerObjectiveElementFinish"); });
    s += TutorialRestaurant::OnTutorialStart.Add([this] { Add("TutorialRestaurant.OnTutorialStart"); });
    s += TutorialRestaurant::OnTutorialFinish.Add([this] { Add("TutorialRestaurant.OnTutorialFinish"); });
    s += SecondChancePanel::OnUseSecondChance.Add([this] { Add("SecondChancePanel.OnUseSecondChance"); });
    s += SecondChancePanel::OnExtraChanceUse.Add([this] { Add("SecondChancePanel.OnExtraChanceUse"); });
    s += ExtraChancePanel::OnExtraChanceUse.Add([this] { Add("ExtraChancePanel.OnExtraChanceUse"); });
    s += LeavePanel::OnQuitGamePlay.Add([this] { Add("LeavePanel.OnQuitGamePlay"); });
    // The cooker is not read, so a raise with a null one, as LevelScript does for 'b', is logged
    // like any other.
    s += Cooker::OnBurnCooker.Add([this](Cooker*) { Add("Cooker.OnBurnCooker"); });
    s += Cooker::OnGarbageCooker.Add([this](engine::Vec2 at) { Add("Cooker.OnGarbageCooker", Point(at.x, at.y)); });
    s += Plate::OnPlateToGarbage.Add([this](engine::Vec2 at) { Add("Plate.OnPlateToGarbage", Point(at.x, at.y)); });
}

void KitchenEventLog::Add(std::string event, std::string detail) {
    entries.push_back({engine::Time::FrameCount(), engine::Time::NowDouble(), std::move(event), std::move(detail)});
}

// A mark is an ordinary entry named "test": it takes up a position for IndexOf and appears in the
// golden text, while Names("Customer.") leaves it out.
void KitchenEventLog::Mark(std::string_view text) {
    Add("test", std::string(text));
}

std::string KitchenEventLog::Entry::Line() const {
    char head[64];
    // The widths are minimums: frame 61 is padded to five characters and 1001.017 to nine, and
    // longer numbers push the rest of the line to the right.
    std::snprintf(head, sizeof head, "%5lld %9.3f ", frame, time);
    return head + event + (detail.empty() ? "" : " " + detail);
}

// Only the start of the name is compared, so "Customer" also brings in the
// CustomerObjectiveElement events; "Customer." with the dot keeps to the one class.
std::vector<std::string> KitchenEventLog::Names(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const Entry& e : entries) {
        if (e.event.starts_with(prefix)) names.push_back(e.event);
    }
    return names;
}

// Needs the full name, unlike the prefix of Names: "Customer" alone counts nothing.
int KitchenEventLog::Count(std::string_view event) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == event ? 1 : 0;
    return n;
}

// The event must match in full but the detail only in part, so "won" finds a power-up entry ending
// in "not won" as well. The pointer leads into the vector and is good only until the next entry is
// added or the log is cleared.
const KitchenEventLog::Entry* KitchenEventLog::Find(std::string_view event, std::string_view detail) const {
    for (const Entry& e : entries) {
        if (e.event == event && (detail.empty() || e.detail.find(detail) != std::string::npos)) return &e;
    }
    return nullptr;
}

// Check for -1 before comparing two positions: a missing event would otherwise seem to come before
// every other.
int KitchenEventLog::IndexOf(std::string_view event) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].event == event) return static_cast<int>(i);
    }
    return -1;
}

std::string KitchenEventLog::Text() const {
    std::string text;
    for (const Entry& e : entries) text += e.Line() + "\n";
    return text;
}

std::string KitchenEventLog::CompareGolden(const std::string& name) const {
    std::filesystem::path path = std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR) / "kitchen" / (name + ".txt");
    std::string actual = Text();
    const char* update = std::getenv("COOKGAME_UPDATE_GOLDEN");
    // Only the value "1" rewrites the record; the empty result then counts as agreement, so such a
    // run compares nothing.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode, here and when reading, keeps line ends as "\n" on every platform; otherwise
        // the exact comparison could depend on where the record was written.
        std::ofstream(path, std::ios::binary) << actual;
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    // A missing record is reported as a difference, so a new test cannot pass before its record is
    // written.
    if (!in) return "no golden record " + path.string() + " (COOKGAME_UPDATE_GOLDEN=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == actual) return {};
    std::istringstream want(expected.str());
    std::istringstream got(actual);
    std::string a;
    std::string b;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(want, a));
        bool moreB = static_cast<bool>(std::getline(got, b));
        if (!moreA && !moreB) break;
        if (!moreA || !moreB || a != b) {
            return path.string() + " differs at line " + std::to_string(line) +
                   ":\n  expected: " + (moreA ? a : "(end)") + "\n  actual:   " + (moreB ? b : "(end)");
        }
    }
    return {};
}
