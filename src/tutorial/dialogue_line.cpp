// Conversations from the content table.
#include "tutorial/dialogue_line.h"

#include <algorithm>
#include <charconv>

#include "core/csv_sheet.h"
#include "platform/device/atomic_file.h"
#include "platform/device/log.h"
#include "platform/engine/resources.h"

namespace {

// Turns the comma-separated conversations table into one level's lines. LoadConversation reads the
// file and hands its text to ReadConversation, which parses, filters and sorts it. A file that
// cannot be read gives an empty list, as an unknown level does.
constexpr size_t kColumns = 7;
constexpr size_t kMaxTableBytes = 1 << 20;

// The whole text must be the number: "12" passes, while "", "12a" and " 3" fail, as from_chars
// skips no spaces.
bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

}  // namespace

std::vector<DialogueLine> ReadConversation(std::string_view table, int levelId) {
    std::vector<DialogueLine> lines;
    CsvSheet sheet(table);
    for (size_t r = 1; r < sheet.Count(); ++r) {  // row 0 names the columns
        const CsvRow& row = sheet[r];
        DialogueLine line;
        // The count is tested first, so no missing cell is read; a bad row is reported whichever
        // level it belongs to.
        if (row.Count() < kColumns || !ToInt(row[0], line.LevelID) || !ToInt(row[1], line.Order)) {
            Log::Warning("Dialogue: row " + std::to_string(r + 1) + " of the conversations cannot be read; skipped");
            continue;
        }
        if (line.LevelID != levelId) continue;
        line.Speaker = row[2];
        line.Side = row[3];
        line.Portrait = row[4];
        line.Emotion = row[5];
        line.Text = row[6];
        lines.push_back(std::move(line));
    }
    // Stable, so lines sharing an Order keep their table order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.Order < b.Order; });
    return lines;
}

std::vector<DialogueLine> LoadConversation(int levelId) {
    auto path = engine::Resources::ContentRoot() / "tutorial" / "dialogues.csv";
    AtomicFile::ReadResult read = AtomicFile::Read(path, kMaxTableBytes);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Warning("Dialogue: the conversations cannot be read: " + read.error);
        return {};
    }
    return ReadConversation(read.content, levelId);
}
