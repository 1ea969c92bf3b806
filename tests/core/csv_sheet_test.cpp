// How the localization text is cut into rows and cells, quoted cells and line endings included.
#include "core/csv_sheet.h"

#include <gtest/gtest.h>

namespace {

// Feeds single lines to CsvRow and whole texts to CsvSheet from tables of cases. Rows are compared
// cell by cell, sheets only by the first cell of each row.
struct RowCase {
    const char* line;
    std::vector<std::string> cells;
};

TEST(CsvRowTest, CutsAtCommasAndJoinsQuotedCells) {
    // Only a quote at the start of a cell joins what follows, and doubled quotes inside stay
    // doubled. In `key,"never closed,still open` the unfinished cell is dropped, which leaves
    // `key`.
    const RowCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,", {"a", "", ""}},
        {"", {""}},
        {"key,\"Hello, world\",Hola", {"key", "Hello, world", "Hola"}},
        {"key,\"a,b,c\",d", {"key", "a,b,c", "d"}},
        {"\"quoted key\",v", {"quoted key", "v"}},
        {"key,\"x\",\"y\"", {"key", "x", "y"}},
        {"key,\"never closed,still open", {"key"}},
        {"key,text\"", {"key", "text\""}},
        {"key,mid\"dle", {"key", "mid\"dle"}},
        {"key,\"\"", {"key", ""}},
        {"key,\"", {"key", ""}},
        {"key,\"say \"\"hi\"\"\"", {"key", "say \"\"hi\"\""}},
        {"key,\" spaced , out \"", {"key", " spaced , out "}},
    };
    for (const RowCase& c : cases) EXPECT_EQ(CsvRow(c.line).itemList, c.cells) << c.line;
}

struct SheetCase {
    const char* name;
    std::string text;
    std::vector<std::string> firstCells;
};

TEST(CsvSheetTest, EveryLineEndingEndsARowAndAFinalOneStartsNone) {
    // In the mixed text `\r\n` is one ending and `\r\r` is two, hence the empty row between `b`
    // and `c`.
    const SheetCase cases[] = {
        {"lf", "a\nb\nc", {"a", "b", "c"}},
        {"crlf", "a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"cr", "a\rb", {"a", "b"}},
        {"mixed", "a\r\n\nb\r\rc", {"a", "", "b", "", "c"}},
        {"empty lines", "\n\n", {"", ""}},
        {"nothing", "", {}},
        {"quotes do not span lines", "k,\"one\ntwo\",x", {"k", "two\""}},
    };
    for (const SheetCase& c : cases) {
        CsvSheet sheet(c.text);
        std::vector<std::string> first;
        // Reading cell 0 works for empty lines too, as they hold one empty cell.
        for (const CsvRow& row : sheet) first.push_back(row[0]);
        EXPECT_EQ(first, c.firstCells) << c.name;
    }
}

}  // namespace
