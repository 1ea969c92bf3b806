// The record's change events that save.
#include "data/save/record_change_events.h"

#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"

namespace {
using Save = std::function<void(bool)>;

// Binds a save callback to the change events of a player record and settles for each event whether
// that save also goes to the cloud. RecordChangeEvents holds the rows of event, cloud rule and
// subscribing function. SubscribeChangeEvents walks them, wraps the callback in a life check and
// the row's cloud rule, and hands the wrapper to the row's function, which adds it to the event
// and returns a token for the caller's set. The helper here does that adding for events whose
// handlers take a single bool.
template <class Event>
engine::Subscription Forward(Event& event, Save save) {
    return event.Add(std::move(save));
}
}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs. The lambdas capture nothing because `subscribe` is a plain function pointer; what
// a row needs must come through the record or the callback.
const std::vector<RecordChangeEvent>& RecordChangeEvents() {
    // Subscribed to the sub-records the record holds at the time; a sub-record replaced later (an event record
    // reset, a new seasonal bundle) is followed again only when the whole record is next replaced.
    static const std::vector<RecordChangeEvent> events = {
        {"OnGemsChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.Inventory().OnGemsChanged, std::move(save)); }},
        {"OnPowerUpsChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.Inventory().OnPowerUpsChanged, std::move(save)); }},
        {"OnCakesChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.Inventory().OnCakesChanged, std::move(save)); }},
        {"OnCoinsChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.Inventory().OnCoinsChanged, std::move(save)); }},
        {"OnEnergyChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.EnergyData().OnEnergyChanged, std::move(save)); }},
        {"OnCakesDataChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.CakesData().OnCakesDataChanged, std::move(save)); }},
        {"OnDailyRewardDataChanged", CloudFlag::No,
         [](NewPlayerData& r, Save save) {
             // The bool that this event passes does not decide about the cloud: the row says No,
             // so a raise with true still ends in save(false).
             return Forward(r.DailyRewardData().OnDailyRewardDataChanged, std::move(save));
         }},
        {"OnFacebookDataChanged", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.FacebookData().OnFacebookDataChanged, std::move(save)); }},
        {"OnFBIdsChanged", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.FacebookData().FbIds().OnFBIdsChanged, std::move(save)); }},
        {"OnOfferStateChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.StarterPackData().OnOfferStateChanged, std::move(save)); }},
        {"OnGameEventStateChange", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.OnGameEventStateChange, std::move(save)); }},
        {"OnGiveReward", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.GameEvent().OnGiveReward, std::move(save)); }},
        {"OnSeasonalBundleChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) {
             return Forward(r.SeasonalBundle().OnSeasonalBundleChanged, std::move(save));
         }},
        {"OnPiggyBankClaimed", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.PiggyBank().OnPiggyBankClaimed, std::move(save)); }},
        {"OnCompleteQuest", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.QuestManager().OnCompleteQuest, std::move(save)); }},
        // Never raised: the purchaser type only comes from the stored form.
        {"OnUpdatePurchaserType", CloudFlag::AsPassed,
         [](NewPlayerData& r, Save save) { return Forward(r.OnUpdatePurchaserType, std::move(save)); }},
        {"OnUpdateFirstPurchase", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.OnUpdateFirstPurchase, std::move(save)); }},
        {"OnApplyChanges", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.Settings().OnApplyChanges, std::move(save)); }},
        {"OnUnlockLevel", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.progress->OnUnlockLevel, std::move(save)); }},
        {"OnOfferStarted", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) {
             // This event passes an int ahead of its flag, so Forward does not fit; the small
             // handler drops the int and passes the flag on. The row's Yes then overrides that
             // flag in SubscribeChangeEvents, so an offer start raised with false still reaches
             // the cloud.
             return r.StarterPackData().OnOfferStarted.Add([save](int, bool cloud) { save(cloud); });
         }},
        {"OnDataChanged", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.WelcomeBack().OnDataChanged, std::move(save)); }},
        {"OnUpdateLastPlayedDate", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.OnUpdateLastPlayedDate, std::move(save)); }},
        {"OnDateChanged", CloudFlag::No,
         [](NewPlayerData& r, Save save) { return Forward(r.RateData().OnDateChanged, std::move(save)); }},
        {"FoodTruck.OnPassCurrentLevel", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.FoodTruckData().OnPassCurrentLevel, std::move(save)); }},
        {"SeasonalEvent.OnPassCurrentLevel", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) {
             // The truck, seasonal and festival records each have an event of this name, hence the
             // prefixes in the rows' names.
             return Forward(r.SeasonalEventData().OnPassCurrentLevel, std::move(save));
         }},
        {"FoodFestival.OnPassCurrentLevel", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return Forward(r.FoodFestivalData().OnPassCurrentLevel, std::move(save)); }},
        {"OnNoAdsChanged", CloudFlag::AsPassed,
         [](NewPlayerData& r, Save save) { return Forward(r.OnNoAdsChanged, std::move(save)); }},
        {"OnSecondSessionRewardClaimed", CloudFlag::AsPassed,
         [](NewPlayerData& r, Save save) { return Forward(r.OnSecondSessionRewardClaimed, std::move(save)); }},
    };
    return events;
}

// Meant to run once per record: a second call with the same record and table would add a second
// handler to each event, and one change would then save twice. Tokens are only added to `into`, so
// those of a replaced record stay there until the caller drops them.
void SubscribeChangeEvents(NewPlayerData& record, const std::weak_ptr<int>& recordLife, const Save& save,
                           engine::SubscriptionSet& into, const std::vector<RecordChangeEvent>& events) {
    for (const RecordChangeEvent& event : events) {
        // The handler holds copies of the life pointer, the callback and the cloud rule, not a
        // reference to `event`, because it can be raised long after this loop and after a table
        // passed in by the caller is gone.
        into += event.subscribe(record, [recordLife, save, cloud = event.cloud](bool passed) {
            if (recordLife.expired()) return;
            // For example, OnGemsChanged (Yes) raised with false calls save(true), OnFBIdsChanged
            // (No) raised with true calls save(false), and OnNoAdsChanged (AsPassed) hands on the
            // value it was raised with.
            save(cloud == CloudFlag::AsPassed ? passed : cloud == CloudFlag::Yes);
        });
    }
}
