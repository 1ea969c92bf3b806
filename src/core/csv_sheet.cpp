// Rows and cells of the localization text.
#include "core/csv_sheet.h"

CsvRow::CsvRow(std::string_view line) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(defaultSeparator, start);
        if (comma == std::string_view::npos) {
            pieces.push_back(line.substr(start));
            break;
        }
        pieces.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }

    std::string accumulator;
    bool insideQuotes = false;
    for (std::string_view piece : pieces) {
        std::string_view text = piece;
        if (!insideQuotes) {
            if (!piece.starts_with('"')) {
                itemList.emplace_back(piece);
                continue;
            }
            insideQuotes = true;
            text.remove_prefix(1);
        }
        accumulator.append(text);
        accumulator.push_back(',');
        if (piece.ends_with('"')) {
            // Without the comma just added and the closing quote; a lone quote leaves an empty cell.
            size_t keep = accumulator.size() >= 2 ? accumulator.size() - 2 : 0;
            itemList.emplace_back(accumulator.substr(0, keep));
            accumulator.clear();
            insideQuotes = false;
        }
    }
    // A quoted cell still open at the end of the line is dropped.
}

CsvSheet::CsvSheet(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            csvRowList.emplace_back(text.substr(start));
            break;
        }
        csvRowList.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}
