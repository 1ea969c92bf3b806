#pragma once
// The piggy bank: gems that collect on won levels and empty into the player's gems when claimed. The free bank
// is filled once by its tutorial; claiming it makes the paid bank, which fills up to 200, can be bought from
// 60 % and empties if not bought within 36 hours of reaching that. After the paid bank is bought it is off for
// good. The window, the tutorial and the purchase join with the shop.

#include "data/util/protected_int.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"

struct SerializablePiggyBank;

class PiggyBank {
public:
    // Raised with true after every claim.
    engine::Event<bool> OnPiggyBankClaimed;

    const ProtectedInt FREE_PIGGYBANK_CAPACITY{40};
    const ProtectedInt PIGGYBANK_CAPACITY{200};
    const ProtectedInt FREE_GEMSPERLEVEL{4};
    const ProtectedInt GEMSPERLEVEL{10};
    const int HOURSTORESET = 36;

    // Free, disabled, tutorial not done, empty, the reset date now.
    PiggyBank();
    // None gives the fresh bank. A bank without its tutorial loads disabled; an enabled paid bank whose
    // claimable gems outlived the reset date loads empty.
    explicit PiggyBank(const SerializablePiggyBank* stored);
    PiggyBank(const PiggyBank&) = delete;
    PiggyBank& operator=(const PiggyBank&) = delete;
    virtual ~PiggyBank() = default;
    // The stored form; `local` changes nothing.
    virtual SerializablePiggyBank Serialize(bool local) const;

    int CurrentAmount() const { return m_currentAmount.Value(); }
    int MaxAmount() const;
    // The paid bank's claim threshold: 60 % of the capacity.
    int MinAmount() const;
    int GemsPerlevel() const;
    DateTime ResetDate() const { return m_resetDate; }
    bool Enabled() const { return m_isEnabled; }
    bool IsFree() const { return m_isFree; }
    bool HasAddedGemsInlastLevel() const { return m_hasAddedGemsInLastLevel; }
    bool LockedDate() const { return m_lockedDate; }
    bool HasDoneTutorial() const { return m_hasDoneTutorial; }
    // Whether won and lost levels reach the bank (the enabled paid bank).
    bool IsListening() const { return listening; }
    bool CanBeClaimed() const;

    // Won levels add gems, lost or quit ones clear the added-in-last-level flag (the level manager's events).
    void SubscribeToEvents();
    void DesubscribeToEvents();
    // A won level: up to the capacity; reaching the threshold arms the 36-hour reset once.
    void AddGemsToPiggyBank();
    // A lost or quit level.
    void ResetAddedGems() { m_hasAddedGemsInLastLevel = false; }
    // The free bank becomes the paid one; the paid bank switches off. The caller grants the gems first.
    void Claim();
    float GetCompletionPercentage() const { return GetCompletionPercentage(CurrentAmount()); }
    float GetCompletionPercentage(int amount) const;
    void SetForTutorial();
    void TutorialDone() { m_hasDoneTutorial = true; }

    // Developer operations.
    void FillPiggyBank(bool full);
    void EmptyPiggyBank();
    void Reset() { EmptyPiggyBank(); }
    void ReduceTime(int minutes);
    void FillOneLevelMissing();

private:
    void ArmWhenClaimable();

    ProtectedInt m_currentAmount;
    DateTime m_resetDate;
    bool m_isFree = true;
    bool m_isEnabled = false;
    bool m_hasAddedGemsInLastLevel = false;
    bool m_hasDoneTutorial = false;
    bool m_lockedDate = false;
    bool listening = false;
    engine::SubscriptionSet levelResults;
};
