#pragma once
// The progress document: the stored form of every world's progress, down through restaurants, zones and plates
// (each form in a file of its own): short keys, booleans as 0/1, lists in order. Each form is made with its
// defaults and filled from the keys a document has.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_world_data.h"

class JsonReader;

struct SerializablePlayerProgressData {
    std::optional<std::vector<SerializableWorldData>> w;

    // The completeness test: a form without `w` is replaced by a fresh progress.
    bool IsNothingNull() const { return w.has_value(); }

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("w", w);
    }
    // False, with `error`, when the text is not a progress document.
    static bool FromJsonText(std::string_view text, SerializablePlayerProgressData& out, std::string& error);
};
