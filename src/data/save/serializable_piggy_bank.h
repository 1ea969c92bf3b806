#pragma once
// The stored form of the piggy bank. Its reset date is the raw 64-bit binary date, not a date object.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializablePiggyBank {
    int cA = 0;     // gems held
    int f = 0;      // free bank
    int e = 0;      // enabled
    int t = 0;      // tutorial done
    int l = 0;      // reset date armed
    int64_t r = 0;  // reset date, DateTime::ToBinary

    bool IsNothingNull() const { return true; }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("cA", cA);
        visit("f", f);
        visit("e", e);
        visit("t", t);
        visit("l", l);
        visit("r", r);
    }
};
