// The piggy bank's model.
#include "data/player/piggy_bank.h"

#include <algorithm>
#include <cmath>

#include "data/player/game_clock.h"
#include "data/player/level_events.h"
#include "data/save/serializable_piggy_bank.h"
#include "data/util/vrel_utils.h"

// Won levels feed gems into a capped balance, and reaching the claim threshold sets a deadline
// that is acted on only when a stored bank is loaded; nothing here empties a running bank when the
// date passes. The free or paid flag selects capacity, gems per win and claim rule, so it must be
// right before any of them is read. Claiming moves a free bank to paid and a paid one to disabled.
PiggyBank::PiggyBank() : m_resetDate(GameClock::Now()) {}

PiggyBank::PiggyBank(const SerializablePiggyBank* stored) : PiggyBank() {
    if (!stored) return;
    // Restored before the amount, because MaxAmount() reads it: a stored 250 is cut to 200 in a
    // paid bank but to 40 in a free one.
    m_isFree = VrelUtils::IntToBool(stored->f);
    // A document from outside may hold any amount; the bank never holds more than its capacity.
    m_currentAmount = ProtectedInt(std::clamp(stored->cA, 0, MaxAmount()));
    m_isEnabled = VrelUtils::IntToBool(stored->e);
    m_hasDoneTutorial = VrelUtils::IntToBool(stored->t);
    m_lockedDate = VrelUtils::IntToBool(stored->l);
    m_resetDate = DateTime::FromBinary(stored->r);
    if (!m_hasDoneTutorial) m_isEnabled = false;
    if (m_isEnabled && m_hasDoneTutorial && !m_isFree) {
        // With the date passed, 150 gems are emptied while 110 stay, being under the threshold of
        // 120. Dropping the lock lets the refilled bank set a new deadline.
        if (CanBeClaimed() && m_resetDate < GameClock::Now()) {
            m_currentAmount = ProtectedInt(0);
            m_lockedDate = false;
        }
        SubscribeToEvents();
    }
    m_hasAddedGemsInLastLevel = false;
}

void PiggyBank::SubscribeToEvents() {
    // A second set of handlers would add the gems twice for one win.
    if (listening) return;
    listening = true;
    levelResults += LevelEvents::OnGameWin.Add([this] { AddGemsToPiggyBank(); });
    levelResults += LevelEvents::OnGameLose.Add([this] { ResetAddedGems(); });
}

void PiggyBank::DesubscribeToEvents() {
    listening = false;
    levelResults.Reset();
}

SerializablePiggyBank PiggyBank::Serialize(bool) const {
    SerializablePiggyBank form;
    form.cA = m_currentAmount.Value();
    form.f = VrelUtils::BoolToInt(m_isFree);
    form.e = VrelUtils::BoolToInt(m_isEnabled);
    form.t = VrelUtils::BoolToInt(m_hasDoneTutorial);
    form.l = VrelUtils::BoolToInt(m_lockedDate);
    form.r = m_resetDate.ToBinary();
    return form;
}

int PiggyBank::MaxAmount() const {
    return m_isFree ? FREE_PIGGYBANK_CAPACITY.Value() : PIGGYBANK_CAPACITY.Value();
}

int PiggyBank::MinAmount() const {
    // Gives 120 for the paid capacity of 200.
    return static_cast<int>(std::floor(MaxAmount() * 0.6));
}

int PiggyBank::GemsPerlevel() const {
    return m_isFree ? FREE_GEMSPERLEVEL.Value() : GEMSPERLEVEL.Value();
}

bool PiggyBank::CanBeClaimed() const {
    return m_isFree ? CurrentAmount() >= MaxAmount() : CurrentAmount() >= MinAmount();
}

void PiggyBank::ArmWhenClaimable() {
    // The lock keeps the first deadline: reaching 120 sets it, and the win that makes 130 does not
    // push it back.
    if (CanBeClaimed() && !m_lockedDate) {
        m_lockedDate = true;
        m_resetDate = GameClock::Now().AddHours(HOURSTORESET);
    }
}

void PiggyBank::AddGemsToPiggyBank() {
    if (CurrentAmount() >= MaxAmount()) {
        m_hasAddedGemsInLastLevel = false;
        return;
    }
    // A paid bank at 195 gains only 5 and stops at 200.
    m_currentAmount = ProtectedInt(std::min(MaxAmount(), std::max(0, CurrentAmount() + GemsPerlevel())));
    m_hasAddedGemsInLastLevel = true;
    ArmWhenClaimable();
}

void PiggyBank::Claim() {
    if (m_isFree) {
        m_isFree = false;
        SubscribeToEvents();
    } else {
        m_isEnabled = false;
        DesubscribeToEvents();
    }
    m_currentAmount = ProtectedInt(0);
    // Raised last, so handlers find the flags already switched and the balance at zero.
    OnPiggyBankClaimed.Raise(true);
}

float PiggyBank::GetCompletionPercentage(int amount) const {
    return static_cast<float>(amount) / static_cast<float>(MaxAmount());
}

void PiggyBank::SetForTutorial() {
    m_isFree = true;
    m_isEnabled = true;
    m_currentAmount = ProtectedInt(FREE_PIGGYBANK_CAPACITY.Value());
}

void PiggyBank::FillPiggyBank(bool full) {
    m_currentAmount = ProtectedInt(full ? MaxAmount() : MinAmount());
    ArmWhenClaimable();
}

void PiggyBank::EmptyPiggyBank() {
    m_currentAmount = ProtectedInt(0);
    m_lockedDate = false;
}

void PiggyBank::ReduceTime(int minutes) {
    // Counts from now and replaces the old date, so a negative value puts the deadline in the
    // past.
    m_resetDate = GameClock::Now().AddMinutes(minutes);
}

void PiggyBank::FillOneLevelMissing() {
    // For the paid bank this is 120 - 10 = 110, so the next win reaches the threshold and, with
    // the lock cleared, sets the deadline.
    m_currentAmount = ProtectedInt(MinAmount() - GemsPerlevel());
    m_lockedDate = false;
}
