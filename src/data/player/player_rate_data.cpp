// The rating prompt's date.
#include "data/player/player_rate_data.h"

#include "data/player/game_clock.h"
#include "data/player/player_welcome_back_data.h"
#include "data/player/save_requests.h"
#include "data/save/serializable_player_data.h"
#include "platform/device/log.h"

// Keeps the date after which the rating prompt may appear and combines it with the welcome-back
// state into a per-session flag. Both constructors compute that flag once. Later date changes
// raise OnDateChanged but leave the flag as it is until UpdateShouldShow runs again.
PlayerRateData::PlayerRateData(const PlayerWelcomeBackData& welcomeBack) {
    Log::Info("Rate date: " + date.ToString());
    UpdateShouldShow(welcomeBack);
}

PlayerRateData::PlayerRateData(const SerializablePlayerRateData& stored, const PlayerWelcomeBackData& welcomeBack)
    : date(stored.d ? stored.d->ToDateTime() : DateTime::MaxValue) {
    Log::Info("Rate date: " + date.ToString());
    UpdateShouldShow(welcomeBack);
}

SerializablePlayerRateData PlayerRateData::Serialize(bool) const {
    SerializablePlayerRateData form;
    form.d = SerializableDateTime(date);
    return form;
}

void PlayerRateData::UpdateShouldShow(const PlayerWelcomeBackData& welcomeBack) {
    // The state test relies on the enum's order: only values below MORE_THAN_3 pass. At the
    // maximum date the clock test fails, so neither a fresh nor a rated record shows the prompt.
    shouldShow = welcomeBack.State() < PlayerWelcomeBackData::STATE::MORE_THAN_3 && GameClock::Now() > date;
}

void PlayerRateData::Rated() {
    date = DateTime::MaxValue;
    OnDateChanged.Raise(false);
    Log::Info("Rate date: " + date.ToString());
}

void PlayerRateData::DateToNow() {
    date = GameClock::Now();
    OnDateChanged.Raise(false);
    SaveRequests::LocalSave();
    Log::Info("Rate date: " + date.ToString());
}
