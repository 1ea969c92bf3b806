// Remote level records: the text form and the shape checks of outside tuning.
#include "data/content/remote_level.h"

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"
#include "platform/device/log.h"

// Converts remote level records to and from JSON. The text forms wrap the value forms:
// FromJsonText parses and hands the value to FromJson, and ToJsonText writes what ToJson builds. A
// single record is accepted whole or refused with a reason, while RemoteLevels drops the broken
// records of a list and keeps the rest. Both readers fill a local result first, so `out` changes
// on success alone. A key added to the record must be added to the writing, the required keys and
// the reading together.
nlohmann::ordered_json RemoteLevel::ToJson() const {
    nlohmann::ordered_json j;
    j["rs"] = rs;
    j["lvl"] = lvl;
    j["df"] = df;
    j["tl"] = tl;
    j["lst"] = lst;
    j["nc"] = nc;
    j["mcc"] = mcc;
    j["cms"] = cms;
    j["cwt"] = cwt;
    j["itp"] = itp;
    j["qt"] = qt;
    j["t"] = t;
    j["c"] = c;
    j["d"] = d;
    j["l"] = l;
    j["co"] = co;
    j["ccg"] = ccg;
    j["nb"] = nb;
    j["ng"] = ng;
    j["lc"] = lc;
    j["ld"] = ld;
    j["op"] = op;
    j["tp"] = tp;
    j["thp"] = thp;
    // `mp` and `el` are optional: an unset one is written as null, so the key is still there.
    // Neither is among the keys FromJson requires.
    if (mp) {
        j["mp"] = *mp;
    } else {
        j["mp"] = nullptr;
    }
    if (el) {
        j["el"] = el->ToJson();
    } else {
        j["el"] = nullptr;
    }
    return j;
}

std::string RemoteLevel::ToJsonText() const {
    return WriteJson(ToJson());
}

bool RemoteLevel::FromJson(const nlohmann::json& value, RemoteLevel& out, std::string& error) {
    if (!value.is_object()) {
        error = "a remote level must be an object";
        return false;
    }
    RemoteLevel record;
    JsonReader r(value);
    // Every tuning key must be there: a record that lacks one would retune a level with zeros.
    static const char* const kKeys[] = {"rs", "lvl", "df", "tl", "lst", "nc", "mcc", "cms", "cwt", "itp", "qt", "t",
                                        "c",  "d",   "l",  "co", "ccg", "nb", "ng",  "lc",  "ld",  "op",  "tp", "thp"};
    // Presence is tested before any value is read, and the error names the first key missing in
    // the order of the list.
    for (const char* key : kKeys) {
        if (!r.Has(key)) {
            error = std::string("missing '") + key + "'";
            return false;
        }
    }
    r.Read("rs", record.rs);
    r.Read("lvl", record.lvl);
    r.Read("df", record.df);
    r.Read("tl", record.tl);
    r.Read("lst", record.lst);
    r.Read("nc", record.nc);
    r.Read("mcc", record.mcc);
    r.Read("cms", record.cms);
    r.Read("cwt", record.cwt);
    r.Read("itp", record.itp);
    r.Read("qt", record.qt);
    r.Read("t", record.t);
    r.Read("c", record.c);
    r.Read("d", record.d);
    r.Read("l", record.l);
    r.Read("co", record.co);
    r.Read("ccg", record.ccg);
    r.Read("nb", record.nb);
    r.Read("ng", record.ng);
    r.Read("lc", record.lc);
    r.Read("ld", record.ld);
    r.Read("op", record.op);
    r.Read("tp", record.tp);
    r.Read("thp", record.thp);
    std::vector<int32_t> plates;
    // The plates go through a local list, so `record.mp` stays unset unless the read reports
    // success.
    if (r.Read("mp", plates)) record.mp = std::move(plates);
    // One check covers all the reads above, `mp` included; it has to stay after the last of them.
    if (!r.Ok()) {
        error = r.Error();
        return false;
    }
    // `el` is taken from the raw value because its own FromJson does the reading. A missing key
    // and a null both leave it unset, but a broken part refuses the whole level.
    auto el = value.find("el");
    if (el != value.end() && !el->is_null()) {
        SerializableEventLevel part;
        std::string why;
        if (!SerializableEventLevel::FromJson(*el, part, why)) {
            error = "'el': " + why;
            return false;
        }
        record.el = std::move(part);
    }
    out = std::move(record);
    return true;
}

bool RemoteLevel::FromJsonText(std::string_view text, RemoteLevel& out, std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    return FromJson(parsed.Value(), out, error);
}

// A short text with three of the fields; the value shown as ValueToAdjust is `tl`.
std::string RemoteLevel::ToString() const {
    return "Level: " + std::to_string(lvl) + "\nDifficulty: " + std::to_string(df) +
           "\nValueToAdjust: " + (tl ? "True" : "False");
}

nlohmann::ordered_json RemoteLevels::ToJson() const {
    nlohmann::ordered_json j;
    j["levels"] = nlohmann::ordered_json::array();
    for (const RemoteLevel& level : levels) j["levels"].push_back(level.ToJson());
    return j;
}

std::string RemoteLevels::ToJsonText() const {
    return WriteJson(ToJson());
}

bool RemoteLevels::FromJsonText(std::string_view text, RemoteLevels& out, std::string& error) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    const nlohmann::json& doc = parsed.Value();
    // The order of the tests matters: `doc` is const, and indexing a const object with a key it
    // lacks is undefined in nlohmann::json, so contains() must come first.
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = "remote levels must be an object with a 'levels' array";
        return false;
    }
    RemoteLevels result;
    const auto& list = doc["levels"];
    for (size_t i = 0; i < list.size(); ++i) {
        RemoteLevel record;
        std::string why;
        // A skipped record leaves no gap: if the second of three is broken, the third ends up at
        // index 1. The warning gives the position in the received list.
        if (RemoteLevel::FromJson(list[i], record, why)) {
            result.levels.push_back(std::move(record));
        } else {
            Log::Warning("Remote level " + std::to_string(i) + " skipped: " + why);
        }
    }
    // Skipped records don't make the call fail, so a list in which every record is broken still
    // returns true, with no levels.
    out = std::move(result);
    return true;
}
