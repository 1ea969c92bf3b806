#pragma once
// The stored form of the player's timed game event, which is also the text form of the backend's event
// definition. An event of type NONE (-1) is written with its type alone.

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"
#include "data/save/serializable_game_event_reward.h"

class GameEvent;
class JsonReader;

struct SerializableGameEvent {
    static constexpr int kNone = -1;  // GAME_EVENT::NONE

    int t = 0;                                                  // GAME_EVENT
    std::optional<SerializableDateTime> e;                      // end
    std::optional<std::vector<int>> p;                          // target points per step
    std::optional<std::vector<SerializableGameEventReward>> r;  // reward per step
    std::optional<std::vector<int>> g;                          // reward given per step, 0/1
    int c = 0;                                                  // current points
    bool n = false;                                             // new

    // What a document without the keys reads as: type 0, no end, three zero targets, three empty rewards and
    // three zero flags.
    SerializableGameEvent();
    explicit SerializableGameEvent(const GameEvent& event);

    // Type NONE, or an end that converts to a date and non-empty targets, rewards and flags.
    bool NothingIsNull() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("t", t);
        // No event is written by its type alone; a read still takes every key the document has.
        if (V::kWrites && t == kNone) return;
        visit("e", e);
        visit("p", p);
        visit("r", r);
        visit("g", g);
        visit("c", c);
        visit("n", n);
    }
};
