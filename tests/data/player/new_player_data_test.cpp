// The player record's own operations and the change events the save manager turns into saves, each with the
// cloud flag it must pass.
#include "data/player/new_player_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/content/seasonal_bundle_so.h"
#include "data/player/save_requests.h"
#include "support/player_record_fixture.h"

namespace {

// Checks what the player record reports when it changes and what it asks of the save system.
// RecordingSaves is installed as the SaveRequests target for each test and turns the requests into
// words. The parameterised suite pairs one change event with a call that raises it and the cloud
// flag it must carry, while the later tests drive the record directly. With a listener on an event
// the flag is read from the event; without one, some operations reach SaveRequests themselves.
class RecordingSaves : public SaveRequests {
public:
    // One word per request lets a test compare the kind, the number and the order of requests with
    // a single vector.
    void RequestSave(bool saveCloud) override { saves.push_back(saveCloud ? "save+cloud" : "save"); }
    void RequestLocalSave() override { saves.push_back("local"); }
    std::vector<std::string> saves;
};

class NewPlayerDataTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        SaveRequests::Set(&saves);
    }
    void TearDown() override {
        // The target is a member of this fixture, so the pointer is cleared before the member is
        // destroyed. Otherwise a save requested later would reach a dead object.
        SaveRequests::Set(nullptr);
        EngineTest::TearDown();
    }
    RecordingSaves saves;
};

// One change event: how to listen to it, what raises it, and the flag it must carry.
struct ChangeEvent {
    const char* name;
    // Hands the subscription back to the caller, who decides how long the listening lasts. The
    // listener keeps a reference to the vector, so the vector must outlive the subscription.
    std::function<engine::Subscription(NewPlayerData&, std::vector<bool>&)> listen;
    std::function<void(NewPlayerData&)> change;
    bool cloud;
};

// Turns an event getter into a listen function. The getter is stored and applied only when a test
// passes in its own record, so the table below can name events before any record exists.
std::function<engine::Subscription(NewPlayerData&, std::vector<bool>&)> On(
    std::function<engine::Event<bool>&(NewPlayerData&)> event) {
    return [event](NewPlayerData& record, std::vector<bool>& seen) {
        return event(record).Add([&seen](bool cloud) { seen.push_back(cloud); });
    };
}

class ChangeEventTest : public NewPlayerDataTest, public ::testing::WithParamInterface<ChangeEvent> {};

TEST_P(ChangeEventTest, IsRaisedOnceWithItsCloudFlag) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    UnlockLevels(*record, 0, 1, 6);
    std::vector<bool> seen;
    // Listening starts after the record is built and its levels are unlocked, so events raised
    // during that preparation are not counted.
    engine::Subscription subscription = GetParam().listen(*record, seen);
    GetParam().change(*record);
    // The size is asserted first because seen[0] on an empty vector would be undefined behaviour.
    // Asking for exactly one also catches a change that raises its event twice.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], GetParam().cloud);
}

using R = NewPlayerData;
// The getters return auto& because a plain auto would mean a copy of the event instead of the one
// the record raises. The argument of a change is not always the cloud flag: SetFirstPurchase(true)
// must still raise its event with false. Setting an empty GameEvent counts as a change too and
// raises the state event.
INSTANTIATE_TEST_SUITE_P(
    SaveManagerEvents, ChangeEventTest,
    ::testing::Values(
        ChangeEvent{"Gems", On([](R& r) -> auto& { return r.Inventory().OnGemsChanged; }),
                    [](R& r) { r.Inventory().AddGems(5); }, true},
        ChangeEvent{"PowerUps", On([](R& r) -> auto& { return r.Inventory().OnPowerUpsChanged; }),
                    [](R& r) { r.Inventory().AddPowerup(POWERUPS::FREEZE, 1); }, true},
        ChangeEvent{"Cakes", On([](R& r) -> auto& { return r.Inventory().OnCakesChanged; }),
                    [](R& r) { r.Inventory().AddCakes(1); }, true},
        ChangeEvent{"Coins", On([](R& r) -> auto& { return r.Inventory().OnCoinsChanged; }),
                    [](R& r) { r.Inventory().AddCoins(10); }, true},
        ChangeEvent{"Energy", On([](R& r) -> auto& { return r.EnergyData().OnEnergyChanged; }),
                    [](R& r) { r.EnergyData().ClaimDailyEnergy(); }, true},
        ChangeEvent{"CakesData", On([](R& r) -> auto& { return r.CakesData().OnCakesDataChanged; }),
                    [](R& r) { r.CakesData().SetLastTime(GameClock::Now()); }, true},
        ChangeEvent{"DailyReward", On([](R& r) -> auto& { return r.DailyRewardData().OnDailyRewardDataChanged; }),
                    [](R& r) { r.DailyRewardData().SetTotalRewards(2); }, false},
        ChangeEvent{"Facebook", On([](R& r) -> auto& { return r.FacebookData().OnFacebookDataChanged; }),
                    [](R& r) { r.FacebookData().ReceiveFacebookFanReward(); }, false},
        ChangeEvent{"FBIds", On([](R& r) -> auto& { return r.FacebookData().FbIds().OnFBIdsChanged; }),
                    [](R& r) { r.FacebookData().FbIds().Add("friend"); }, false},
        ChangeEvent{"OfferState", On([](R& r) -> auto& { return r.StarterPackData().OnOfferStateChanged; }),
                    [](R& r) { r.StarterPackData().StartOffer(0); }, true},
        ChangeEvent{"GameEventState", On([](R& r) -> auto& { return r.OnGameEventStateChange; }),
                    [](R& r) { r.SetEventFromPlayFab(GameEvent()); }, false},
        ChangeEvent{"SeasonalBundle", On([](R& r) -> auto& { return r.SeasonalBundle().OnSeasonalBundleChanged; }),
                    [](R& r) { r.SeasonalBundle().SetGivenGift(true); }, true},
        ChangeEvent{"PiggyBank", On([](R& r) -> auto& { return r.PiggyBank().OnPiggyBankClaimed; }),
                    [](R& r) { r.PiggyBank().Claim(); }, true},
        ChangeEvent{"FirstPurchase", On([](R& r) -> auto& { return r.OnUpdateFirstPurchase; }),
                    [](R& r) { r.SetFirstPurchase(true); }, false},
        ChangeEvent{"ApplyChanges", On([](R& r) -> auto& { return r.Settings().OnApplyChanges; }),
                    [](R& r) { r.Settings().ApplyChanges(); }, false},
        ChangeEvent{"UnlockLevel", On([](R& r) -> auto& { return r.Progress().OnUnlockLevel; }),
                    [](R& r) { r.Progress().CallUnlockLevelEvent(); }, true},
        ChangeEvent{"WelcomeBack", On([](R& r) -> auto& { return r.WelcomeBack().OnDataChanged; }),
                    [](R& r) { r.WelcomeBack().UpdateLastReceived(); }, true},
        ChangeEvent{"LastPlayedDate", On([](R& r) -> auto& { return r.OnUpdateLastPlayedDate; }),
                    [](R& r) { r.UpdateLastPlayedDate(false); }, false},
        ChangeEvent{"RateDate", On([](R& r) -> auto& { return r.RateData().OnDateChanged; }),
                    [](R& r) { r.RateData().Rated(); }, false},
        ChangeEvent{"FoodTruckPass", On([](R& r) -> auto& { return r.FoodTruckData().OnPassCurrentLevel; }),
                    [](R& r) { r.FoodTruckData().PassCurrentLevel(); }, true},
        ChangeEvent{"SeasonalPass", On([](R& r) -> auto& { return r.SeasonalEventData().OnPassCurrentLevel; }),
                    [](R& r) { r.SeasonalEventData().PassCurrentLevel(); }, true},
        ChangeEvent{"NoAds", On([](R& r) -> auto& { return r.OnNoAdsChanged; }),
                    [](R& r) { r.GrantNoAdsInterstitial(true); }, true},
        ChangeEvent{"SecondSession", On([](R& r) -> auto& { return r.OnSecondSessionRewardClaimed; }),
                    [](R& r) { r.MarkSecondSessionRewardClaimed(true); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewPlayerDataTest, TheOfferStartedEventCarriesTheOfferAndTheCloudFlag) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    // Both listeners write into one list, which makes the order between the two events visible.
    std::vector<std::string> order;
    engine::Subscription started = record->StarterPackData().OnOfferStarted.Add([&order](int offer, bool cloud) {
        order.push_back("started " + std::to_string(offer) + (cloud ? " cloud" : ""));
    });
    engine::Subscription state =
        record->StarterPackData().OnOfferStateChanged.Add([&order](bool) { order.push_back("state"); });
    EXPECT_TRUE(record->StarterPackData().StartOffer(2));
    // The start is announced before the state change, so a listener to the state event can rely on
    // the offer having been announced already.
    EXPECT_EQ(order, (std::vector<std::string>{"started 2 cloud", "state"}));
    // Once a first purchase is recorded, no starter offer begins and StartOffer returns false.
    record->SetFirstPurchase(true);
    EXPECT_FALSE(record->StarterPackData().StartOffer(0));
}

TEST_F(NewPlayerDataTest, OneShotFlagsChangeOnceAndNoAdsSavesDirectlyWithoutListeners) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    // Nothing listens to OnNoAdsChanged here, so the record asks SaveRequests itself, and true
    // asks for the cloud as well.
    record->GrantNoAdsInterstitial(true);
    // The argument does not switch the grant off. A repeated grant changes nothing and requests no
    // save, so the list below holds a single entry.
    record->GrantNoAdsInterstitial(false);
    EXPECT_TRUE(record->NoAdsInterstitial());
    EXPECT_EQ(saves.saves, (std::vector<std::string>{"save+cloud"}));
    int raised = 0;
    engine::Subscription s = record->OnSecondSessionRewardClaimed.Add([&raised](bool) { ++raised; });
    record->MarkSecondSessionRewardClaimed(true);
    // The claim is already marked, so this call must not raise the event a second time.
    record->MarkSecondSessionRewardClaimed(true);
    EXPECT_EQ(raised, 1);
}

TEST_F(NewPlayerDataTest, ABackendEventOfTheSameDayKeepsTheProgressAnotherDayReplacesIt) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    // Builds a DRINK event that ends in March 2024. The hour comes before the day in the
    // parameters, and given holds one claimed flag per target.
    auto definition = [](int hour, int day, std::vector<int> targets, std::vector<int> given, int current) {
        SerializableGameEvent form;
        form.t = static_cast<int>(GAME_EVENT::DRINK);
        form.e = SerializableDateTime(At(2024, 3, day, hour));
        form.p = targets;
        form.r = std::vector<SerializableGameEventReward>(targets.size());
        form.g = given;
        form.c = current;
        return form;
    };
    // The starting point for the merge: step 0 is already claimed and 25 points are collected,
    // between the second and the third target.
    record->SetEventFromPlayFab(GameEvent(definition(9, 5, {10, 20, 30}, {1, 0, 0}, 25)));
    EXPECT_EQ(record->GameEvent().Current(), 25);
    // Same type and end day at another hour: smaller targets, the flags OR-ed, the points capped.
    record->SetEventFromPlayFab(GameEvent(definition(22, 5, {5, 15}, {0, 1}, 0)));
    // The targets come from the newer definition, so the third step disappears together with its
    // flag.
    EXPECT_EQ(record->GameEvent().TargetPoints(), (std::vector<int>{5, 15}));
    // Step 0 was claimed in the held event and step 1 in the incoming one. OR-ing {1, 0} with {0,
    // 1} marks both, so a merge never makes a claimed step claimable again.
    EXPECT_EQ(record->GameEvent().GivenReward(), (std::vector<bool>{true, true}));
    // The held 25 points win over the incoming 0 but are cut to the new last target, 15.
    EXPECT_EQ(record->GameEvent().Current(), 15);
    // The merge keeps the end time already held, 9:00, and not the incoming 22:00.
    EXPECT_EQ(record->GameEvent().EndTime(), At(2024, 3, 5, 9));
    // Another day: everything replaced, progress included.
    record->SetEventFromPlayFab(GameEvent(definition(9, 6, {10, 20}, {0, 0}, 3)));
    // The incoming 3 points replace the 15 held before, although the type is the same.
    EXPECT_EQ(record->GameEvent().Current(), 3);
    EXPECT_EQ(record->GameEvent().GivenReward(), (std::vector<bool>{false, false}));
}

TEST_F(NewPlayerDataTest, LastPlayedDateFollowsTheGameClock) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    clock.Advance(TimeSpan::FromHours(3));
    record->UpdateLastPlayedDate(false);
    EXPECT_EQ(record->LastPlayedDate(), Start().AddHours(3));
    EXPECT_TRUE(record->LastPlayedDateFromInternet());
    // A number shifts the date by days: Start plus 3 hours, then five days back.
    record->UpdateLastPlayedDate(-5);
    EXPECT_EQ(record->LastPlayedDate(), Start().AddHours(3).AddDays(-5));
}

TEST_F(NewPlayerDataTest, AStoredFormWithoutProgressHasNoWorlds) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    UnlockLevels(*record, 0, 0, 3);
    SerializableNewPlayerData stored = record->Serialize(true);
    // Only the progress part is removed; the rest of the form stays as it was serialized.
    stored.p.reset();
    std::unique_ptr<NewPlayerData> rebuilt = Rebuild(stored);
    EXPECT_TRUE(rebuilt->Progress().Worlds().empty());
    EXPECT_EQ(rebuilt->CurrentWorld(), 0);
    // The world index is 0 even when there are no worlds, so the index alone does not prove that a
    // world exists. Code that needs the data must check this pointer.
    EXPECT_EQ(rebuilt->CurrentWorldData(), nullptr);
    EXPECT_EQ(rebuilt->Inventory().Coins(), 0);
}

TEST_F(NewPlayerDataTest, ReplacedEventRecordsAskForALocalSaveAndASeasonalBundleOfTheSameKindStays) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    // Passing a level first moves the record off its starting value, so the reset to level 0 can
    // be seen.
    record->FoodTruckData().PassCurrentLevel();
    record->ResetFoodTruckData();
    record->ResetFoodFestivalData();
    EXPECT_EQ(record->FoodTruckData().CurrentLevel(), 0);
    // One local request per reset, and none from PassCurrentLevel, which has no listener in this
    // test.
    EXPECT_EQ(saves.saves, (std::vector<std::string>{"local", "local"}));

    const auto& halloween = *db.Get<SeasonalBundleSO>("SeasonalBundleHalloween");
    record->SetSeasonalBundle(halloween);
    // The bought offer serves as a marker that shows whether the next call keeps the bundle or
    // builds a new one.
    record->SeasonalBundle().SetOfferBought(1);
    record->SetSeasonalBundle(halloween);
    EXPECT_TRUE(record->SeasonalBundle().OffersBought()[1]);
    // A bundle of another kind does replace the record, so the type follows the new definition.
    record->SetSeasonalBundle(*db.Get<SeasonalBundleSO>("SeasonalBundleThanksgiving"));
    EXPECT_EQ(record->SeasonalBundle().Type(), SEASONAL_BUNDLES::THANKSGIVING);
}

}  // namespace
