#pragma once
// The stored forms of the player's own sub-records (inventory, hearts, settings, cakes, daily login, social,
// rating, welcome-back) and of the achievements document: short keys, flags as 0/1, dates as
// SerializableDateTime. A key whose absence makes the form incomplete is optional here; each form's
// completeness test says when the record is rebuilt fresh instead.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"
#include "data/save/serializable_fb_ids.h"

class JsonReader;

struct SerializablePlayerInventoryData {
    int g = 0;                               // gems
    std::optional<std::vector<uint32_t>> p;  // count per POWERUPS kind
    uint32_t c = 0;                          // mini cakes

    bool IsNothingNull() const { return p.has_value(); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("g", g);
        visit("p", p);
        visit("c", c);
    }
};

struct SerializablePlayerEnergyData {
    int c = 0;                              // hearts
    std::optional<SerializableDateTime> e;  // next heart
    std::optional<SerializableDateTime> i;  // end of infinite hearts
    std::optional<SerializableDateTime> d;  // daily free heart available again

    bool IsNothingNull() const { return e && i && d; }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("c", c);
        visit("e", e);
        visit("i", i);
        visit("d", d);
    }
};

struct SerializablePlayerSettingsData {
    int m = 0;                          // music muted
    int s = 0;                          // sound effects muted
    int f = 0;                          // all notifications muted
    std::optional<std::vector<int>> n;  // muted, per NOTIFICATIONS kind
    int l = 0;                          // SystemLanguage

    bool IsNothingNull() const { return n && !n->empty(); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("m", m);
        visit("s", s);
        visit("f", f);
        visit("n", n);
        visit("l", l);
    }
};

struct SerializablePlayerCakesData {
    int l = 0;                              // giveaway level
    std::optional<SerializableDateTime> t;  // last pickup
    std::optional<SerializableDateTime> r;  // next cake ready

    bool IsNothingNull() const { return t.has_value(); }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("t", t);
        visit("r", r);
    }
};

struct SerializablePlayerDailyRewardData {
    int l = 0;                                    // day of the year of the last login reward
    int t = 0;                                    // login rewards taken
    std::vector<int> c = std::vector<int>(7, 0);  // claimed rewards per day of the week

    bool IsNothingNull() const { return true; }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("t", t);
        visit("c", c);
    }
};

struct SerializablePlayerFacebookData {
    int r = 0;                           // social-login reward taken
    std::optional<SerializableFBIds> i;  // friends a life was sent to today
    int f = 0;                           // fan-page reward taken
    int l = 0;                           // levels before the fan-page prompt

    bool IsNothingNull() const { return i.has_value(); }
    bool DatesValid() const { return !i || i->DatesValid(); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("r", r);
        visit("i", i);
        visit("f", f);
        visit("l", l);
    }
};

struct SerializablePlayerRateData {
    std::optional<SerializableDateTime> d;  // the rating prompt may show after it

    bool IsNothingNull() const { return d.has_value(); }
    bool DatesValid() const { return SerializableDateTime::IsValidOrAbsent(d); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("d", d);
    }
};

struct SerializablePlayerWelcomeBackData {
    std::optional<SerializableDateTime> l;  // last welcome-back reward received
    std::optional<SerializableDateTime> n;  // next reminder due

    bool IsNothingNull() const { return l.has_value(); }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("n", n);
    }
};

struct SerializableAchievementData {
    int a = 0;  // AchievementType
    int p = 0;  // PlateType
    int w = 0;  // stars-in-world target
    int q = 0;  // current quantity
    int l = 0;  // tiers claimed
    int s = 0;  // shown, 0/1

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("a", a);
        visit("p", p);
        visit("w", w);
        visit("q", q);
        visit("l", l);
        visit("s", s);
    }
};

// The achievements document.
struct SerializablePlayerAchievementData {
    int l = 0;  // day of the year of the last daily achievement update
    std::optional<std::vector<SerializableAchievementData>> a;

    bool IsNothingNull() const { return a.has_value(); }
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("a", a);
    }
    // The document is outside input: an entry that cannot be read is left out and an `l` of the wrong kind
    // stays 0, each with a warning. False, with `error`, only when the text is no JSON object.
    static bool FromJsonText(std::string_view text, SerializablePlayerAchievementData& out, std::string& error);
};
