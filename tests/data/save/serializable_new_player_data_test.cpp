// The stored forms of the player record: every form survives its own text, the player and achievements
// documents match their golden files key for key, and documents from outside (damaged, mistyped, random)
// never crash the reader and cost only the part they break.
#include "data/save/serializable_new_player_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/content/seasonal_bundle_so.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/player_documents.h"
#include "platform/device/json_io.h"
#include "support/player_record_fixture.h"

namespace {

using nlohmann::json;

// Fills every sub-record with something other than its fresh value.
void Populate(NewPlayerData& record) {
    // These values have to differ from the fresh ones for BrokenPartTest to prove something. It
    // takes gems at 0 as the sign of a part started afresh, which says something because 120 are
    // added here.
    PlayerInventoryData& inventory = record.Inventory();
    inventory.AddGems(120);
    inventory.AddPowerup(POWERUPS::FREEZE, 2);
    inventory.AddCakes(4);
    // Coins are kept with the progress: a record joined from the progress document alone still has
    // these 350, while its gems are 0.
    inventory.AddCoins(350);
    // A fresh record has 5 energy, so 3 is told apart from a part that was reset.
    record.EnergyData().SetCurrentEnergy(3, true);
    record.EnergyData().ClaimDailyEnergy();
    record.CakesData().SetLastTime(GameClock::Now().AddHours(-1));
    record.CakesData().UpgradeCake();
    record.DailyRewardData().SetLastDayLogin(60);
    record.DailyRewardData().SetTotalRewards(5);
    record.DailyRewardData().ClaimedRewardsPerDay()[2] = 1;
    record.FacebookData().FbIds().Add("friend-1");
    record.FacebookData().ReceiveFacebookLoginReward();
    record.FacebookData().SetLevelsToShowFanPage(9);
    record.StarterPackData().StartOffer(0, 48);
    SerializableGameEvent event;
    event.t = static_cast<int>(GAME_EVENT::PLATE);
    event.e = SerializableDateTime(GameClock::Now().AddDays(3));
    event.p = std::vector<int>{10, 20, 30};
    event.g = std::vector<int>{1, 0, 0};
    event.c = 12;
    event.n = true;
    record.SetEventFromPlayFab(GameEvent(event));
    record.PiggyBank().SetForTutorial();
    record.PiggyBank().TutorialDone();
    record.PiggyBank().Claim();
    record.PiggyBank().AddGemsToPiggyBank();
    PlayFabFoodTruck truck;
    truck.foodTruckType = 1;
    // The truck's window runs from one day ago to six days ahead, so the current time lies inside
    // it. The festival below takes the same two dates.
    truck.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
    truck.endDate = SerializableDateTime(GameClock::Now().AddDays(6));
    truck.finishReward = std::vector<int>(12, 1);
    record.FoodTruckData().SetFoodTruckData(truck);
    PlayFabFoodFestival festival;
    festival.startDate = truck.startDate;
    festival.endDate = truck.endDate;
    // Rows of two and one entries, so the stored form must keep the length of a row too.
    festival.rewards = SerializableIntMatrix({{1, 2}, {3}});
    record.FoodFestivalData().Init(festival);
    record.Subscription().ResetQuest();
    record.Achievements().GetAchievementData(AchievementType::Plates, 6, 0).SetQuantity(17);
    record.Achievements().GetAchievementData(AchievementType::WinStars, 0, 1).SetAchievementShown(true);
    record.WelcomeBack().UpdateLastReceived(GameClock::Now().AddDays(-40));
    record.RateData().DateToNow();
    record.SetNumberOfSessions(7);
    record.SetRewardedsSeen(3);
    record.SetInterstitialsSeen(9);
    record.SetFirstDailyCoinReward(true);
    record.SetLastCoinVideoReward(GameClock::Now().AddMinutes(-30));
    record.SetFirstTimeBurn(true);
    record.SetFirstLoseSecondChance(true);
    record.SetFirstPurchase(true);
    record.GrantNoAdsInterstitial(false);
    record.MarkSecondSessionRewardClaimed(true);
    record.UpdateLastPlayedDate(-1);
    // SetUp unlocks levels after the record was built, which can unlock quests. Today's quest is
    // drawn now because a rebuild would otherwise draw one itself, and the documents before and
    // after would differ.
    record.QuestManager().CheckUnlockQuests();
    record.QuestManager().GenerateNewQuest();
}

class StoredFormsTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        record = Fresh();
        // Levels come before Populate, whose last step checks which quests they unlock.
        UnlockLevels(*record, 0, 1, 2);
        Populate(*record);
        // Set here and not in Populate, which gets just the record and has no access to the
        // content database.
        record->SetSeasonalBundle(*db.Get<SeasonalBundleSO>("SeasonalBundleHalloween"));
    }

    std::unique_ptr<NewPlayerData> record;
};

// A file that cannot be opened gives an empty text and no error, so ExpectGolden checks that the
// file exists before it calls this.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares with the checked-in document; COOKGAME_UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const std::string& name, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR) / "save" / name;
    // Nothing but the exact value "1" switches to writing; with "0" or an empty value the
    // documents are still compared.
    if (const char* update = std::getenv("COOKGAME_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        // The line end added here is added again to the expected text in the comparison below. The
        // update run returns without comparing.
        std::ofstream(path) << text << "\n";
        return;
    }
    // A fatal failure leaves this helper alone, so the calling test goes on to its next document.
    ASSERT_TRUE(std::filesystem::exists(path)) << "no golden document: run with COOKGAME_UPDATE_GOLDEN=1";
    EXPECT_EQ(ReadFile(path), text + "\n") << "the stored form changed; saves already written would not read back";
}

TEST_F(StoredFormsTest, ThePlayerProgressAndAchievementsDocumentsMatchTheirGoldenFiles) {
    ExpectGolden("player.json", PlayerDocument(*record));
    ExpectGolden("progress.json", WriteJson(record->Serialize(true).p->ToJson(), 2));
    ExpectGolden("achievements.json", WriteJson(record->Serialize(true).a->ToJson(), 2));
}

// Saves write their documents as text straight from the forms: the golden documents, kept as the tree wrote them,
// are what a save writes today byte for byte, and such a save loads back into the same record.
TEST_F(StoredFormsTest, TheSavedDocumentsAreTheGoldenDocumentsAndLoadBack) {
    auto compact = [](const char* name) {
        std::filesystem::path path = std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR) / "save" / name;
        // An ordered tree keeps the keys as they stand in the file. The plain json type would sort
        // them, and a byte-for-byte comparison with the saved text would then depend on the
        // alphabet.
        return WriteJson(nlohmann::ordered_json::parse(ReadFile(path)));
    };
    PlayerDocuments golden{compact("player.json"), compact("progress.json"), compact("achievements.json")};
    // The record is saved under the golden document's own version, so the comparison does not
    // depend on the version now running.
    PlayerDocuments saved = PlayerDocuments::Of(*record, true, golden.Version());
    EXPECT_EQ(saved.player, golden.player);
    EXPECT_EQ(saved.progress, golden.progress);
    EXPECT_EQ(saved.achievements, golden.achievements);

    std::string error;
    // Starts from the golden text, not from the text just saved, so this also shows that a
    // document already on disk can be loaded.
    std::unique_ptr<NewPlayerData> loaded = golden.Rebuild(*controller, error);
    ASSERT_NE(loaded, nullptr) << error;
    PlayerDocuments again = PlayerDocuments::Of(*loaded, true, golden.Version());
    EXPECT_EQ(again.player, golden.player);
    EXPECT_EQ(again.progress, golden.progress);
    EXPECT_EQ(again.achievements, golden.achievements);
}

// Every stored form, written, read back and written again, gives the same text.
struct FormCase {
    const char* name;
    // The forms have different types, so both functions take the whole bundle, pick their own form
    // and return text. That lets one parameter type serve them all.
    std::function<std::string(const SerializableNewPlayerData&)> write;
    std::function<std::string(const SerializableNewPlayerData&)> rewrite;
};

// Needs a form with a default constructor, ToJson and Read. A read error is a non-fatal failure,
// so the text is still returned and the caller's comparison shows what was lost.
template <class Form>
std::string Reread(const Form& form) {
    Form back;
    std::string error = ReadJsonForm(WriteJson(form.ToJson()), [&back](JsonReader& reader) { back.Read(reader); });
    EXPECT_EQ(error, "");
    return WriteJson(back.ToJson());
}

// The key serves twice, as the name of the case and as the member of the bundle: FORM_CASE(ft)
// makes a case "ft" that works on s.ft. The member is dereferenced without a check, so it must be
// one that Serialize fills for the populated record.
#define FORM_CASE(key)                                                                               \
    FormCase {                                                                                       \
#key, [](const SerializableNewPlayerData&                                                    \
                     s) { return WriteJson(s.key->ToJson()); }, [](const SerializableNewPlayerData&  \
                                                                       s) { return Reread(*s.key); } \
    }

class FormRoundTripTest : public StoredFormsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormRoundTripTest, ReadsBackWhatItWrote) {
    // Both texts come from this one bundle, so a difference can only stem from reading or writing
    // the form and not from a second look at the record.
    SerializableNewPlayerData bundle = record->Serialize(true);
    EXPECT_EQ(GetParam().rewrite(bundle), GetParam().write(bundle));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormRoundTripTest,
                         ::testing::Values(FORM_CASE(i), FORM_CASE(e), FORM_CASE(p), FORM_CASE(a), FORM_CASE(s),
                                           FORM_CASE(c), FORM_CASE(d), FORM_CASE(f), FORM_CASE(k), FORM_CASE(v),
                                           FORM_CASE(b), FORM_CASE(y), FORM_CASE(q), FORM_CASE(ft), FORM_CASE(ff),
                                           FORM_CASE(sd), FORM_CASE(z), FORM_CASE(wb), FORM_CASE(rd), FORM_CASE(lp)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredFormsTest, ARebuiltRecordWritesTheSameDocuments) {
    std::unique_ptr<NewPlayerData> rebuilt = Rebuild(ReadBack(*record));
    EXPECT_EQ(PlayerDocument(*rebuilt), PlayerDocument(*record));
    EXPECT_EQ(WriteJson(rebuilt->Serialize(true).a->ToJson()), WriteJson(record->Serialize(true).a->ToJson()));
    EXPECT_EQ(rebuilt->Serialize(true).p->ToJsonText(), record->Serialize(true).p->ToJsonText());
}

TEST_F(StoredFormsTest, TheCloudCopyDiffersOnlyInTheDefinitionTexts) {
    // The flag selects the form: true gives the local document, false the one for the cloud.
    json local = json::parse(PlayerDocument(*record, true));
    json cloud = json::parse(PlayerDocument(*record, false));
    for (const char* key : {"ft", "ff", "sd"}) {
        EXPECT_EQ(cloud[key]["j"], "") << key;
        // Puts the local text into the cloud tree, so that the single comparison at the end proves
        // that nothing else differs.
        cloud[key]["j"] = local[key]["j"];
    }
    // Guards the loop above: if the local text were empty as well, finding it empty in the cloud
    // copy would show nothing.
    EXPECT_NE(local["ft"]["j"], "");
    EXPECT_EQ(cloud, local);
}

TEST_F(StoredFormsTest, FormsWithNothingToHoldWriteTheirKeyAlone) {
    std::unique_ptr<NewPlayerData> fresh = Fresh();
    json document = json::parse(PlayerDocument(*fresh));
    // The whole object is compared, so a second key beside "t" would fail the check.
    EXPECT_EQ(document["g"], json::parse(R"({"t":-1})"));
    EXPECT_EQ(document["b"], json::parse(R"({"t":-1})"));
    EXPECT_EQ(document["q"]["cq"]["tP"], -1);
    // The festival's reward flags are the one flag array written as booleans; other flags are 0/1.
    SerializableFoodFestivalData festival = record->FoodFestivalData().Serialize(true);
    // Set on the form itself, so the check does not depend on the flags the record happens to
    // hold.
    festival.r = std::vector<bool>{true, false};
    EXPECT_EQ(festival.ToJson()["r"].dump(), "[true,false]");
    json populated = json::parse(PlayerDocument(*record));
    // The json type holds a number and a boolean to be unequal, so this check and the next fail if
    // such a flag is written as false or true.
    EXPECT_EQ(populated["ft"]["f"], 0);
    EXPECT_EQ(populated["y"]["e"], 1);
    EXPECT_TRUE(populated["g"]["n"].is_boolean());
}

TEST_F(StoredFormsTest, DatesKeepTheirExactBinaryForm) {
    // A local date keeps its kind bits; a double would lose the low ticks of both.
    DateTime local = DateTime(2024, 3, 1, 14, 0, 0, DateTimeKind::Local).AddTicks(1234567);
    // The ticks of March 2024 are near 6.4e17, far above 2^53, and neighbouring doubles are 128
    // apart there. The whole second is a multiple of 128 ticks and 1234567 is odd, so the sum has
    // no exact double.
    for (DateTime date : {GameClock::Now().AddTicks(7), local, DateTime::MaxValue}) {
        SerializableDateTime form(date);
        SerializableDateTime back;
        ASSERT_EQ(ReadJsonForm(WriteJson(form.ToJson()), [&back](JsonReader& r) { back.Read(r); }), "");
        // The raw number covers the kind bits as well; the ticks below cover the way back to a
        // date.
        EXPECT_EQ(back.d, date.ToBinary());
        EXPECT_EQ(back.ToDateTime().Ticks(), date.Ticks());
    }
    EXPECT_FALSE(SerializableDateTime{}.ToString().empty());
    SerializableDateTime broken;
    // An ordinary integer as far as JSON goes, but no readable date. The broken-part cases below
    // use the same value to damage a date without changing its type.
    broken.d = INT64_MAX;
    EXPECT_FALSE(broken.IsValidDateTime());
}

TEST_F(StoredFormsTest, JoiningAProgressDocumentAloneRebuildsEverythingElseFresh) {
    SerializableNewPlayerData written = record->Serialize(true);
    // The null arguments stand for an absent player document and an absent achievements document.
    SerializableNewPlayerData joined(nullptr, &*written.p, nullptr);
    EXPECT_FALSE(joined.i || joined.e || joined.v || joined.a || joined.lp);
    std::unique_ptr<NewPlayerData> rebuilt = Rebuild(joined);
    EXPECT_EQ(rebuilt->Progress().GetCoins(), 350);
    EXPECT_EQ(rebuilt->Inventory().Gems(), 0);
    EXPECT_EQ(rebuilt->GameEvent().Type(), GAME_EVENT::NONE);
    // Without a stored date the record takes the current time. The exact comparison needs the
    // clock to stand still between the rebuild and this line.
    EXPECT_EQ(rebuilt->LastPlayedDate(), GameClock::Now());
}

// One part broken in the text: that part starts fresh, every other part and scalar is kept.
struct BrokenPart {
    const char* name;
    // A top-level key of the player document; breakIt gets just the value under it.
    const char* key;
    std::function<void(json&)> breakIt;
    // Looks at one value that Populate moved away from its fresh state, as a sign for the whole
    // part.
    std::function<bool(const NewPlayerData&)> isFresh;
};

class BrokenPartTest : public StoredFormsTest, public ::testing::WithParamInterface<BrokenPart> {};

TEST_P(BrokenPartTest, StartsThatPartFreshAndKeepsTheRest) {
    json document = json::parse(PlayerDocument(*record));
    GetParam().breakIt(document[GetParam().key]);
    SerializablePlayerSaveData player;
    std::string error;
    // Damage inside one part must not make the document as a whole unreadable.
    ASSERT_TRUE(SerializablePlayerSaveData::FromJsonText(document.dump(), player, error)) << error;
    SerializableNewPlayerData written = record->Serialize(true);
    // Progress and achievements come undamaged from the live record, so what changes in the
    // rebuilt one can be traced to the broken part.
    std::unique_ptr<NewPlayerData> rebuilt = Rebuild(SerializableNewPlayerData(&player, &*written.p, &*written.a));
    EXPECT_TRUE(GetParam().isFresh(*rebuilt));
    json after = json::parse(PlayerDocument(*rebuilt));
    json before = json::parse(PlayerDocument(*record));
    // Walks the keys of the undamaged document. A key missing from the rebuilt one reads as null
    // there and shows up as a difference.
    for (auto& [key, value] : before.items()) {
        // The welcome-back and rating parts follow the last-played date.
        if (key == GetParam().key || key == "wb" || key == "rd") continue;
        EXPECT_EQ(after[key], value) << "part " << key;
    }
}

// Two ways to break a part: this one replaces it altogether, while BadDate keeps its shape and
// spoils one date. BadDate("i") applied to part "e" sets e.i.d to INT64_MAX and leaves the rest of
// "e" alone.
auto WrongType = [](json& part) { part = "not an object"; };
auto BadDate = [](const char* date) { return [date](json& part) { part[date]["d"] = INT64_MAX; }; };

// A part falls as a whole, even when one value deep inside it is wrong. In InventoryBoostsMistyped
// a single powerup entry becomes a text, and the gems, which were intact, must still go from 120
// back to 0. LastPlayedUnreadable sets "d" directly because that part is itself a date form, and
// SessionsNegative replaces a plain number.
INSTANTIATE_TEST_SUITE_P(
    EachPart, BrokenPartTest,
    ::testing::Values(BrokenPart{"InventoryWrongType", "i", WrongType,
                                 [](const NewPlayerData& r) { return r.Inventory().Gems() == 0; }},
                      BrokenPart{"InventoryBoostsMistyped", "i", [](json& p) { p["p"][1] = "three"; },
                                 [](const NewPlayerData& r) { return r.Inventory().Gems() == 0; }},
                      BrokenPart{"InventoryNegativeCakes", "i", [](json& p) { p["c"] = -4; },
                                 [](const NewPlayerData& r) { return r.Inventory().Cakes() == 0; }},
                      BrokenPart{"EnergyUnreadableDate", "e", BadDate("i"),
                                 [](const NewPlayerData& r) { return r.EnergyData().CurrentEnergy() == 5; }},
                      BrokenPart{"EnergyMissingDate", "e", [](json& p) { p.erase("d"); },
                                 [](const NewPlayerData& r) { return r.EnergyData().CurrentEnergy() == 5; }},
                      BrokenPart{"CakesUnreadableDate", "c", BadDate("t"),
                                 [](const NewPlayerData& r) { return r.CakesData().CakesLevel() == 0; }},
                      BrokenPart{"SocialFriendsMistyped", "f", [](json& p) { p["i"]["ids"] = 5; },
                                 [](const NewPlayerData& r) { return r.FacebookData().LevelsToShowFanPage() == 0; }},
                      BrokenPart{"StarterPackUnreadableDate", "p", BadDate("e"),
                                 [](const NewPlayerData& r) { return r.StarterPackData().Offer() == -1; }},
                      BrokenPart{"GameEventUnreadableEnd", "g", BadDate("e"),
                                 [](const NewPlayerData& r) { return r.GameEvent().Type() == GAME_EVENT::NONE; }},
                      BrokenPart{
                          "SeasonalBundleWithoutOffers", "b", [](json& p) { p.erase("ob"); },
                          [](const NewPlayerData& r) { return r.SeasonalBundle().Type() == SEASONAL_BUNDLES::NONE; }},
                      BrokenPart{"PiggyBankUnreadableDate", "y", [](json& p) { p["r"] = INT64_MAX; },
                                 [](const NewPlayerData& r) { return !r.PiggyBank().HasDoneTutorial(); }},
                      BrokenPart{"FoodTruckUnreadableStart", "ft", BadDate("s"),
                                 [](const NewPlayerData& r) { return r.FoodTruckData().Json().empty(); }},
                      BrokenPart{"FestivalMistypedLevels", "ff", [](json& p) { p["l"] = json::object(); },
                                 [](const NewPlayerData& r) { return r.FoodFestivalData().Json().empty(); }},
                      BrokenPart{"SubscriptionUnreadableDate", "z", BadDate("d"),
                                 [](const NewPlayerData& r) { return r.Subscription().QuestResetTimes() == 0; }},
                      BrokenPart{"LastPlayedUnreadable", "lp", [](json& p) { p["d"] = INT64_MAX; },
                                 [](const NewPlayerData& r) { return r.LastPlayedDate() == GameClock::Now(); }},
                      BrokenPart{"SessionsNegative", "n", [](json& p) { p = -1; },
                                 [](const NewPlayerData& r) { return r.NumberOfSessions() == 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Random texts and random mutations of a real document: the reader and the record take them all without a
// crash or an escaping exception.
TEST_F(StoredFormsTest, RandomAndMutatedDocumentsNeverCrashTheReader) {
    LogCapture quiet;
    json real = json::parse(PlayerDocument(*record));
    SerializableNewPlayerData written = record->Serialize(true);
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(20240301);
    // Wrong types, empty containers and numbers at the edges: 4294967296 is 2^32 and would turn
    // into 0 if cut to 32 bits. The last two have the shape of a date form but no readable date in
    // it.
    const std::vector<json> replacements = {nullptr,
                                            true,
                                            -1,
                                            0,
                                            4294967296LL,
                                            INT64_MIN,
                                            1.5,
                                            "x",
                                            json::array(),
                                            json::object(),
                                            json::array({1, "a", nullptr}),
                                            json{{"d", "soon"}},
                                            json{{"d", INT64_MAX}}};
    // Goes down a random path and replaces the value where it stops. At a non-empty container
    // above depth 4 it goes deeper in about two of three draws, otherwise it replaces the
    // container itself. At depth 0 this means that roughly a third of the edits on an intact
    // document replace it entirely.
    std::function<void(json&, int)> mutate = [&](json& value, int depth) {
        if (value.is_structured() && !value.empty() && depth < 4 && random() % 3 != 0) {
            auto it = value.begin();
            std::advance(it, random() % value.size());
            mutate(*it, depth + 1);
            return;
        }
        value = replacements[random() % replacements.size()];
    };
    for (int round = 0; round < 400; ++round) {
        json document = real;
        // Makes one to four edits, where a later one may land inside what an earlier one put
        // there.
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) mutate(document, 0);
        std::string text = document.dump();
        // The cut keeps between 0 and size - 1 characters, so at least one is lost. A dumped value
        // has at least one character, so the modulus is not zero.
        if (round % 10 == 0) text = text.substr(0, random() % text.size());  // a torn write
        SerializablePlayerSaveData player;
        std::string error;
        // Refusing the text is a valid outcome; the accepted ones go on to be rebuilt and used.
        if (!SerializablePlayerSaveData::FromJsonText(text, player, error)) continue;
        // The progress is intact and the achievements are absent, so the damage under test is that
        // of the player document.
        std::unique_ptr<NewPlayerData> rebuilt = Rebuild(SerializableNewPlayerData(&player, &*written.p, nullptr));
        // Whatever came back is a record that works and writes a readable document again.
        rebuilt->EnergyData().SyncWithServerTime(true);
        rebuilt->GameEvent().GetNextAvailableReward();
        rebuilt->FoodTruckData().CheckGiveReward();
        rebuilt->FoodFestivalData().CheckGiveReward();
        // Whatever length or type the stored list had, the record must come out with seven
        // entries.
        EXPECT_EQ(rebuilt->DailyRewardData().ClaimedRewardsPerDay().size(), 7u);
        EXPECT_TRUE(SerializablePlayerSaveData::FromJsonText(PlayerDocument(*rebuilt), player, error)) << error;
    }
    for (int round = 0; round < 200; ++round) {
        // The length runs from 0 to 63, so the empty text is among the inputs.
        std::string noise(random() % 64, ' ');
        // The string has 33 characters, mostly those JSON is built from, so that some noise gets
        // past the first token. The modulus must follow the length of the string when that
        // changes.
        for (char& c : noise) c = "{}[]\":,0123456789-eE.truefalsn\\ x"[random() % 33];
        SerializablePlayerSaveData player;
        SerializablePlayerAchievementData achievements;
        std::string error;
        // The result is ignored on purpose: coming back without a crash or an exception is what is
        // tested.
        SerializablePlayerSaveData::FromJsonText(noise, player, error);
        SerializablePlayerAchievementData::FromJsonText(noise, achievements, error);
    }
}

TEST_F(StoredFormsTest, AnAchievementsDocumentLosesOnlyItsBrokenEntries) {
    json document = json::parse(WriteJson(record->Serialize(true).a->ToJson()));
    // Populate changed two achievements, so the document holds two entries. The first gets a text
    // for its quantity and a stray number is added at the end, so one of three entries is left,
    // the one for WinStars.
    document["a"][0]["q"] = "many";
    document["a"].push_back(7);
    SerializablePlayerAchievementData read;
    std::string error;
    ASSERT_TRUE(SerializablePlayerAchievementData::FromJsonText(document.dump(), read, error)) << error;
    // Fatal, because the lines below dereference the list and then its first entry.
    ASSERT_TRUE(read.a);
    ASSERT_EQ(read.a->size(), 1u);
    EXPECT_EQ(read.a->front().a, static_cast<int>(AchievementType::WinStars));
}

}  // namespace
