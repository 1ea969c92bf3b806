// Game-event rewards: the first-reward amount and the content form.
#include "data/save/serializable_game_event_reward.h"

#include "data/content/content_reader.h"
#include "data/content/powerup_counts.h"
#include "data/content/powerups.h"
#include "data/save/stored_form_fields.h"

// Holds a game-event reward as plain amounts that start at zero, with one boost slot per kind, so
// an untouched reward gives -1 from GetFirstReward. ReadContent fills the same members from
// authored content under long key names.
SerializableGameEventReward::SerializableGameEventReward() : b(kPowerupCount, 0) {}

int SerializableGameEventReward::GetFirstReward() const {
    int first = -1;
    auto take = [&first](int amount) {
        // Each positive amount overwrites the one before: c = 100 and g = 5 with the rest 0 return
        // 5.
        if (amount > 0) first = amount;
    };
    take(c);
    take(g);
    take(h);
    for (int count : b) take(count);
    take(k);
    take(i);
    return first;
}

void SerializableGameEventReward::ReadContent(ContentReader& reader) {
    const std::pair<const char*, int*> items[] = {
        {"coins", &c}, {"gems", &g}, {"hearts", &h}, {"cakes", &k}, {"infiniteHeartsMinutes", &i}};
    for (auto& [key, value] : items) {
        reader.Field(key, *value);
        // The amount is already in its member when this check runs, so a refused value stays
        // there.
        if (*value < 0) reader.Fail(key, "must be 0 or more");
    }
    ReadPowerupCounts(reader, "boosts", b);
}

COOKGAME_STORED_FORM(SerializableGameEventReward)
