#pragma once
// Reads the stored forms need beyond the JSON reader's own: unsigned 32-bit counters, refused (as a failure
// of the form) when the document holds a negative or too large number.

#include <cstdint>
#include <string_view>
#include <vector>

class JsonReader;

bool ReadUInt32(JsonReader& reader, std::string_view key, uint32_t& out);
bool ReadUInt32Array(JsonReader& reader, std::string_view key, std::vector<uint32_t>& out);
