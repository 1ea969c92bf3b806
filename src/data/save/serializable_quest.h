#pragma once
// The stored form of one daily quest (a total of -1 means there is none).

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializableQuest {
    int obj = 0;  // QUEST_OBJECTIVE
    int cP = 0;   // current progress
    int tP = -1;  // total progress; -1: no quest
    int rV = 0;   // reference value
    int tW = 0;   // target world
    int tR = 0;   // target restaurant
    int pT = 0;   // PlateType value

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("obj", obj);
        visit("cP", cP);
        visit("tP", tP);
        visit("rV", rV);
        visit("tW", tW);
        visit("tR", tR);
        visit("pT", pT);
    }
};
