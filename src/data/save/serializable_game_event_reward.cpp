// Game-event rewards: the first-reward amount and the content form.
#include "data/save/serializable_game_event_reward.h"

#include <nlohmann/json.hpp>

#include "data/content/content_reader.h"
#include "data/content/powerup_counts.h"
#include "data/content/powerups.h"
#include "platform/device/json_io.h"

SerializableGameEventReward::SerializableGameEventReward() : b(kPowerupCount, 0) {}

int SerializableGameEventReward::GetFirstReward() const {
    int first = -1;
    auto take = [&first](int amount) {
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
        if (*value < 0) reader.Fail(key, "must be 0 or more");
    }
    ReadPowerupCounts(reader, "boosts", b);
}

nlohmann::ordered_json SerializableGameEventReward::ToJson() const {
    nlohmann::ordered_json j;
    j["c"] = c;
    j["g"] = g;
    j["h"] = h;
    j["b"] = b;
    j["k"] = k;
    j["i"] = i;
    return j;
}

void SerializableGameEventReward::Read(JsonReader& reader) {
    reader.Read("c", c);
    reader.Read("g", g);
    reader.Read("h", h);
    reader.Read("b", b);
    reader.Read("k", k);
    reader.Read("i", i);
}
