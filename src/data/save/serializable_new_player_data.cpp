// Joining and splitting the save documents, and reading the player document part by part.
#include "data/save/serializable_new_player_data.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/save/stored_form_reads.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"

using nlohmann::ordered_json;

namespace {

template <class Form>
ordered_json PartJson(const std::optional<Form>& part) {
    return part ? part->ToJson() : ordered_json();
}

// Each part gets a reader of its own, so a broken part fails alone and the rest of the document is kept.
template <class Form>
std::optional<Form> ReadPart(const nlohmann::json& document, const char* key) {
    auto found = document.find(key);
    if (found == document.end() || found->is_null()) return std::nullopt;
    Form form;
    JsonReader reader(*found);
    if (reader.IsObject()) form.Read(reader);
    if (!reader.IsObject() || !reader.Ok()) {
        std::string why = reader.IsObject() ? reader.Error() : "not an object";
        Log::Warning(std::string("Player document: part '") + key + "' cannot be read (" + why +
                     "); the record starts it fresh");
        return std::nullopt;
    }
    return form;
}

template <class T>
void ReadScalar(const nlohmann::json& document, const char* key, T& out) {
    JsonReader reader(document);
    if constexpr (std::is_same_v<T, uint32_t>) {
        ReadUInt32(reader, key, out);
    } else {
        reader.Read(key, out);
    }
    if (!reader.Ok()) Log::Warning("Player document: " + reader.Error() + "; the default is kept");
}

std::optional<SerializableDateTime> ReadDate(const nlohmann::json& document, const char* key) {
    JsonReader reader(document);
    std::optional<SerializableDateTime> date = SerializableDateTime::ReadOptional(reader, key);
    if (!reader.Ok()) {
        Log::Warning("Player document: " + reader.Error() + "; the date is read as absent");
        return std::nullopt;
    }
    if (date && !date->IsValidDateTime()) {
        Log::Warning(std::string("Player document: '") + key + "' is no date; it is read as absent");
        return std::nullopt;
    }
    return date;
}

// The fields the bundle and the player document share under the same key, copied one way or the other.
template <class From, class To>
void CopyCommon(const From& from, To& to) {
    to.i = from.i;
    to.e = from.e;
    to.s = from.s;
    to.c = from.c;
    to.d = from.d;
    to.f = from.f;
    to.b = from.b;
    to.y = from.y;
    to.q = from.q;
    to.ft = from.ft;
    to.ff = from.ff;
    to.sd = from.sd;
    to.n = from.n;
    to.z = from.z;
    to.w = from.w;
    to.x = from.x;
    to.j = from.j;
    to.na = from.na;
    to.da = from.da;
    to.db = from.db;
    to.lp = from.lp;
    to.wb = from.wb;
    to.lpi = from.lpi;
    to.ftb = from.ftb;
    to.ftg = from.ftg;
    to.flt = from.flt;
    to.fls = from.fls;
    to.rd = from.rd;
    to.ss = from.ss;
}

}  // namespace

SerializableNewPlayerData::SerializableNewPlayerData(const SerializablePlayerSaveData* player,
                                                     const SerializablePlayerProgressData* progress,
                                                     const SerializablePlayerAchievementData* achievements) {
    if (player) {
        CopyCommon(*player, *this);
        k = player->p;
        v = player->g;
        h = player->t;
        l = player->v;
        r = player->h;
    }
    if (progress) p = *progress;
    if (achievements) a = *achievements;
}

SerializablePlayerSaveData::SerializablePlayerSaveData(const SerializableNewPlayerData& bundle) {
    CopyCommon(bundle, *this);
    p = bundle.k;
    g = bundle.v;
    t = bundle.h;
    v = bundle.l;
    h = bundle.r;
}

ordered_json SerializablePlayerSaveData::ToJson() const {
    ordered_json doc;
    doc["i"] = PartJson(i);
    doc["e"] = PartJson(e);
    doc["s"] = PartJson(s);
    doc["c"] = PartJson(c);
    doc["d"] = PartJson(d);
    doc["f"] = PartJson(f);
    doc["p"] = PartJson(p);
    doc["g"] = PartJson(g);
    doc["b"] = PartJson(b);
    doc["y"] = PartJson(y);
    doc["q"] = PartJson(q);
    doc["ft"] = PartJson(ft);
    doc["ff"] = PartJson(ff);
    doc["sd"] = PartJson(sd);
    doc["t"] = t;
    doc["v"] = v;
    doc["n"] = n;
    doc["h"] = h;
    doc["z"] = PartJson(z);
    doc["w"] = w;
    doc["x"] = x;
    doc["j"] = j;
    doc["na"] = na;
    doc["da"] = PartJson(da);
    doc["db"] = PartJson(db);
    doc["lp"] = PartJson(lp);
    doc["wb"] = PartJson(wb);
    doc["lpi"] = lpi;
    doc["ftb"] = ftb;
    doc["ftg"] = ftg;
    doc["flt"] = flt;
    doc["fls"] = fls;
    doc["rd"] = PartJson(rd);
    doc["ss"] = ss;
    return doc;
}

std::string SerializablePlayerSaveData::ToJsonText() const {
    return WriteJson(ToJson());
}

bool SerializablePlayerSaveData::FromJsonText(std::string_view text, SerializablePlayerSaveData& out,
                                              std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    const nlohmann::json& document = parsed.Value();
    if (!document.is_object()) {
        error = "the player document is not an object";
        return false;
    }
    SerializablePlayerSaveData form;
    form.i = ReadPart<SerializablePlayerInventoryData>(document, "i");
    form.e = ReadPart<SerializablePlayerEnergyData>(document, "e");
    form.s = ReadPart<SerializablePlayerSettingsData>(document, "s");
    form.c = ReadPart<SerializablePlayerCakesData>(document, "c");
    form.d = ReadPart<SerializablePlayerDailyRewardData>(document, "d");
    form.f = ReadPart<SerializablePlayerFacebookData>(document, "f");
    form.p = ReadPart<SerializablePlayerStarterPackData>(document, "p");
    form.g = ReadPart<SerializableGameEvent>(document, "g");
    form.b = ReadPart<SerializableSeasonalBundle>(document, "b");
    form.y = ReadPart<SerializablePiggyBank>(document, "y");
    form.q = ReadPart<SerializableQuestManager>(document, "q");
    form.ft = ReadPart<SerializableFoodTruck>(document, "ft");
    form.ff = ReadPart<SerializableFoodFestivalData>(document, "ff");
    form.sd = ReadPart<SerializableFoodTruck>(document, "sd");
    ReadScalar(document, "t", form.t);
    ReadScalar(document, "v", form.v);
    ReadScalar(document, "n", form.n);
    ReadScalar(document, "h", form.h);
    form.z = ReadPart<SerializablePlayerSubscriptionData>(document, "z");
    ReadScalar(document, "w", form.w);
    ReadScalar(document, "x", form.x);
    ReadScalar(document, "j", form.j);
    ReadScalar(document, "na", form.na);
    form.da = ReadDate(document, "da");
    form.db = ReadDate(document, "db");
    form.lp = ReadDate(document, "lp");
    form.wb = ReadPart<SerializablePlayerWelcomeBackData>(document, "wb");
    ReadScalar(document, "lpi", form.lpi);
    ReadScalar(document, "ftb", form.ftb);
    ReadScalar(document, "ftg", form.ftg);
    ReadScalar(document, "flt", form.flt);
    ReadScalar(document, "fls", form.fls);
    form.rd = ReadPart<SerializablePlayerRateData>(document, "rd");
    ReadScalar(document, "ss", form.ss);
    out = std::move(form);
    error.clear();
    return true;
}
