#pragma once
// When the rating prompt may show again, and whether it should show in this session (a player back after more
// than three days is not asked).

#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class PlayerWelcomeBackData;
struct SerializablePlayerRateData;

class PlayerRateData {
public:
    // Raised with false (a local save) when the date changes.
    engine::Event<bool> OnDateChanged;

    // Never: the maximum date.
    explicit PlayerRateData(const PlayerWelcomeBackData& welcomeBack);
    PlayerRateData(const SerializablePlayerRateData& stored, const PlayerWelcomeBackData& welcomeBack);
    PlayerRateData(const PlayerRateData&) = delete;
    PlayerRateData& operator=(const PlayerRateData&) = delete;
    SerializablePlayerRateData Serialize(bool local) const;

    DateTime Date() const { return date; }
    bool ShouldShow() const { return shouldShow; }
    void UpdateShouldShow(const PlayerWelcomeBackData& welcomeBack);
    // The window chain showed the prompt.
    void ShownInFlux() { shouldShow = false; }
    // Never again.
    void Rated();
    // From now on; asks for a local save as well.
    void DateToNow();

private:
    DateTime date = DateTime::MaxValue;
    bool shouldShow = false;
};
