#pragma once
// The remote and stored form of an event part (key "el" of a remote level record): type, checkpoint flag, the
// restaurant as world and restaurant positions, the reward's twelve numbers and the imposed levels. Remote text
// is outside input: a form of the wrong shape does not parse.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class EventLevel;
class WorldSettingsSO;

struct SerializableEventLevel {
    int32_t t = 0;                           // EVENT_TYPE
    bool p = false;                          // plateLevel
    int32_t w = 0;                           // world position of the restaurant
    int32_t r = 0;                           // restaurant position in that world
    std::optional<std::vector<int32_t>> rw;  // the reward's twelve numbers; absent without a reward
    std::vector<int32_t> to;                 // toolLevels
    std::vector<int32_t> i;                  // ingredientLevels

    SerializableEventLevel() = default;
    // The form of an event part: w and r name the last world-list entry holding its restaurant, 0 and 0 when
    // none does.
    SerializableEventLevel(const EventLevel& level, const std::vector<WorldSettingsSO*>& worlds);

    // Keys in form order; `rw` is null when absent.
    nlohmann::ordered_json ToJson() const;
    // False, with `error`, when the value is not an object of this shape (every key but `rw` is required).
    static bool FromJson(const nlohmann::json& value, SerializableEventLevel& out, std::string& error);
    template <class V>
    void Fields(V& visit) {
        visit("t", t);
        visit("p", p);
        visit("w", w);
        visit("r", r);
        visit("rw", rw);
        visit("to", to);
        visit("i", i);
    }

    bool operator==(const SerializableEventLevel&) const = default;
};
