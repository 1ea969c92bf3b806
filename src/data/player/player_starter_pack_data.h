#pragma once
// The starter-pack offer of a player who has bought nothing yet: a discounted bundle for a limited time, then
// one last chance, then the end. Its state follows from the stored times and the game clock. The popup and the
// side button join with the shop.

#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class GameSettingsSO;
class NewPlayerData;
struct SerializablePlayerStarterPackData;

class PlayerStarterPackData {
public:
    enum class STATE { ACTIVE_NOT_SHOWN = 0, ACTIVE = 1, WAITING_LAST_CHANCE = 2, LAST_CHANCE = 3, END = 4 };

    // Raised with true (also a cloud save) when the offer starts, finishes or shows its last chance.
    engine::Event<bool> OnOfferStateChanged;
    // (offer index, true) when an offer starts, before OnOfferStateChanged.
    engine::Event<int, bool> OnOfferStarted;
    engine::Event<int> OnOfferLastChance;
    // The index of the offer that finished.
    engine::Event<int> OnOfferFinish;

    // No offer. `owner` answers whether a purchase was made; `settings` give the catalogue's hours.
    PlayerStarterPackData(const NewPlayerData* owner, const GameSettingsSO* settings);
    PlayerStarterPackData(const SerializablePlayerStarterPackData& stored, const NewPlayerData* owner,
                          const GameSettingsSO* settings);
    PlayerStarterPackData(const PlayerStarterPackData&) = delete;
    PlayerStarterPackData& operator=(const PlayerStarterPackData&) = delete;
    virtual ~PlayerStarterPackData() = default;
    // The stored form; `local` changes nothing.
    virtual SerializablePlayerStarterPackData Serialize(bool local) const;

    int Offer() const { return offer; }
    DateTime OfferExpires() const { return offerExpires; }
    DateTime LastChance() const { return lastChance; }
    bool LastChanceShown() const { return lastChanceShown; }
    bool IsPanelShown() const { return panelShown; }

    // Only for a player without a purchase, for the catalogue's offer hours.
    bool StartOffer(int offerIndex);
    void StartOffer(int offerIndex, int hours);
    void FinishOffer();
    void FinalChanceShown();
    STATE GetOfferState() const;
    void PanelShown() { panelShown = true; }
    // Developer shortcuts: the offer or the last chance ends in 15 seconds.
    void SetOfferExpiresToThirtySeconds();
    void SetLastChanceToThirtySeconds();

private:
    int offer = -1;
    DateTime offerExpires = DateTime::MinValue;
    DateTime lastChance = DateTime::MaxValue;
    bool lastChanceShown = false;
    bool panelShown = true;
    const NewPlayerData* _owner = nullptr;
    const GameSettingsSO* _settings = nullptr;
};
