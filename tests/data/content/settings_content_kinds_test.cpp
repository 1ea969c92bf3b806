// The game's settings, shop and achievement files load with their kinds alone, and each rule of those kinds
// refuses a broken file with its file, field and rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "data/content/achievement_so.h"
#include "data/content/ads_placement_so.h"
#include "data/content/game_economy_so.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/piece_of_cake_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/seasonal_bundle_so.h"
#include "data/content/settings_content_kinds.h"
#include "settings_content_files.h"

namespace settings_content {

// Reads the game's content files from disk, loads them with only the settings kinds registered,
// and checks both the real files and deliberately broken copies. RealFiles caches the texts,
// Edited copies them and changes one asset, and Load registers the kinds before handing the texts
// to the database. The RealContent tests look at links and counts in a good load. Each refusal
// case sends its edit through Edited and Load and then searches the error report for the expected
// fragment.
std::filesystem::path ContentFolder() {
    return std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content";
}

const Files& RealFiles() {
    // The lambda runs on the first call only, and every later call returns the same list. The disk
    // is read once per test process, and callers that want to change a text must work on a copy.
    static const Files files = [] {
        Files out;
        for (const char* folder : {"settings", "shop", "achievements"}) {
            std::filesystem::path dir = ContentFolder() / folder;
            // Iterating a folder that does not exist would throw, so it is skipped here. The gap
            // then shows up later, when an asset from that folder is missing.
            if (!std::filesystem::exists(dir)) continue;
            for (auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
                if (entry.path().extension() != ".json") continue;
                // Binary mode keeps the bytes as they are on disk, without newline translation on
                // Windows.
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                // The path is made relative to content/ with forward slashes on every platform.
                // Edited compares file names with it, and the expected error texts begin with it,
                // for example "shop/in_app.json".
                out.emplace_back(std::filesystem::relative(entry.path(), ContentFolder()).generic_string(), text.str());
            }
        }
        // Directory iteration has no specified order. Sorting by path gives the same load order,
        // and so the same order of errors, on every machine.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

Files Edited(const std::string& file, const std::string& asset, const std::function<void(nlohmann::json&)>& edit) {
    // A copy, so the edit of one test never reaches the cached list that the other tests load.
    Files files = RealFiles();
    for (auto& [name, text] : files) {
        if (name != file) continue;
        nlohmann::json doc = nlohmann::json::parse(text);
        for (auto& a : doc["assets"]) {
            // The edit gets the asset object by reference and changes the parsed document in
            // place. If no file or asset has the given name, the texts keep their content and no
            // error is raised; a refusal test then fails because the unbroken files load.
            if (a["name"] == asset) edit(a);
        }
        // Writing the document back drops the original formatting and sorts the object keys, so
        // only the content of an edited file is comparable with the file on disk.
        text = doc.dump();
    }
    return files;
}

bool Load(ContentDatabase& db, const Files& files) {
    // Registration comes first so that the kinds are known when the texts are read. Each call
    // registers them again, which is why the tests pass in a database that has not been loaded
    // before.
    RegisterSettingsContentKinds(db);
    return db.LoadTexts(files);
}

}  // namespace settings_content

namespace {

using nlohmann::json;
using settings_content::RealContent;

TEST_F(RealContent, LinksTheSettingsAssetsOtherContentNames) {
    auto* settings = db.Get<GameSettingsSO>("GameSettings");
    // Stops the test here if the asset is missing, since the next lines dereference the pointer.
    ASSERT_NE(settings, nullptr);
    // Compares pointers, not contents: the link must lead to the very object the database holds
    // under that name.
    EXPECT_EQ(settings->InAppSO(), db.Get<InAppSO>("InApp"));
    EXPECT_EQ(settings->PieceOfCakeSO(), db.Get<PieceOfCakeSO>("PieceOfCake"));
    EXPECT_EQ(settings->AdsPlacement(), db.Get<AdsPlacementSO>("AdsPlacement"));
    EXPECT_NE(db.Get<GameIDsSO>("GameIDs"), nullptr);
    EXPECT_NE(db.Get<PowerUpPricesSO>("PowerUpPrices"), nullptr);
    EXPECT_NE(db.Get<GameEconomySO>("GameEconomy"), nullptr);
    // Ties the number of bundle assets to the constant in the code, so adding a bundle to the
    // content without raising the constant, or the reverse, fails here.
    EXPECT_EQ(db.All<SeasonalBundleSO>().size(), static_cast<size_t>(kSeasonalBundleCount));
}

// The loader sees one definition at a time; the achievement manager binds them by identity, so two
// definitions of one record would share its progress.
TEST_F(RealContent, DefinesEveryAchievementKindOnceForEachRecord) {
    std::set<AchievementType> kinds;
    // A record is identified by type, plate type and world together. Two definitions may share a
    // type as long as one of the other two parts differs.
    std::set<std::tuple<AchievementType, int, int>> records;
    for (auto* a : db.All<AchievementSO>()) {
        kinds.insert(a->AchievementType());
        // The second member of the insert result is false when the triple was already in the set,
        // which marks this definition as the duplicate.
        EXPECT_TRUE(records.insert({a->AchievementType(), a->PlateType(), a->WinStarsWorld()}).second)
            << a->AssetName() << " counts the same record as another definition";
    }
    // The set holds each type once however many definitions use it, so its size is the number of
    // types covered. One is taken off the name list because None needs no definition.
    EXPECT_EQ(kinds.size(), AchievementTypeNames().size() - 1) << "every kind but None has a definition";
}

struct RefusalCase {
    const char* name;
    const char* file;
    const char* asset;
    // Receives only the named asset, not the whole document, so paths inside the edit start at the
    // asset's own fields.
    std::function<void(json&)> edit;
    const char* expected;  // fragment of "file: asset.field: rule"
};

class SettingsRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SettingsRefusalTest, NamesFileFieldAndRule) {
    const RefusalCase& c = GetParam();
    // A new database for each case, so the report holds nothing from an earlier load.
    ContentDatabase db;
    EXPECT_FALSE(settings_content::Load(db, settings_content::Edited(c.file, c.asset, c.edit)));
    // Looks for a fragment instead of comparing the whole report, so further errors caused by the
    // same edit do not disturb the case. The full report is printed when the fragment is absent.
    EXPECT_NE(db.ErrorReport().find(c.expected), std::string::npos) << db.ErrorReport();
}

const char* kSettings = "settings/game_settings.json";
const char* kShop = "shop/in_app.json";

// Each case starts from files that load and breaks one rule, so the refusal can be put down to
// that edit. Positions in the edits refer to the real content: swapping seasonal bundles 0 and 3,
// for instance, expects Christmas to be reported at entry 0, and reordering the content means
// updating such cases. The last lambda turns the case name into the test name, so names must be
// unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Content, SettingsRefusalTest,
    ::
        testing::
            Values(RefusalCase{"DuplicateSaveSlot", kSettings, "GameSettings",
                               [](json& a) { a["worldID"] = a["playerID"]; },
                               "settings/game_settings.json: GameSettings.worldID: \"player\" is already the save slot "
                               "of "
                               "playerID"},
                   RefusalCase{"SaveSlotOutsideTheFolder", kSettings, "GameSettings",
                               [](json& a) { a["achievementID"] = "../achievements"; },
                               "GameSettings.achievementID: must be a save slot name"},
                   RefusalCase{
                       "DuplicateNotificationId", kSettings, "GameSettings",
                       [](json& a) { a["welcomeBack30NotificationID"] = a["cakesNotificationID"]; },
                       "settings/game_settings.json: GameSettings.welcomeBack30NotificationID: \"notification_cakes\" "
                       "is already the notification identifier of cakesNotificationID"},
                   RefusalCase{"NoGemRate", kSettings, "GameSettings", [](json& a) { a["gemToCoin"] = 0; },
                               "settings/game_settings.json: GameSettings.gemToCoin: must be above 0"},
                   RefusalCase{"OneLoadingTip", kSettings, "GameSettings", [](json& a) { a["loadingTips"] = 1; },
                               "settings/game_settings.json: GameSettings.loadingTips: needs at least 2 tips"},
                   RefusalCase{"UnknownLanguage", kSettings, "GameSettings",
                               [](json& a) { a["supportedLanguanges"].push_back("Klingon"); },
                               "GameSettings.supportedLanguanges: must be an array of: Afrikaans"},
                   RefusalCase{"BundleFolderPath", kSettings, "GameSettings",
                               [](json& a) { a["assetBundleVersion"] = "v1/.."; },
                               "GameSettings.assetBundleVersion: must be a plain folder name"},
                   RefusalCase{"BatchAboveCakeLimit", kSettings, "PieceOfCake",
                               [](json& a) { a["cocktailsGiven"][4] = 11; },
                               "PieceOfCake.cocktailsGiven: no batch may exceed maxCakes"},
                   RefusalCase{"BoostOutOfPlace", "settings/power_up_prices.json", "PowerUpPrices",
                               [](json& a) { std::swap(a["powerups"][0], a["powerups"][1]); },
                               "PowerUpPrices.powerups[0].powerup: entry 0 must be TIME"},
                   RefusalCase{"EmptyPack", "settings/power_up_prices.json", "PowerUpPrices",
                               [](json& a) { a["powerups"][6]["amountToGive"] = 0; },
                               "PowerUpPrices.powerups[6].amountToGive: must be above 0"},
                   RefusalCase{"SharedPlacement", "settings/ads_placements.json", "AdsPlacement",
                               [](json& a) { a["loseGame"]["identifier"] = "win_game"; },
                               "AdsPlacement.loseGame.identifier: \"win_game\" is already the identifier of winGame"},
                   RefusalCase{"PlainHttpPolicy", "settings/game_ids.json", "GameIDs",
                               [](json& a) { a["policityUrl"] = "http://cookgame.example.invalid/privacy"; },
                               "GameIDs.policityUrl: must be an https:// address"},
                   RefusalCase{"MailWithQuery", "settings/game_ids.json", "GameIDs",
                               [](json& a) { a["supportEmail"] = "support@example.invalid?cc=x@example.invalid"; },
                               "GameIDs.supportEmail: must be one mail address"},
                   RefusalCase{"DuplicateProduct", kShop, "InApp",
                               [](json& a) { a["momentumOffer"][0]["name"] = a["starterPacks"][0]["name"]; },
                               "shop/in_app.json: InApp.momentumOffer[0].name: \"cookgame.starter_pack\" is already "
                               "the product "
                               "of starterPacks[0]"},
                   RefusalCase{"DiscountPerStarterPack", kShop, "InApp",
                               [](json& a) { a["starterPackDiscount"].push_back(50); },
                               "InApp.starterPackDiscount: needs one discount per starter pack"},
                   RefusalCase{
                       "SeasonalOrder", kShop, "InApp",
                       [](json& a) { std::swap(a["seasonalBundles"][0], a["seasonalBundles"][3]); },
                       "InApp.seasonalBundles[0]: \"SeasonalBundleChristmas\" is CHRISTMAS; entry 0 must be HALLOWEEN"},
                   RefusalCase{"BandOfMissingBundle", kShop, "InApp",
                               [](json& a) { a["averageSegmentation"][2]["bundle"] = 9; },
                               "InApp.averageSegmentation[2].bundle: must be a position in bundlePurchases"},
                   RefusalCase{"NoAdsIdOfNoProduct", kShop, "InApp",
                               [](json& a) { a["noAdsInterstitialProductIds"].push_back("cookgame.no_such_thing"); },
                               "InApp.noAdsInterstitialProductIds: \"cookgame.no_such_thing\" is no product"},
                   RefusalCase{"BundleGrantsNothing", kShop, "InApp",
                               [](json& a) {
                                   // Gems, infinite hearts and every boost count go to zero
                                   // together, because any one of them left above zero would still
                                   // make the bundle grant something.
                                   auto& pack = a["starterPacks"][0];
                                   pack["gemAmount"] = 0;
                                   pack["minsInfiniteHats"] = 0;
                                   // The loop binds count by reference, so the zeros are written
                                   // into the document itself.
                                   for (auto& [kind, count] : pack["powerups"].items()) count = 0;
                               },
                               "InApp.starterPacks[0]: a bundle must grant gems, boosts or infinite hearts"},
                   RefusalCase{"LeapDayWindow", "shop/seasonal_bundles.json", "SeasonalBundleChristmas",
                               [](json& a) {
                                   // 29 February exists only in leap years, so a window ending
                                   // there would have no end date in most years. The nested braces
                                   // form a JSON object because each inner list is a pair that
                                   // starts with a string.
                                   a["endDate"] = {{"month", 2}, {"day", 29}};
                               },
                               "SeasonalBundleChristmas.endDate: must be a day of every year"},
                   RefusalCase{"WindowThatNeverOpens", "shop/seasonal_bundles.json", "SeasonalBundleHalloween",
                               [](json& a) { a["endDate"] = a["startDate"]; },
                               "SeasonalBundleHalloween.endDate: must differ from startDate"},
                   RefusalCase{"TargetsThatDoNotGrow", "achievements/achievements.json", "AchievementCoins",
                               [](json& a) {
                                   // Tier 1 repeats the 5000 of tier 0, which shows that equal
                                   // targets are refused and not only falling ones. The step from
                                   // 5000 to 250000 is valid, so the message names tier 1.
                                   a["quantity"] = {5000, 5000, 250000};
                               },
                               "achievements/achievements.json: AchievementCoins.quantity: tier 1 must ask for more "
                               "than tier 0"},
                   RefusalCase{"PlateOfAnotherKind", "achievements/achievements.json", "AchievementCoins",
                               [](json& a) { a["plateType"] = "Egg"; },
                               "AchievementCoins.plateType: counts only for Plates achievements"},
                   RefusalCase{"UnknownDish", "achievements/achievements.json", "AchievementEggs",
                               [](json& a) { a["plateType"] = "Omelette"; },
                               "AchievementEggs.plateType: must be one of: Egg, OrangeJuice"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
