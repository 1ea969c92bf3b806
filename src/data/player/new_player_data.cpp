// The player record: building it fresh or from its stored form, writing it, and its own operations.
#include "data/player/new_player_data.h"

#include "data/content/seasonal_bundle_so.h"
#include "data/player/game_clock.h"
#include "data/player/record_root.h"
#include "data/player/save_requests.h"
#include "data/save/serializable_new_player_data.h"
#include "data/util/vrel_utils.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"

namespace {

// A stored part is used when present and complete, and when every date it holds converts back: an
// unreadable date would otherwise come back as the minimum date and mislead the record.
template <class Form>
bool Usable(const std::optional<Form>& part, const char* key) {
    // Presence is tested first, since the later checks read the part's content.
    if (!part || !part->IsNothingNull()) return false;
    // Decided at compile time: a stored form without a DatesValid method skips the date check, so
    // one template serves both sorts.
    if constexpr (requires { part->DatesValid(); }) {
        if (!part->DatesValid()) {
            Log::Warning(std::string("Player record: stored part '") + key +
                         "' holds a date that does not convert; it starts fresh");
            return false;
        }
    }
    return true;
}

// For dates that stand alone in the record: an absent or unconvertible one is replaced by itself,
// and the rest of the record is kept.
DateTime DateOr(const std::optional<SerializableDateTime>& stored, DateTime fallback) {
    return stored && stored->IsValidDateTime() ? stored->ToDateTime() : fallback;
}

// Without a root the list is empty, so progress can still be built.
std::vector<WorldSettingsSO*> Worlds(const RecordRoot* gc) {
    return gc ? gc->WorldSettings() : std::vector<WorldSettingsSO*>{};
}

}  // namespace

// Null is a valid answer here, and both constructors pass it on to the parts they build.
const GameSettingsSO* NewPlayerData::Settings(const RecordRoot* gc) const {
    if (!gc || !gc->GameSettings()) {
        // Only tests of other parts build records without content; the game's root always has its settings.
        Log::Info("Player record built without game settings: hearts, prices and limits read as 0");
        return nullptr;
    }
    return gc->GameSettings();
}

// Runs at the end of both constructors, once progress, inventory and the event exist. Without it
// the event has no owner: it would never count as unlocked, and its rewards would reach nobody.
void NewPlayerData::BindOwnedRecords() {
    inventory->SetProgress(progress.get());
    gameEvent->SetPlayer(this);
}

// The order matters. Progress, inventory and energy are made first because later parts receive
// plain pointers to them; a part built earlier would be handed null.
NewPlayerData::NewPlayerData(const RecordRoot* gc) : _gameController(gc) {
    const GameSettingsSO* tuning = Settings(gc);
    inventory = std::make_unique<PlayerInventoryData>(tuning);
    energyData = std::make_unique<PlayerEnergyData>(tuning);
    progress = std::make_unique<PlayerProgressData>(Worlds(gc));
    settings = std::make_unique<PlayerSettingsData>(tuning);
    cakesData = std::make_unique<PlayerCakesData>(tuning);
    dailyRewardData = std::make_unique<PlayerDailyRewardData>();
    facebookData = std::make_unique<PlayerFacebookData>(progress.get(), inventory.get());

    // Receives the record while it is still being built, so during its construction only the parts
    // made above exist.
    starterPackData = std::make_unique<PlayerStarterPackData>(this, tuning);
    gameEvent = std::make_unique<::GameEvent>();
    seasonalBundle = std::make_unique<::SeasonalBundle>();
    piggyBank = std::make_unique<::PiggyBank>();
    // The null means there are no stored quests to start from.
    questManager = std::make_unique<DailyQuestManager>(progress.get(), inventory.get(), nullptr, tuning);

    purchaserType = PURCHASER_TYPE::RAT;
    lastVersion = DeviceInfo::ApplicationVersion();
    firstPurchase = false;
    numberOfSessions = 0;

    subscription = std::make_unique<PlayerSubscriptionData>(inventory.get(), energyData.get());
    achievements = std::make_unique<PlayerAchievementData>();
    foodTruckData = std::make_unique<::FoodTruckData>(progress.get(), gc);
    foodFestivalData = std::make_unique<::FoodFestivalData>(progress.get(), gc);
    seasonalEventData = std::make_unique<::FoodTruckData>(progress.get(), gc);

    rewardedsSeen = interstitialsSeen = 0;
    // The date and the flag for its clock source are set together, here and in both
    // UpdateLastPlayedDate methods, so that the flag describes the date it stands beside.
    lastPlayedDate = GameClock::Now();
    lastPlayedDateFromInternet = GameClock::IsTimeFromInternet();

    // Comes after the last-played date, as in the other constructor, and before the rate record,
    // which needs a reference to it.
    welcomeBack = std::make_unique<PlayerWelcomeBackData>(this, tuning);
    rate = std::make_unique<PlayerRateData>(*welcomeBack);
    BindOwnedRecords();
}

// Each part is judged alone: one that is missing or incomplete starts fresh while the others keep
// their stored state. The order follows the constructor above for the same reason, as the parts
// receive pointers to one another.
NewPlayerData::NewPlayerData(const SerializableNewPlayerData& s, const RecordRoot* gc) : _gameController(gc) {
    const GameSettingsSO* tuning = Settings(gc);
    inventory = Usable(s.i, "i") ? std::make_unique<PlayerInventoryData>(*s.i, tuning)
                                 : std::make_unique<PlayerInventoryData>(tuning);
    energyData = Usable(s.e, "e") ? std::make_unique<PlayerEnergyData>(*s.e, tuning)
                                  : std::make_unique<PlayerEnergyData>(tuning);
    // Progress does not pass through Usable. FromStored gets the stored part or null, together
    // with the worlds, and makes the record from them.
    progress = PlayerProgressData::FromStored(s.p ? &*s.p : nullptr, Worlds(gc));
    settings =
        Usable(s.s, "s") ? std::make_unique<PlayerSettingsData>(*s.s) : std::make_unique<PlayerSettingsData>(tuning);
    cakesData =
        Usable(s.c, "c") ? std::make_unique<PlayerCakesData>(*s.c, tuning) : std::make_unique<PlayerCakesData>(tuning);
    dailyRewardData =
        Usable(s.d, "d") ? std::make_unique<PlayerDailyRewardData>(*s.d) : std::make_unique<PlayerDailyRewardData>();
    facebookData = Usable(s.f, "f") ? std::make_unique<PlayerFacebookData>(*s.f, progress.get(), inventory.get())
                                    : std::make_unique<PlayerFacebookData>(progress.get(), inventory.get());

    starterPackData = Usable(s.k, "k") ? std::make_unique<PlayerStarterPackData>(*s.k, this, tuning)
                                       : std::make_unique<PlayerStarterPackData>(this, tuning);
    // The event and the bundle are tested with their own NothingIsNull instead of Usable. A stored
    // event that passes still has its type checked in GameEvent's constructor.
    gameEvent = s.v && s.v->NothingIsNull() ? std::make_unique<::GameEvent>(*s.v) : std::make_unique<::GameEvent>();
    seasonalBundle =
        s.b && s.b->NothingIsNull() ? std::make_unique<::SeasonalBundle>(*s.b) : std::make_unique<::SeasonalBundle>();
    // The pointer leads into the stored form, which belongs to the caller, so it is good only for
    // the length of this call. Null starts an empty piggy bank.
    piggyBank = std::make_unique<::PiggyBank>(Usable(s.y, "y") ? &*s.y : nullptr);
    questManager = std::make_unique<DailyQuestManager>(progress.get(), inventory.get(),
                                                       Usable(s.q, "q") ? &*s.q : nullptr, tuning);

    // The check comes before the cast and takes RAT as the lowest and AD_WHALE as the highest
    // value. A type added past either end would be read back as RAT until the bounds are moved.
    if (s.h < static_cast<int>(PURCHASER_TYPE::RAT) || s.h > static_cast<int>(PURCHASER_TYPE::AD_WHALE)) {
        Log::Warning("Player record: stored purchaser type " + std::to_string(s.h) + " is unknown; RAT is used");
        purchaserType = PURCHASER_TYPE::RAT;
    } else {
        purchaserType = static_cast<PURCHASER_TYPE>(s.h);
    }
    lastVersion = s.l;
    numberOfSessions = s.n;
    // Flags are stored as integers; Serialize writes them with BoolToInt, the counterpart of this
    // call.
    firstPurchase = VrelUtils::IntToBool(s.r);

    subscription = Usable(s.z, "z") ? std::make_unique<PlayerSubscriptionData>(*s.z, inventory.get(), energyData.get())
                                    : std::make_unique<PlayerSubscriptionData>(inventory.get(), energyData.get());
    achievements =
        Usable(s.a, "a") ? std::make_unique<PlayerAchievementData>(*s.a) : std::make_unique<PlayerAchievementData>();
    foodTruckData = Usable(s.ft, "ft") ? std::make_unique<::FoodTruckData>(*s.ft, progress.get(), gc)
                                       : std::make_unique<::FoodTruckData>(progress.get(), gc);
    foodFestivalData = Usable(s.ff, "ff") ? std::make_unique<::FoodFestivalData>(progress.get(), *s.ff, gc)
                                          : std::make_unique<::FoodFestivalData>(progress.get(), gc);
    // The same class as the food truck, but a separate object under its own key, so the two never
    // share state.
    seasonalEventData = Usable(s.sd, "sd") ? std::make_unique<::FoodTruckData>(*s.sd, progress.get(), gc)
                                           : std::make_unique<::FoodTruckData>(progress.get(), gc);

    rewardedsSeen = s.w;
    interstitialsSeen = s.x;
    firstDailyCoinReward = VrelUtils::IntToBool(s.j);
    // The two reward dates fall back to the minimum date, the earliest possible, so a lost date
    // reads as a reward taken long ago.
    lastHardCurrencyVideoReward = DateOr(s.da, DateTime::MinValue);
    lastCoinVideoReward = DateOr(s.db, DateTime::MinValue);
    // This one falls back to the present instead, so a lost date does not look like a very long
    // absence to the welcome-back state built below.
    lastPlayedDate = DateOr(s.lp, GameClock::Now());
    lastPlayedDateFromInternet = VrelUtils::IntToBool(s.lpi);
    firstTimeBurn = VrelUtils::IntToBool(s.ftb);
    firstTimeGarbage = VrelUtils::IntToBool(s.ftg);
    firstLoseTime = VrelUtils::IntToBool(s.flt);
    firstLoseSecondChance = VrelUtils::IntToBool(s.fls);
    noAdsInterstitial = VrelUtils::IntToBool(s.na);
    secondSessionRewardClaimed = VrelUtils::IntToBool(s.ss);

    // The welcome-back state reads the last-played date set just above.
    welcomeBack = Usable(s.wb, "wb") ? std::make_unique<PlayerWelcomeBackData>(*s.wb, this, tuning)
                                     : std::make_unique<PlayerWelcomeBackData>(this, tuning);
    rate = Usable(s.rd, "rd") ? std::make_unique<PlayerRateData>(*s.rd, *welcomeBack)
                              : std::make_unique<PlayerRateData>(*welcomeBack);
    BindOwnedRecords();
}

NewPlayerData::~NewPlayerData() = default;

// Each key must be the one the stored-form constructor reads, with the same meaning. A new field
// has to be added in both places, or it is lost at the next load. Some parts are always given
// false in place of `local`, so their stored form does not depend on it.
SerializableNewPlayerData NewPlayerData::Serialize(bool local) const {
    SerializableNewPlayerData s;
    s.i = inventory->Serialize(false);
    s.e = energyData->Serialize(local);
    s.p = progress->Serialize(local);
    s.a = achievements->Serialize(local);
    s.s = settings->Serialize(false);
    s.c = cakesData->Serialize(local);
    s.d = dailyRewardData->Serialize(local);
    s.f = facebookData->Serialize(local);
    s.k = starterPackData->Serialize(false);
    s.v = gameEvent->Serialize(local);
    s.b = seasonalBundle->Serialize(local);
    s.y = piggyBank->Serialize(local);
    s.q = questManager->Serialize(local);
    s.ft = foodTruckData->Serialize(local);
    s.ff = foodFestivalData->Serialize(local);
    s.sd = seasonalEventData->Serialize(local);
    s.h = static_cast<int>(purchaserType);
    s.l = lastVersion;
    s.n = numberOfSessions;
    s.r = VrelUtils::BoolToInt(firstPurchase);
    s.z = subscription->Serialize(false);
    s.w = rewardedsSeen;
    s.x = interstitialsSeen;
    s.j = VrelUtils::BoolToInt(firstDailyCoinReward);
    s.na = VrelUtils::BoolToInt(noAdsInterstitial);
    s.da = SerializableDateTime(lastHardCurrencyVideoReward);
    s.db = SerializableDateTime(lastCoinVideoReward);
    // Written along with lpi below, which tells whether this date came from internet time.
    s.lp = SerializableDateTime(lastPlayedDate);
    s.wb = welcomeBack->Serialize(false);
    s.lpi = VrelUtils::BoolToInt(lastPlayedDateFromInternet);
    s.ftb = VrelUtils::BoolToInt(firstTimeBurn);
    s.ftg = VrelUtils::BoolToInt(firstTimeGarbage);
    s.flt = VrelUtils::BoolToInt(firstLoseTime);
    s.fls = VrelUtils::BoolToInt(firstLoseSecondChance);
    s.rd = rate->Serialize(false);
    s.ss = VrelUtils::BoolToInt(secondSessionRewardClaimed);
    return s;
}

// Listeners are told on each call, even when the value stays the same.
void NewPlayerData::SetFirstPurchase(bool purchased) {
    firstPurchase = purchased;
    OnUpdateFirstPurchase.Raise(false);
}

// A plate event held until 12:00 and one arriving for 18:00 of the same day count as the same:
// points stay, flags merge, and the held end time remains 12:00. One ending a day later replaces
// everything, points included.
void NewPlayerData::SetEventFromPlayFab(const ::GameEvent& event) {
    if (gameEvent->SameTypeAndEndDate(event)) {
        gameEvent->UpdateTargetAndReward(event);
    } else {
        // Copies into the existing object instead of making a new one, which would lose its owner,
        // its level handlers and its listeners.
        gameEvent->Copy(event);
    }
    OnGameEventStateChange.Raise(false);
}

// The old object is destroyed here, so a pointer or reference taken to it earlier must be fetched
// again. The new one starts empty from the same progress and root, and the change is saved at
// once.
void NewPlayerData::ResetFoodTruckData() {
    foodTruckData = std::make_unique<::FoodTruckData>(progress.get(), _gameController);
    SaveRequests::LocalSave();
}

// As with the food truck, references to the earlier object end here.
void NewPlayerData::ResetFoodFestivalData() {
    foodFestivalData = std::make_unique<::FoodFestivalData>(progress.get(), _gameController);
    SaveRequests::LocalSave();
}

void NewPlayerData::SetSeasonalBundle(const SeasonalBundleSO& definition) {
    if (seasonalBundle->Type() != SEASONAL_BUNDLES::NONE) {
        Log::Info("SEASONALBUNDLE NO ERA NULL");
        // The same bundle arriving again leaves the held one untouched, so its state survives.
        // Only a different one, or the first after NONE, builds a new object.
        if (seasonalBundle->IsSameSeasonalBundle(definition)) {
            Log::Info("SEASONALBUNDLE ES MISMO SEASONALBUNDLE");
            return;
        }
        Log::Info("SEASONALBUNDLE NO ES MISMO SEASONALBUNDLE");
    } else {
        Log::Info("SEASONALBUNDLE ERA NULL");
    }
    seasonalBundle = std::make_unique<::SeasonalBundle>(definition);
}

// The unnamed bool only selects this overload. The argument's type decides:
// UpdateLastPlayedDate(true) sets the present time, while UpdateLastPlayedDate(1) sets one day
// ahead.
void NewPlayerData::UpdateLastPlayedDate(bool) {
    lastPlayedDate = GameClock::Now();
    lastPlayedDateFromInternet = GameClock::IsTimeFromInternet();
    OnUpdateLastPlayedDate.Raise(false);
}

// Moves the date by whole days from now; a negative number puts it in the past, so -2 reads as
// last played two days ago.
void NewPlayerData::UpdateLastPlayedDate(int days) {
    lastPlayedDate = GameClock::Now().AddDays(days);
    lastPlayedDateFromInternet = GameClock::IsTimeFromInternet();
    OnUpdateLastPlayedDate.Raise(false);
}

void NewPlayerData::GrantNoAdsInterstitial(bool saveCloud) {
    // A repeated grant changes nothing, so it neither tells the listeners nor asks for another
    // save.
    if (noAdsInterstitial) return;
    noAdsInterstitial = true;
    // Listeners receive the save choice with the event. When there are none, the record asks for
    // the save itself, so the grant does not stay in memory only.
    if (OnNoAdsChanged.HasListeners()) {
        OnNoAdsChanged.Raise(saveCloud);
    } else {
        SaveRequests::Save(saveCloud);
    }
}

void NewPlayerData::MarkSecondSessionRewardClaimed(bool saveCloud) {
    if (secondSessionRewardClaimed) return;
    // Set before the event is raised, so a listener that writes the record stores the claimed
    // state. The test above keeps the event to one raise per claim.
    secondSessionRewardClaimed = true;
    OnSecondSessionRewardClaimed.Raise(saveCloud);
}
