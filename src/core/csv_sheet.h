#pragma once
// The comma-separated text of the localization table, read the way the table's authors wrote it: one row per
// line, cells cut at commas, a cell that starts with a double quote runs to the piece that ends with one
// (restoring the commas inside). Doubled quotes are not collapsed and a quoted cell cannot span lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CsvRow {
public:
    static constexpr std::string_view defaultSeparator = ",";

    explicit CsvRow(std::string_view line);

    size_t Count() const { return itemList.size(); }
    const std::string& operator[](size_t index) const { return itemList[index]; }
    auto begin() const { return itemList.begin(); }
    auto end() const { return itemList.end(); }

    std::vector<std::string> itemList;
};

class CsvSheet {
public:
    // Lines end at a line feed, a carriage return, or both; a terminator at the very end starts no row.
    explicit CsvSheet(std::string_view text);

    size_t Count() const { return csvRowList.size(); }
    const CsvRow& operator[](size_t index) const { return csvRowList[index]; }
    auto begin() const { return csvRowList.begin(); }
    auto end() const { return csvRowList.end(); }

    std::vector<CsvRow> csvRowList;
};
