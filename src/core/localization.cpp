// Parsing of the localization table and the lookups with their fallbacks.
#include "core/localization.h"

#include <algorithm>
#include <set>

#include "core/csv_sheet.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "platform/ui/text_language.h"

namespace {

// Turns a comma-separated table into one map of texts per language and looks keys up in it.
// Initialize picks the default language, clears the maps and hands the file to Parse, which fills
// them and warns about gaps; GetString then chooses between the language's own text, the default
// language's and a not-found message. The functions share one State object. Its values form a
// struct of their own so that a reset can assign a fresh one without registering again. The source
// of supported languages has to be set before Initialize, which reads it.
struct LocalizationValues {
    std::map<std::string, Localization::LocalizationData, std::less<>> localizationMap;
    std::string defaultLanguage = "English";
    bool initialized = false;
    std::function<SystemLanguage()> languageSource;
    std::function<std::vector<SystemLanguage>()> supportedSource;
};

// The constructor registers the reset once, when State first creates the object. The captured
// `this` stays good because that object is a function-local static.
struct LocalizationState : LocalizationValues {
    LocalizationState() {
        engine::ResetRegistry::Register([this] { static_cast<LocalizationValues&>(*this) = LocalizationValues{}; });
    }
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

std::string NotFound(std::string_view key) {
    return "Key not found (" + std::string(key) + ")";
}

// The default language's text of the key, or the not-found text when even that table lacks it.
std::string DefaultText(std::string_view key) {
    auto& s = State();
    auto table = s.localizationMap.find(s.defaultLanguage);
    if (table != s.localizationMap.end()) {
        // An empty text counts as found here and is returned as it is, since there is no further
        // language to fall back to.
        if (auto text = table->second[key]) return *text;
    }
    return NotFound(key);
}

// The stored characters One\nTwo" come out as One and Two on separate lines, without the quote. A
// text that is a lone quote is kept, because of the size test.
std::string PostProcess(std::string text) {
    if (text.size() >= 2 && text.back() == '"') text.pop_back();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a backslash at the very end as a plain character. The extra step
        // below skips the n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A table that cannot give the default language's texts loads anyway (every text then shows its key), but says
// so: an empty, cut-short or English-less file is a broken build of the content, not a choice.
void WarnIfIncomplete(std::string_view text, const std::set<std::string>& keys) {
    auto& s = State();
    const std::string& language = s.defaultLanguage;
    // Each early return leaves a single warning that names the broadest cause, with no count of
    // keys on top.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Log::Warning("Localization table is empty: every text shows its key.");
        return;
    }
    auto table = s.localizationMap.find(language);
    if (table == s.localizationMap.end()) {
        Log::Warning("Localization table has no " + language + " column: texts without a translation show their key.");
        return;
    }
    size_t withoutText = 0;
    std::string first;
    for (const std::string& key : keys) {
        // Absent and empty texts both count. The set is sorted, so `first` is the first key in
        // sort order and not in the file: with b.x and a.y lacking a text, the warning counts 2
        // and names a.y.
        std::optional<std::string> own = table->second[key];
        if (own && !own->empty()) continue;
        if (withoutText++ == 0) first = key;
    }
    if (keys.empty()) {
        Log::Warning("Localization table has no keys: every text shows its key.");
    } else if (withoutText > 0) {
        Log::Warning("Localization table: " + std::to_string(withoutText) + " keys have no " + language +
                     " text (the first is " + first + "); the file may be cut short.");
    }
}

}  // namespace

std::optional<std::string> Localization::LocalizationData::operator[](std::string_view key) const {
    // Uses find because the map's own operator[] would insert a missing key and cannot run on a
    // const map.
    auto it = localizationData.find(key);
    if (it == localizationData.end()) return std::nullopt;
    return it->second;
}

bool Localization::LocalizationData::AddItem(const std::string& key, const std::string& value) {
    return localizationData.emplace(key, value).second;
}

void Localization::Initialize() {
    auto& s = State();
    std::vector<SystemLanguage> supported =
        s.supportedSource ? s.supportedSource() : std::vector<SystemLanguage>{SystemLanguage::English};
    // Set before Parse, whose closing check looks for this language's column. An empty list leaves
    // the default as it was.
    if (!supported.empty()) s.defaultLanguage = std::string(SystemLanguageName(supported.front()));
    // Parse only adds, and the first text stored for a key wins, so old tables have to go before a
    // reload can bring new texts.
    s.localizationMap.clear();
    std::optional<std::string> text = engine::Resources::LoadText("Localization.csv");
    if (!text) {
        Log::Error("Localization resource 'Localization' is missing: every text shows its key.");
        return;
    }
    Parse(*text);
}

void Localization::Parse(std::string_view text) {
    auto& s = State();
    CsvSheet sheet(text);
    std::set<std::string> keys;
    if (sheet.Count() > 0) {
        const CsvRow& header = sheet[0];
        for (const std::string& cell : header) {
            // The key column's heading gets a table too if it is not empty. The loop below starts
            // at column 1, so that table stays empty unless another column has the same heading.
            if (!cell.empty() && !s.localizationMap.contains(cell)) s.localizationMap.emplace(cell, LocalizationData{});
        }
        for (size_t r = 1; r < sheet.Count(); ++r) {
            const CsvRow& row = sheet[r];
            if (row.Count() == 0 || row[0].empty()) continue;
            // Noted before the width check, so a row that was cut short still counts among the
            // keys to be checked.
            keys.insert(row[0]);
            if (row.Count() != header.Count()) {
                Log::Warning("Localization CSV row " + std::to_string(r + 1) + " has " + std::to_string(row.Count()) +
                             " columns but header has " + std::to_string(header.Count()) +
                             ". Extra/missing values will be ignored.");
            }
            // With four header columns and a row of three, columns 1 and 2 are stored and the last
            // language lacks the key altogether, which GetString treats differently from an empty
            // text.
            size_t columns = std::min(row.Count(), header.Count());
            for (size_t c = 1; c < columns; ++c) {
                if (header[c].empty()) continue;
                auto table = s.localizationMap.find(header[c]);
                if (table != s.localizationMap.end()) table->second.AddItem(row[0], row[c]);
            }
        }
    }
    WarnIfIncomplete(text, keys);
    s.initialized = true;
}

bool Localization::IsInitialized() {
    return State().initialized;
}

std::string Localization::GetString(std::string_view key) {
    auto& s = State();
    std::string name = s.languageSource ? std::string(SystemLanguageName(s.languageSource())) : s.defaultLanguage;
    std::string result;
    auto table = s.localizationMap.find(name);
    // A language without a table, or an empty text, leads to the default language's text. A key
    // absent from an existing table gives the not-found message without trying the default.
    if (table == s.localizationMap.end()) {
        result = DefaultText(key);
    } else if (auto text = table->second[key]) {
        result = text->empty() ? DefaultText(key) : *text;
    } else {
        result = NotFound(key);
    }
    return PostProcess(std::move(result));
}

std::string Localization::GetString(std::string_view language, std::string_view key) {
    auto& s = State();
    auto table = s.localizationMap.find(language);
    if (table == s.localizationMap.end()) return DefaultText(key);
    auto text = table->second[key];
    // The spaces inside the parentheses belong to this message only; a key that DefaultText cannot
    // find comes back in the form without them.
    if (!text) return "Key not found ( " + std::string(key) + " )";
    return text->empty() ? DefaultText(key) : *text;
}

const std::string& Localization::DefaultLanguage() {
    return State().defaultLanguage;
}

const std::map<std::string, Localization::LocalizationData, std::less<>>& Localization::Tables() {
    return State().localizationMap;
}

void Localization::SetLanguageSource(std::function<SystemLanguage()> source) {
    // Copied here because the call below moves the original away.
    State().languageSource = source;
    // The renderer draws each text with the fonts of the language it is written in.
    engine::TextLanguage::SetSource(std::move(source));
}

// The source is read only in Initialize, so one set later has no effect until that runs again.
void Localization::SetSupportedLanguagesSource(std::function<std::vector<SystemLanguage>()> source) {
    State().supportedSource = std::move(source);
}
