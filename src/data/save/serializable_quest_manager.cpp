// Writing and reading the daily quests' stored form.
#include "data/save/serializable_quest_manager.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"

nlohmann::ordered_json SerializableQuest::ToJson() const {
    nlohmann::ordered_json j;
    j["obj"] = obj;
    j["cP"] = cP;
    j["tP"] = tP;
    j["rV"] = rV;
    j["tW"] = tW;
    j["tR"] = tR;
    j["pT"] = pT;
    return j;
}

void SerializableQuest::Read(JsonReader& reader) {
    reader.Read("obj", obj);
    reader.Read("cP", cP);
    reader.Read("tP", tP);
    reader.Read("rV", rV);
    reader.Read("tW", tW);
    reader.Read("tR", tR);
    reader.Read("pT", pT);
}

nlohmann::ordered_json SerializableQuestManager::ToJson() const {
    nlohmann::ordered_json j;
    j["cqd"] = cqd;
    j["day"] = day;
    j["cq"] = cq.ToJson();
    return j;
}

void SerializableQuestManager::Read(JsonReader& reader) {
    reader.Read("cqd", cqd);
    reader.Read("day", day);
    reader.ReadObject("cq", [this](JsonReader& quest) { cq.Read(quest); });
}
