#pragma once
// The stored forms of the progress tree (the progress document): short keys, booleans as 0/1,
// lists in order. Each form is made with its defaults and filled from the keys a document has.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializablePlateData {
    int t = 0;           // plate tool level
    std::vector<int> i;  // ingredient levels

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("t", t);
        visit("i", i);
    }
};

struct SerializableZoneData {
    SerializablePlateData p;
    std::vector<int> t;  // tool levels

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("p", p);
        visit("t", t);
    }
};

struct SerializableRestaurantData {
    std::vector<SerializableZoneData> z;
    std::vector<int> d;  // LEVEL_DIFFICULTY of each level
    std::vector<int> a;  // attempts of each level
    int u = 0;           // upgraded, 0/1
    std::vector<int> f;  // farm level: [level index, difficulty index]
    int r = 0;           // RESTAURANT_REWARD

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("z", z);
        visit("d", d);
        visit("a", a);
        visit("u", u);
        visit("f", f);
        visit("r", r);
    }
};

struct SerializableWorldData {
    int c = 0;  // coins
    std::vector<SerializableRestaurantData> r;
    int w = 0;  // completed, 0/1

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("c", c);
        visit("r", r);
        visit("w", w);
    }
};

struct SerializablePlayerProgressData {
    std::optional<std::vector<SerializableWorldData>> w;

    // The completeness test: a form without `w` is replaced by a fresh progress.
    bool IsNothingNull() const { return w.has_value(); }

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    void Read(JsonReader& reader);
    // The keys in document order, visited both to write and to read (stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("w", w);
    }
    // False, with `error`, when the text is not a progress document.
    static bool FromJsonText(std::string_view text, SerializablePlayerProgressData& out, std::string& error);
};
