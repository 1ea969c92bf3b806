#pragma once
// The remote tuning record of one difficulty variant (backend title data "World0".."World3" and the
// remote configuration's "Level1"), and a world's list of them. Remote text is outside input: a
// record that does not parse is refused, never half-read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_event_level.h"

struct RemoteLevel {
    int32_t rs = 0;   // restaurant index in the world
    int32_t lvl = 0;  // level slot index in the restaurant
    int32_t df = 0;   // difficulty index in the slot
    bool tl = false;
    float lst = 0;
    int32_t nc = 0;
    int32_t mcc = 0;
    float cms = 0;
    float cwt = 0;
    float itp = 0;
    float qt = 0;
    float t = 0;
    int32_t c = 0;
    int32_t d = 0;
    int32_t l = 0;
    int32_t co = 0;
    bool ccg = false;
    bool nb = false;
    bool ng = false;
    int32_t lc = 0;
    int32_t ld = 0;
    float op = 0;
    float tp = 0;
    float thp = 0;
    std::optional<std::vector<int32_t>> mp;    // absent in a record that lacks it
    std::optional<SerializableEventLevel> el;  // the event part of an event level; absent (null) otherwise

    // The JSON object, keys in record order; `el` is null when absent.
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // False, with `error` set, when the value is not a record of this shape.
    static bool FromJson(const nlohmann::json& value, RemoteLevel& out, std::string& error);
    static bool FromJsonText(std::string_view text, RemoteLevel& out, std::string& error);
    // "Level: <lvl>\nDifficulty: <df>\nValueToAdjust: True|False" (diagnostics).
    std::string ToString() const;

    // The keys in record order, visited both to write and to read (data/save/stored_form_fields.h); the optional ones
    // may be missing from a record, every other one must be there.
    template <class V>
    void Fields(V& visit) {
        visit("rs", rs);
        visit("lvl", lvl);
        visit("df", df);
        visit("tl", tl);
        visit("lst", lst);
        visit("nc", nc);
        visit("mcc", mcc);
        visit("cms", cms);
        visit("cwt", cwt);
        visit("itp", itp);
        visit("qt", qt);
        visit("t", t);
        visit("c", c);
        visit("d", d);
        visit("l", l);
        visit("co", co);
        visit("ccg", ccg);
        visit("nb", nb);
        visit("ng", ng);
        visit("lc", lc);
        visit("ld", ld);
        visit("op", op);
        visit("tp", tp);
        visit("thp", thp);
        visit("mp", mp);
        visit("el", el);
    }
};

struct RemoteLevels {
    std::vector<RemoteLevel> levels;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // Records that do not parse are skipped with a warning; false when the text is no such object.
    static bool FromJsonText(std::string_view text, RemoteLevels& out, std::string& error);
};
