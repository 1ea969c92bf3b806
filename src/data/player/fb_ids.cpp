// The sent-to record.
#include "data/player/fb_ids.h"

#include "data/player/game_clock.h"
#include "data/util/vrel_utils.h"

// Holds a list of ids under one local date and empties it once that date is a day old. Loading
// copies the stored entries, then the date, then runs the day check; Add and Contains do not look
// at the date themselves.
FBIds::FBIds() : lastDate(GameClock::TodayLocal()) {}

FBIds::FBIds(const SerializableFBIds& stored) {
    for (const auto& entry : stored.ids) {
        ids.push_back(FBId{entry.i, VrelUtils::IntToBool(entry.r), VrelUtils::IntToBool(entry.f)});
    }
    // A record without a date gets the smallest one, so the check below empties its list.
    lastDate = stored.d ? stored.d->ToDateTime() : DateTime::MinValue;
    CheckDate();
}

SerializableFBIds FBIds::Serialize(bool) const {
    SerializableFBIds form;
    for (const auto& entry : ids) {
        form.ids.push_back(
            SerializableFBId{entry.id, VrelUtils::BoolToInt(entry.received), VrelUtils::BoolToInt(entry.fromToday)});
    }
    form.d = SerializableDateTime(lastDate);
    return form;
}

void FBIds::Add(std::string id) {
    ids.push_back(FBId{std::move(id), false, true});
    OnFBIdsChanged.Raise(false);
}

bool FBIds::Contains(std::string_view id) const {
    for (const auto& entry : ids) {
        if (entry.id == id) return true;
    }
    return false;
}

void FBIds::CheckDate() {
    DateTime today = GameClock::TodayLocal();
    if (today - lastDate >= TimeSpan::FromDays(1)) {
        // Re-dated before CleanAll raises the event, so a handler that serializes the record
        // stores today's date.
        lastDate = today;
        CleanAll();
    }
}

void FBIds::CleanAll() {
    ids.clear();
    OnFBIdsChanged.Raise(false);
}
