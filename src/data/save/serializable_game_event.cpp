// Writing and reading the game event's stored form.
#include "data/save/serializable_game_event.h"

#include <nlohmann/json.hpp>

#include "data/util/vrel_utils.h"
#include "data/player/game_event.h"
#include "platform/device/json_io.h"

SerializableGameEvent::SerializableGameEvent()
    : p(std::vector<int>(3, 0)), r(std::vector<SerializableGameEventReward>(3)), g(std::vector<int>(3, 0)) {}

SerializableGameEvent::SerializableGameEvent(const GameEvent& event) : t(static_cast<int>(event.Type())) {
    if (event.Type() == GAME_EVENT::NONE) return;
    e = SerializableDateTime(event.EndTime());
    p = event.TargetPoints();
    r.emplace();
    for (const auto& reward : event.Rewards()) r->push_back(reward.Serialize());
    g = VrelUtils::BoolArrayToInt(event.GivenReward());
    c = event.Current();
    n = event.IsNew();
}

bool SerializableGameEvent::NothingIsNull() const {
    if (t == static_cast<int>(GAME_EVENT::NONE)) return true;
    return e && e->IsValidDateTime() && p && !p->empty() && r && !r->empty() && g && !g->empty();
}

nlohmann::ordered_json SerializableGameEvent::ToJson() const {
    nlohmann::ordered_json j;
    j["t"] = t;
    if (t == static_cast<int>(GAME_EVENT::NONE)) return j;
    j["e"] = e ? e->ToJson() : nlohmann::ordered_json();
    j["p"] = p ? nlohmann::ordered_json(*p) : nlohmann::ordered_json();
    if (r) {
        j["r"] = nlohmann::ordered_json::array();
        for (const auto& reward : *r) j["r"].push_back(reward.ToJson());
    } else {
        j["r"] = nullptr;
    }
    j["g"] = g ? nlohmann::ordered_json(*g) : nlohmann::ordered_json();
    j["c"] = c;
    j["n"] = n;
    return j;
}

void SerializableGameEvent::Read(JsonReader& reader) {
    reader.Read("t", t);
    if (auto end = SerializableDateTime::ReadOptional(reader, "e")) e = end;
    std::vector<int> targets;
    if (reader.Read("p", targets)) p = std::move(targets);
    std::vector<SerializableGameEventReward> stepRewards;
    if (reader.ReadArray("r", [&stepRewards](JsonReader& element, size_t) {
            SerializableGameEventReward reward;
            reward.Read(element);
            stepRewards.push_back(std::move(reward));
        })) {
        r = std::move(stepRewards);
    }
    std::vector<int> flags;
    if (reader.Read("g", flags)) g = std::move(flags);
    reader.Read("c", c);
    reader.Read("n", n);
}
