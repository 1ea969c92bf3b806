// The starter-pack offer's state.
#include "data/player/player_starter_pack_data.h"

#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"
#include "data/save/serializable_player_starter_pack_data.h"

// Tracks one limited-time offer through its index, two times and two flags, where index -1 means
// no offer. StartOffer fills these in, PanelShown and FinalChanceShown move the offer along, and
// FinishOffer clears it. GetOfferState works the state out on demand from the clock, so no event
// is raised at the moment an offer runs out. Code that shows the state has to ask again as time
// passes.
PlayerStarterPackData::PlayerStarterPackData(const NewPlayerData* owner, const GameSettingsSO* settings)
    : _owner(owner), _settings(settings) {}

// A missing expiry reads as the minimum date, so such an offer counts as already run out; a
// missing last chance reads as the maximum date, the same value a new offer gets.
PlayerStarterPackData::PlayerStarterPackData(const SerializablePlayerStarterPackData& stored,
                                             const NewPlayerData* owner, const GameSettingsSO* settings)
    : offer(stored.o),
      offerExpires(stored.e ? stored.e->ToDateTime() : DateTime::MinValue),
      lastChance(stored.l ? stored.l->ToDateTime() : DateTime::MaxValue),
      lastChanceShown(VrelUtils::IntToBool(stored.c)),
      panelShown(VrelUtils::IntToBool(stored.p)),
      _owner(owner),
      _settings(settings) {}

SerializablePlayerStarterPackData PlayerStarterPackData::Serialize(bool) const {
    SerializablePlayerStarterPackData form;
    form.o = offer;
    form.e = SerializableDateTime(offerExpires);
    form.l = SerializableDateTime(lastChance);
    form.c = VrelUtils::BoolToInt(lastChanceShown);
    form.p = VrelUtils::BoolToInt(panelShown);
    return form;
}

bool PlayerStarterPackData::StartOffer(int offerIndex) {
    // This overload is the one that refuses after a purchase; the one taking hours starts the
    // offer without asking.
    if (_owner && _owner->FirstPurchase()) return false;
    const InAppSO* catalogue = _settings ? _settings->InAppSO() : nullptr;
    if (!catalogue) {
        Log::Error("Starter pack: no shop catalogue in the game settings; no offer starts");
        return false;
    }
    // The remote value arrives with the analytics service; until then the catalogue's hours hold.
    StartOffer(offerIndex, catalogue->StarterPackHours(std::nullopt));
    return true;
}

void PlayerStarterPackData::StartOffer(int offerIndex, int hours) {
    offer = offerIndex;
    offerExpires = GameClock::Now().AddHours(hours);
    lastChance = DateTime::MaxValue;
    lastChanceShown = false;
    // Clearing the flag makes the new offer ACTIVE_NOT_SHOWN until PanelShown is called.
    panelShown = false;
    OnOfferStarted.Raise(offerIndex, true);
    OnOfferStateChanged.Raise(true);
}

void PlayerStarterPackData::FinishOffer() {
    // The index is kept aside because the reset below overwrites it with -1 and OnOfferFinish has
    // to report which offer ended.
    int finished = offer;
    offer = -1;
    offerExpires = DateTime::MinValue;
    lastChance = DateTime::MaxValue;
    lastChanceShown = true;
    panelShown = true;
    OnOfferStateChanged.Raise(true);
    OnOfferFinish.Raise(finished);
}

void PlayerStarterPackData::FinalChanceShown() {
    lastChanceShown = true;
    const InAppSO* catalogue = _settings ? _settings->InAppSO() : nullptr;
    // Without a catalogue the wait is 0 hours, so the stored time is the present moment.
    lastChance = GameClock::Now().AddHours(catalogue ? catalogue->StarterPackWaitHours() : 0);
    OnOfferStateChanged.Raise(true);
    OnOfferLastChance.Raise(offer);
}

// Example for offer 2 expiring at 12:00 with its panel shown: at 11:59 it is ACTIVE, at 12:00
// exactly the strict comparison fails and it is LAST_CHANCE, and after FinalChanceShown it is END.
PlayerStarterPackData::STATE PlayerStarterPackData::GetOfferState() const {
    if (offer == -1) return STATE::END;
    if (GameClock::Now() < offerExpires) return panelShown ? STATE::ACTIVE : STATE::ACTIVE_NOT_SHOWN;
    return lastChanceShown ? STATE::END : STATE::LAST_CHANCE;
}

void PlayerStarterPackData::SetOfferExpiresToThirtySeconds() {
    offerExpires = GameClock::Now().AddSeconds(15);
    OnOfferStateChanged.Raise(true);
}

void PlayerStarterPackData::SetLastChanceToThirtySeconds() {
    lastChance = GameClock::Now().AddSeconds(15);
    OnOfferStateChanged.Raise(true);
}
