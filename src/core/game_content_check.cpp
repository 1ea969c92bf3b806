// The start-up's check of the content.
#include "core/game_content_check.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/csv_sheet.h"
#include "data/content/content_database.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "platform/device/atomic_file.h"
#include "platform/device/json_io.h"
#include "platform/device/system_language.h"
#include "platform/engine/parallel_for.h"

namespace {

// Collects what would keep the game from starting, as one sentence per problem; an empty list
// means nothing was found. Problems looks up the required assets, then checks the restaurants
// against the kitchen scene files, then the localization table, and all of them append to one
// vector. A failed check does not stop the next, and a check returns early only where its
// remaining steps would have nothing to work on. Scene files and the table are read with the same
// limit, 16 << 20 = 16777216 bytes.
constexpr std::size_t kMaxTableBytes = 16 << 20;

// The assets the persistent root takes by name.
constexpr const char* kRequired[] = {"GameSettings",    "GameIDs",       "Customers",   "World0Art",
                                     "FoodTruckLevels", "SeasonalEvent", "FoodFestival"};

// The names of the kitchen scenes described in the content's scenes/ folder.
std::vector<std::string> KitchenSceneNames(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code a missing folder does not throw: the loop is skipped, the list stays
    // empty, and the kitchens are then reported as not in scenes/.
    std::filesystem::directory_iterator it(folder / "scenes", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Every kitchen's whole scene is read for its name, on the launch path: side by side.
    std::vector<std::string> found(files.size());
    // Each index writes only its own element of found, which has its full size beforehand, so the
    // parallel calls need no lock. A file that is unreadable, not a JSON object or without a text
    // name leaves its element empty.
    engine::ParallelFor(files.size(), [&](size_t i) {
        auto read = AtomicFile::Read(files[i], kMaxTableBytes);
        if (read.status != AtomicFile::ReadStatus::Ok) return;
        JsonParseResult parsed = ParseJson(read.content);
        if (!parsed || !parsed.Value().is_object()) return;
        auto name = parsed.Value().find("name");
        if (name != parsed.Value().end() && name->is_string()) found[i] = name->get<std::string>();
    });
    std::vector<std::string> names;
    for (std::string& name : found) {
        // A broken scene file gets no message of its own; its name is left out here, and a
        // restaurant that needs it is reported instead.
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

void CheckFirstRestaurant(const ContentDatabase& content, const std::filesystem::path& folder,
                          std::vector<std::string>& problems) {
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(content);
    if (worlds.empty()) {
        problems.push_back("there are no worlds (\"World0\", ...)");
        return;
    }
    // Null covers both an empty restaurant list and an empty first entry.
    const RestaurantSO* first = worlds[0]->Restaurants().empty() ? nullptr : worlds[0]->Restaurants()[0];
    if (!first) {
        problems.push_back("the first world has no first restaurant");
        return;
    }
    const std::vector<std::string> scenes = KitchenSceneNames(folder);
    // An empty name is caught first, because the search below would report it as a missing scene
    // with nothing between the quotes.
    if (first->sceneName.empty()) {
        problems.push_back("the first restaurant names no kitchen scene");
    } else if (std::find(scenes.begin(), scenes.end(), first->sceneName) == scenes.end()) {
        problems.push_back("the first restaurant's kitchen scene \"" + first->sceneName + "\" is not in scenes/");
    }
    // One level is enough, provided its first difficulty is set; null levels and levels without
    // difficulties do not count.
    const bool playable = std::any_of(first->Levels().begin(), first->Levels().end(), [](const LevelSO* level) {
        return level && !level->levelDifficulty.empty() && level->levelDifficulty[0];
    });
    if (!playable) problems.push_back("the first restaurant has no level to play");
    // Every other open restaurant is entered from the map by its scene name.
    for (const WorldSettingsSO* world : worlds) {
        for (const RestaurantSO* restaurant : world->Restaurants()) {
            // The first restaurant was reported above and would otherwise appear twice; one under
            // construction may lack its scene.
            if (!restaurant || restaurant == first || restaurant->restaurantUnderConstruction) continue;
            if (std::find(scenes.begin(), scenes.end(), restaurant->sceneName) != scenes.end()) continue;
            problems.push_back(restaurant->AssetName() + "'s kitchen scene \"" + restaurant->sceneName +
                               "\" is not in scenes/");
        }
    }
}

void CheckLocalization(const ContentDatabase& content, const std::filesystem::path& folder,
                       std::vector<std::string>& problems) {
    const std::filesystem::path file = folder / "Localization.csv";
    auto read = AtomicFile::Read(file, kMaxTableBytes);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        problems.push_back("the localization table Localization.csv " + (read.status == AtomicFile::ReadStatus::Missing
                                                                             ? std::string("is missing")
                                                                             : "cannot be read: " + read.error));
        return;
    }
    CsvSheet sheet(read.content);
    // A single row is just the header, so the smallest usable table has two.
    if (sheet.Count() < 2) {
        problems.push_back("the localization table has no texts");
        return;
    }
    const GameSettingsSO* settings = content.Get<GameSettingsSO>("GameSettings");
    // Missing settings are treated as an empty language list, which is reported, and the loop
    // below then has no column to check.
    std::vector<SystemLanguage> languages = settings ? settings->SupportedLanguanges() : std::vector<SystemLanguage>{};
    if (languages.empty()) problems.push_back("the game settings support no language");
    const CsvRow& header = sheet[0];
    for (SystemLanguage language : languages) {
        const std::string name(SystemLanguageName(language));
        auto column = std::find(header.begin(), header.end(), name);
        // A match in the very first cell is refused too, so a language column has an index of at
        // least 1.
        if (column == header.end() || column == header.begin()) {
            problems.push_back("the localization table has no " + name + " column");
            continue;
        }
        const size_t c = static_cast<size_t>(column - header.begin());
        bool texts = false;
        // Starts below the header and stops at the first filled cell. For a header of key,
        // English, German the German index is 2, so a row of two cells is too short to count and
        // is passed over without reading beyond its end.
        for (size_t r = 1; r < sheet.Count() && !texts; ++r) texts = sheet[r].Count() > c && !sheet[r][c].empty();
        if (!texts) problems.push_back("the localization table's " + name + " column has no texts");
    }
}

}  // namespace

std::vector<std::string> GameContentCheck::Problems(const ContentDatabase& content,
                                                    const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    for (const char* name : kRequired) {
        // The search goes on after a missing asset, so one start names them all.
        if (!content.Find(name)) problems.push_back("the content has no \"" + std::string(name) + "\"");
    }
    CheckFirstRestaurant(content, folder, problems);
    CheckLocalization(content, folder, problems);
    return problems;
}
