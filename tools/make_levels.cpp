// Build step and designer's tool: turns a restaurant's level table (content/design/<Restaurant>.csv, one row per
// difficulty) into its level file and the level list of its restaurant definition. The table is what a designer
// edits; the generated files are checked in, and "--check" fails when they no longer match the table.
//
//   make_levels [--check] [--seeds N] <table.csv> <levels.json> <restaurant.json>
//
// The table's first comment lines name the restaurant and its level kind ("# restaurant=DonutCafe
// kind=DonutsLevelSO", with "keysBefore=N" for a restaurant after the first: the keys the world's restaurants before
// it give); its header row names the columns. The columns up to "maxPlates" are every level's; the
// ones after it up to "tutorial" are the level kind's own fields: a whole number, written as it is, or a list of
// member names separated by blanks ("Cheese Salad"), with "-" for an empty list.
//
// Last, the tool loads the content folder the level file lies in (with the new files) and runs the game's order
// generator over many seeds for every difficulty: a table whose orders fall short of a goal on any seed is refused,
// and a file it had written is put back as it was.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "level_orders.h"

namespace {

constexpr int kMinLevels = 24;  // the first restaurant's lessons run after its 23rd level
constexpr int kMaxLevels = 40;  // the level grid's places
constexpr int kDifficulties = 3;
constexpr int kSeats = 4;
constexpr int kMaxDishesPerOrder = 3;
constexpr int kOrderSeeds = 500;  // many more than a designer tries by hand; --seeds tries more

// The columns every table has, in this order, and how each is written.
enum class Cell { Int, Number, Bool, IntList, Text, KindValue };
struct Column {
    const char* name;
    Cell cell;
};
const std::vector<Column> kLevelColumns = {
    {"level", Cell::Int},
    {"plateLevel", Cell::Bool},
    {"unlockKeys", Cell::Int},
    {"difficulty", Cell::Int},
    {"ticketLevel", Cell::Bool},
    {"numberCustomers", Cell::Int},
    {"time", Cell::Number},
    {"levelStartTime", Cell::Number},
    {"queueTime", Cell::Number},
    {"maxConcurrentCustomers", Cell::Int},
    {"customerMovementSpeed", Cell::Number},
    {"customersWaitTime", Cell::Number},
    {"increaseTimePercent", Cell::Number},
    {"coins", Cell::Int},
    {"dishes", Cell::Int},
    {"likes", Cell::Int},
    {"combos", Cell::Int},
    {"customersCantGo", Cell::Bool},
    {"noBurn", Cell::Bool},
    {"noGarbage", Cell::Bool},
    {"levelCoins", Cell::Int},
    {"levelDish", Cell::Int},
    {"onePlate", Cell::Number},
    {"twoPlate", Cell::Number},
    {"threePlate", Cell::Number},
    {"maxPlates", Cell::IntList},
};

struct Row {
    int line = 0;
    std::map<std::string, std::string> cells;
    std::vector<std::string> kindFields;  // in the table's order

    const std::string& Text(const std::string& column) const { return cells.at(column); }
    int Int(const std::string& column) const { return std::stoi(cells.at(column)); }
    double Number(const std::string& column) const { return std::stod(cells.at(column)); }
    bool Bool(const std::string& column) const { return cells.at(column) == "yes"; }
    std::vector<int> IntList(const std::string& column) const {
        std::vector<int> values;
        std::istringstream in(cells.at(column));
        for (int v; in >> v;) values.push_back(v);
        return values;
    }
};

struct Table {
    std::string restaurant;
    std::string kind;
    int keysBefore = 0;  // keys of the world's restaurants before this one
    std::vector<std::string> kindColumns;
    std::vector<Row> rows;
};

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

bool ValidCell(Cell kind, const std::string& text) {
    static const std::regex integer("-?[0-9]+");
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    static const std::regex intList("[0-9]+( [0-9]+)*");
    static const std::regex name("[A-Za-z0-9]*");
    static const std::regex kindValue("-?[0-9]+|-|[A-Za-z][A-Za-z0-9]*( [A-Za-z][A-Za-z0-9]*)*");
    switch (kind) {
        case Cell::Int:
            return std::regex_match(text, integer);
        case Cell::Number:
            return std::regex_match(text, number);
        case Cell::Bool:
            return text == "yes" || text == "no";
        case Cell::IntList:
            return std::regex_match(text, intList);
        case Cell::Text:
            return std::regex_match(text, name);
        case Cell::KindValue:
            return std::regex_match(text, kindValue);
    }
    return false;
}

// Reads the table; false with a message per fault.
bool ReadTable(const std::string& path, Table& table, std::vector<std::string>& faults) {
    std::ifstream in(path);
    if (!in) {
        faults.push_back(path + ": cannot be read");
        return false;
    }
    std::vector<std::string> header;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string at = path + ":" + std::to_string(number) + ": ";
        if (line[0] == '#') {
            std::smatch m;
            static const std::regex names("restaurant=([A-Za-z0-9]+) kind=([A-Za-z]+)");
            if (std::regex_search(line, m, names)) {
                table.restaurant = m[1];
                table.kind = m[2];
            }
            static const std::regex before("keysBefore=([0-9]{1,4})\\b");
            if (std::regex_search(line, m, before)) table.keysBefore = std::stoi(m[1]);
            continue;
        }
        std::vector<std::string> cells = SplitCells(line);
        if (header.empty()) {
            header = cells;
            bool fits = header.size() >= kLevelColumns.size() + 1 && header.back() == "tutorial";
            for (size_t i = 0; fits && i < kLevelColumns.size(); ++i) fits = header[i] == kLevelColumns[i].name;
            if (!fits) {
                faults.push_back(at +
                                 "the header must start with the level columns (level .. maxPlates) and end "
                                 "with tutorial");
                return false;
            }
            table.kindColumns.assign(header.begin() + static_cast<long>(kLevelColumns.size()), header.end() - 1);
            continue;
        }
        if (cells.size() != header.size()) {
            faults.push_back(at + std::to_string(cells.size()) + " cells for " + std::to_string(header.size()) +
                             " columns");
            continue;
        }
        Row row;
        row.line = number;
        for (size_t i = 0; i < header.size(); ++i) {
            Cell kind = i < kLevelColumns.size() ? kLevelColumns[i].cell
                                                 : (i + 1 == header.size() ? Cell::Text : Cell::KindValue);
            if (!ValidCell(kind, cells[i])) faults.push_back(at + header[i] + " \"" + cells[i] + "\" is not valid");
            row.cells[header[i]] = cells[i];
        }
        row.kindFields = table.kindColumns;
        table.rows.push_back(row);
    }
    if (table.restaurant.empty()) faults.push_back(path + ": no \"# restaurant=<name> kind=<level kind>\" line");
    return faults.empty();
}

// The rules a level table keeps so that every level can be played and won by its orders.
void CheckTable(const std::string& path, const Table& table, std::vector<std::string>& faults) {
    size_t levels = table.rows.size() / kDifficulties;
    if (table.rows.size() % kDifficulties != 0 || levels < kMinLevels || levels > kMaxLevels) {
        faults.push_back(path + ": " + std::to_string(table.rows.size()) + " rows; a restaurant has " +
                         std::to_string(kMinLevels) + " to " + std::to_string(kMaxLevels) + " levels of " +
                         std::to_string(kDifficulties) + " difficulties");
    }
    int keys = 0;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        std::string at = path + ":" + std::to_string(row.line) + ": ";
        const Row& first = table.rows[i - i % kDifficulties];
        if (row.Int("level") != static_cast<int>(i / kDifficulties) + 1 ||
            row.Int("difficulty") != static_cast<int>(i % kDifficulties) + 1) {
            faults.push_back(at + "expected level " + std::to_string(i / kDifficulties + 1) + " difficulty " +
                             std::to_string(i % kDifficulties + 1));
            continue;
        }
        if (row.Text("plateLevel") != first.Text("plateLevel") || row.Text("unlockKeys") != first.Text("unlockKeys"))
            faults.push_back(at + "plateLevel and unlockKeys belong to the level: the same on its three rows");
        if (row.Int("difficulty") == 1) {
            // A gate (keys > 0) asks at least as many keys as the gates before it.
            int gate = row.Int("unlockKeys");
            if (gate < 0 || (gate > 0 && gate < keys))
                faults.push_back(at + "unlockKeys falls below an earlier gate's");
            keys = std::max(keys, gate);
            // Keys are counted, not spent: the key difficulties of the levels before must hold the gate.
            int earned = table.keysBefore;
            for (size_t before = 0; before < i; ++before) earned += table.rows[before].Bool("ticketLevel") ? 1 : 0;
            if (gate > earned)
                faults.push_back(at + "unlockKeys " + std::to_string(gate) + " is more than the " +
                                 std::to_string(earned) + " keys of the levels before" +
                                 (table.keysBefore > 0 ? " and of the restaurants before" : ""));
        }
        bool timed = row.Number("time") > 0;
        int customers = row.Int("numberCustomers");
        if (timed ? customers != 99 : (customers < 1 || customers > 60))
            faults.push_back(at + "numberCustomers is 99 on a timed level, else 1 to 60");
        int seats = row.Int("maxConcurrentCustomers");
        if (seats < 1 || seats > kSeats) faults.push_back(at + "maxConcurrentCustomers is 1 to 4");
        if (row.Number("customersWaitTime") <= 0 || row.Number("customerMovementSpeed") <= 0)
            faults.push_back(at + "customersWaitTime and customerMovementSpeed must be above 0");
        int coins = row.Int("coins");
        int dishes = row.Int("dishes");
        int likes = row.Int("likes");
        if (coins <= 0 && dishes <= 0 && likes <= 0) faults.push_back(at + "no coins, dishes or likes goal");
        if (row.Int("levelCoins") < coins || row.Int("levelDish") < dishes)
            faults.push_back(at + "the orders' levelCoins and levelDish must hold the coins and dishes goals");
        if (row.Number("onePlate") + row.Number("twoPlate") + row.Number("threePlate") <= 0)
            faults.push_back(at + "no order size has a weight");
        std::vector<int> caps = row.IntList("maxPlates");
        int perOrder = 0;
        for (int cap : caps) perOrder += cap;
        perOrder = std::min(perOrder, kMaxDishesPerOrder);
        int largest = row.Number("threePlate") > 0 ? 3 : row.Number("twoPlate") > 0 ? 2 : 1;
        if (perOrder < largest) faults.push_back(at + "maxPlates hold fewer dishes than the largest order size");
        // Every order holds at least one dish, so a customer level's customers bring at least that many.
        if (!timed && customers * perOrder < dishes)
            faults.push_back(at + "numberCustomers cannot order the dishes goal");
        if (!timed && likes > customers) faults.push_back(at + "more likes than customers");
    }
    for (size_t level = 0; level * kDifficulties < table.rows.size(); ++level) {
        bool ticket = false;
        for (int d = 0; d < kDifficulties && level * kDifficulties + d < table.rows.size(); ++d)
            ticket = ticket || table.rows[level * kDifficulties + d].Bool("ticketLevel");
        if (!ticket) faults.push_back(path + ": level " + std::to_string(level + 1) + " has no key difficulty");
    }
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// A level kind's cell as JSON: a number as it is, "-" an empty list, names a list of them.
std::string KindValue(const std::string& cell) {
    if (cell.empty() || cell[0] == '-' || std::isdigit(static_cast<unsigned char>(cell[0]))) {
        if (cell == "-") return "[]";
        return cell;
    }
    std::istringstream in(cell);
    std::string name;
    std::string list;
    while (in >> name) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return "[" + list + "]";
}

std::string LevelName(const Table& table, int level) {
    return table.restaurant + ".Level" + std::to_string(level);
}

std::string LevelsDocument(const Table& table) {
    std::ostringstream out;
    out << "{\"assets\": [\n";
    std::vector<std::string> entries;
    for (size_t i = 0; i < table.rows.size(); i += kDifficulties) {
        const Row& row = table.rows[i];
        std::string name = LevelName(table, row.Int("level"));
        std::ostringstream e;
        e << "  {\"name\": \"" << name << "\", \"kind\": \"LevelSO\", \"plateLevel\": " << Bool(row.Bool("plateLevel"))
          << ", \"unlockKeys\": " << row.Text("unlockKeys") << ", \"levelDifficulty\": [";
        for (int d = 1; d <= kDifficulties; ++d) e << (d > 1 ? ", " : "") << "\"" << name << ".D" << d << "\"";
        e << "]}";
        entries.push_back(e.str());
    }
    for (const Row& row : table.rows) {
        std::string name = LevelName(table, row.Int("level")) + ".D" + row.Text("difficulty");
        std::ostringstream e;
        e << "  {\"name\": \"" << name << "\", \"kind\": \"" << table.kind
          << "\", \"ticketLevel\": " << Bool(row.Bool("ticketLevel")) << ",\n";
        e << "   \"numberCustomers\": " << row.Text("numberCustomers") << ", \"time\": " << row.Text("time")
          << ", \"levelStartTime\": " << row.Text("levelStartTime") << ", \"queueTime\": " << row.Text("queueTime")
          << ", \"maxConcurrentCustomers\": " << row.Text("maxConcurrentCustomers")
          << ", \"customerMovementSpeed\": " << row.Text("customerMovementSpeed")
          << ", \"customersWaitTime\": " << row.Text("customersWaitTime")
          << ", \"increaseTimePercent\": " << row.Text("increaseTimePercent") << ",\n";
        e << "   \"coins\": " << row.Text("coins") << ", \"dishes\": " << row.Text("dishes")
          << ", \"likes\": " << row.Text("likes") << ", \"combos\": " << row.Text("combos")
          << ", \"customersCantGo\": " << Bool(row.Bool("customersCantGo"))
          << ", \"noBurn\": " << Bool(row.Bool("noBurn")) << ", \"noGarbage\": " << Bool(row.Bool("noGarbage"))
          << ",\n";
        e << "   \"levelCoins\": " << row.Text("levelCoins") << ", \"levelDish\": " << row.Text("levelDish")
          << ", \"onePlate\": " << row.Text("onePlate") << ", \"twoPlate\": " << row.Text("twoPlate")
          << ", \"threePlate\": " << row.Text("threePlate") << ", \"maxPlates\": [";
        std::vector<int> caps = row.IntList("maxPlates");
        for (size_t i = 0; i < caps.size(); ++i) e << (i ? ", " : "") << caps[i];
        e << "]";
        for (const std::string& field : row.kindFields) e << ", \"" << field << "\": " << KindValue(row.Text(field));
        if (!row.Text("tutorial").empty())
            e << ", \"tutorial\": \"" << LevelName(table, row.Int("level")) << "." << row.Text("tutorial") << "\"";
        e << "}";
        entries.push_back(e.str());
    }
    for (size_t i = 0; i < entries.size(); ++i) out << entries[i] << (i + 1 < entries.size() ? ",\n" : "\n");
    out << "]}\n";
    return out.str();
}

// The restaurant definition with its level list made from the table; empty when the list is not found.
std::string RestaurantDocument(const Table& table, const std::string& text) {
    std::string list = "\"restaurantLevels\": [";
    for (size_t i = 0; i < table.rows.size(); i += kDifficulties)
        list += std::string(i ? ", " : "") + "\"" + LevelName(table, table.rows[i].Int("level")) + "\"";
    list += "]";
    static const std::regex levels("\"restaurantLevels\": \\[[^\\]]*\\]");
    if (!std::regex_search(text, levels)) return {};
    return std::regex_replace(text, levels, list, std::regex_constants::format_first_only);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The content folder the level file belongs to: the nearest folder above it with the game's manifest.
std::filesystem::path ContentFolderOf(const std::string& levelsPath) {
    std::filesystem::path at = std::filesystem::absolute(levelsPath).parent_path();
    for (; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        if (std::filesystem::exists(at / "content.manifest")) return at;
    }
    return {};
}

// The orders of every difficulty hold its goals on every seed; false with a line per fault.
bool OrdersHoldGoals(const std::string& levelsPath, const Table& table, int seeds) {
    std::filesystem::path content = ContentFolderOf(levelsPath);
    std::vector<std::string> faults =
        content.empty() ? std::vector<std::string>{levelsPath + ": lies in no content folder (content.manifest)"}
                        : CheckRestaurantOrders(content, table.restaurant, seeds);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    return faults.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    int seeds = kOrderSeeds;
    if (args.size() > 1 && args[0] == "--seeds") {
        seeds = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3 || seeds < 1) {
        std::cerr << "usage: make_levels [--check] [--seeds N] <table.csv> <levels.json> <restaurant.json>\n";
        return 2;
    }
    Table table;
    std::vector<std::string> faults;
    if (ReadTable(args[0], table, faults)) CheckTable(args[0], table, faults);
    std::string restaurantText = ReadText(args[2]);
    std::string restaurant = faults.empty() ? RestaurantDocument(table, restaurantText) : std::string();
    if (faults.empty() && restaurant.empty()) faults.push_back(args[2] + ": no \"restaurantLevels\" list");
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    if (!faults.empty()) return 1;

    std::string levels = LevelsDocument(table);
    if (check) {
        bool same = true;
        if (ReadText(args[1]) != levels) {
            std::cerr << args[1] << " does not match " << args[0] << "; run make_levels without --check\n";
            same = false;
        }
        if (restaurantText != restaurant) {
            std::cerr << args[2] << "'s restaurantLevels do not match " << args[0] << "\n";
            same = false;
        }
        if (!same) return 1;
        return OrdersHoldGoals(args[1], table, seeds) ? 0 : 1;
    }
    bool hadLevels = std::filesystem::exists(args[1]);
    std::string previousLevels = ReadText(args[1]);
    std::ofstream(args[1], std::ios::binary) << levels;
    std::ofstream(args[2], std::ios::binary) << restaurant;
    if (!OrdersHoldGoals(args[1], table, seeds)) {
        if (hadLevels) {
            std::ofstream(args[1], std::ios::binary) << previousLevels;
        } else {
            std::filesystem::remove(args[1]);
        }
        std::ofstream(args[2], std::ios::binary) << restaurantText;
        std::cerr << args[0] << " refused: its files are left as they were\n";
        return 1;
    }
    std::cout << "make_levels: " << table.rows.size() / kDifficulties << " levels of " << table.restaurant << "\n";
    return 0;
}
