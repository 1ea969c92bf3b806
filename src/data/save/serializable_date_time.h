#pragma once
// The stored form of one date: its exact 64-bit binary form (ticks and kind), kept as an integer so that no
// date passes through a floating value on its way to the document and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/device/date_time.h"

class JsonReader;

struct SerializableDateTime {
    int64_t d = 0;  // DateTime::ToBinary

    // The minimum date.
    SerializableDateTime() = default;
    explicit SerializableDateTime(DateTime date) : d(date.ToBinary()) {}

    // The date rebuilt from `d`; the minimum date (with a warning) when `d` names none.
    DateTime ToDateTime() const;
    // Whether `d` converts back to a date.
    bool IsValidDateTime() const;
    std::string ToString() const;

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("d", d);
    }

    // The date object under `key`; empty when the key is absent or null.
    static std::optional<SerializableDateTime> ReadOptional(JsonReader& reader, std::string_view key);
    // True when the date is absent or converts back (what a record needs to rebuild from it).
    static bool IsValidOrAbsent(const std::optional<SerializableDateTime>& date) {
        return !date || date->IsValidDateTime();
    }
};
