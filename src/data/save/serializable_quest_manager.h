#pragma once
// The stored form of the daily quests: the quests done on the stored day and the running quest (a total of -1
// means there is none).

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_quest.h"

class JsonReader;

struct SerializableQuestManager {
    int cqd = 0;  // quests done on `day`
    int day = 0;  // day of the year
    SerializableQuest cq;

    bool IsNothingNull() const { return true; }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("cqd", cqd);
        visit("day", day);
        visit("cq", cq);
    }
};
