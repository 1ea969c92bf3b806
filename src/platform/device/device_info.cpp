// The desktop's answers to the game's operating-system questions.
#include "platform/device/device_info.h"

#include <openssl/rand.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/device/app_config.h"
#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/device/secure_store.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// Holds the device values the game asks for in one state behind a mutex, with setters that
// override what the environment, the app configuration or the data directory would give. Getters
// with such a source look at the override first and work the answer out otherwise. The reset
// registry clears the whole state at once, overrides and caches alike. The device identifier takes
// the longest path: it is read from its file, checked against a backup in the secure store, mended
// or made anew, and then cached for the data directory it came from.
constexpr float kDefaultDpi = 96.0f;

// Everything a test or the script driver can set; the reset registry puts back these defaults.
struct DeviceValues {
    std::optional<SystemLanguage> language;
    std::optional<std::string> identifier;
    // The identifier read from the data directory, and which directory that was.
    std::optional<fs::path> identifierDir;
    std::string storedIdentifier;
    float dpi = kDefaultDpi;
    Reachability reachability = Reachability::ViaLocalArea;
    // Three states: unset leaves the answer to the app configuration, while false overrides it
    // just as true does.
    std::optional<bool> offline;
    std::vector<std::string> openedUrls;
    bool quit = false;
};

struct DeviceState {
    DeviceState() {
        // Registered on the first call of State(). The callback takes the mutex itself, so a reset
        // must not be started by a thread that holds it. Clearing the state drops the cached
        // identifier as well, and the next DeviceIdentifier without an override reads the file
        // again.
        engine::ResetRegistry::Register([this] {
            std::lock_guard lock(mutex);
            current = DeviceValues{};
        });
    }

    std::mutex mutex;
    DeviceValues current;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool IsIdentifier(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string NewIdentifier() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        Log::Error("Could not make a random device identifier");
        return std::string(32, '0');
    }
    // These two lines set six bits, so the 13th digit of the text is 4 and the 17th is 8, 9, a or
    // b; the other 122 bits stay random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0x0f];
    }
    return id;
}

// The secure store's key of the identifier's backup.
constexpr std::string_view kIdentifierBackupKey = "device_id";

// The one identifier a damaged file still holds whole (a torn or padded write), else nothing.
std::optional<std::string> IdentifierIn(std::string_view text) {
    std::optional<std::string> found;
    size_t n = 0;
    while (n < text.size()) {
        size_t end = n;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
        // The whole run of digits must be 32 long: a piece of a longer run could be cut at the
        // wrong place. The same identifier written twice counts as two candidates and gives
        // nothing.
        if (end - n == 32) {
            if (found) return std::nullopt;  // two candidates: neither can be trusted
            found = std::string(text.substr(n, 32));
        }
        n = end == n ? n + 1 : end;
    }
    return found;
}

void WriteIdentifier(const fs::path& file, const std::string& id) {
    if (!AtomicFile::Write(file, id + "\n"))
        Log::Error("The device identifier could not be written to " + file.string());
    // The backup is set even when the file could not be written, so that a later run can restore
    // from it; an equal one is not written again.
    if (SecureStore::Get(kIdentifierBackupKey) != id) SecureStore::Set(kIdentifierBackupKey, id);
}

// The identifier kept in the data directory, with a backup in the secure store: the backend finds the player's
// account and cloud save by it, so a damaged file is mended from the backup (or from what it still holds) and
// kept aside, and a new identifier is made only when neither holds one.
std::string StoredIdentifier() {
    // Runs under the state's mutex, held by DeviceIdentifier, so nothing called from here may come
    // back to DeviceInfo's locking methods.
    fs::path file = DataDirectory::File("device_id");
    auto read = AtomicFile::Read(file, 1024);
    std::optional<std::string> backup = SecureStore::Get(kIdentifierBackupKey);
    if (backup && !IsIdentifier(*backup)) {
        Log::Warning("The device identifier's backup in the secure store is malformed; it is written again");
        // From here on a malformed backup counts as none, so the steps below treat it like a
        // missing one.
        backup.reset();
    }
    if (read.status == AtomicFile::ReadStatus::Ok) {
        std::string_view text(read.content);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        if (IsIdentifier(text)) {
            std::string id(text);
            // A valid file wins over the backup. The comparison is also true for an empty
            // `backup`, so a first or lost backup is written here.
            if (backup != id) SecureStore::Set(kIdentifierBackupKey, id);
            return id;
        }
    }
    if (read.status == AtomicFile::ReadStatus::Missing) {
        if (backup) {
            Log::Warning("The device identifier file " + file.string() + " is missing; restored from the secure store");
            WriteIdentifier(file, *backup);
            return *backup;
        }
        std::string id = NewIdentifier();
        WriteIdentifier(file, id);
        return id;
    }

    // Damaged or unreadable: what it holds is kept before anything is written over it.
    const std::string why = read.status == AtomicFile::ReadStatus::Ok ? "malformed" : "unreadable (" + read.error + ")";
    // The backup comes first, as it is a whole, checked identifier, while a damaged file gives at
    // best a likely candidate.
    std::optional<std::string> recovered = backup;
    std::string from = "the secure store";
    if (!recovered && read.status == AtomicFile::ReadStatus::Ok) {
        recovered = IdentifierIn(read.content);
        from = "what the file still held";
    }
    // Moved after its content was searched and before anything is written; `read.content` holds
    // the text in memory, so the search needs no second reading.
    std::optional<fs::path> aside = KeptAside::Move(file);
    const std::string kept = aside ? "; the damaged file is kept aside as " + aside->string() : std::string();
    if (recovered) {
        Log::Warning("The device identifier in " + file.string() + " is " + why + "; recovered from " + from + kept);
        // If the file could not be moved it is left alone: the recovered identifier is used for
        // now, and recovery is tried again at the next reading.
        if (aside) WriteIdentifier(file, *recovered);
        return *recovered;
    }
    if (!aside) {
        // The file may still be readable later: it is not written over, and this run's identifier is not kept.
        Log::Error("The device identifier in " + file.string() + " is " + why +
                   " and has no backup; this run uses a new one without replacing the file");
        return NewIdentifier();
    }
    Log::Error("The device identifier in " + file.string() + " is " + why + " and has no backup: a new one is made" +
               kept);
    std::string id = NewIdentifier();
    WriteIdentifier(file, id);
    return id;
}

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Searched by the language part of the locale, in lower case. Several codes may lead to one
// language, such as "he" and "iw"; "zh" is absent because LanguageFromLocale settles Chinese by
// territory first.
constexpr LanguageCode kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The address without its query and fragment, printable; a mail address shows only its scheme, since the log
// carries no mail addresses.
std::string ForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    constexpr std::string_view kMailto = "mailto:";
    // Compared in lower case, so "MAILTO:" is caught too.
    if (Lower(url.substr(0, kMailto.size())) == kMailto) return std::string(kMailto);
    std::string out;
    // Control characters become '?', so an address with a line break still takes one log line.
    for (char c : url) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

}  // namespace

std::string DeviceInfo::ApplicationVersion() {
    return "1.0.0";
}
std::string DeviceInfo::ApplicationIdentifier() {
    return "com.cookgame.app";
}
std::string DeviceInfo::ProductName() {
    return "Cook Game";
}

SystemLanguage DeviceInfo::Language() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.current.language) return *state.current.language;
    }
    // The first variable that is set and not empty decides, even when its locale is not in the
    // table: the later ones are not tried after an Unknown.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // LANGUAGE is a list of preferences ("fr:en"); the first one counts.
        std::string_view locale(value);
        return LanguageFromLocale(locale.substr(0, locale.find(':')));
    }
    return SystemLanguage::Unknown;
}

void DeviceInfo::SetLanguage(SystemLanguage language) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.current.language = language;
}

SystemLanguage DeviceInfo::LanguageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]"
    std::string lowered = Lower(locale.substr(0, locale.find_first_of(".@")));
    if (lowered == "c" || lowered == "posix") return SystemLanguage::English;
    std::string_view full(lowered);
    std::string_view language = full.substr(0, full.find_first_of("_-"));
    // The size test keeps substr from starting past the end, which would throw, when there is no
    // territory. "zh_Hant_TW" gives "hant_tw", which is why the script is matched as a prefix
    // below.
    std::string_view territory = language.size() < full.size() ? full.substr(language.size() + 1) : "";
    if (language == "zh") {
        if (territory.starts_with("hant") || territory == "tw" || territory == "hk" || territory == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
        if (territory.starts_with("hans") || territory == "cn" || territory == "sg") {
            return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    for (auto& entry : kLanguages) {
        if (entry.code == language) return entry.language;
    }
    return SystemLanguage::Unknown;
}

std::string DeviceInfo::DeviceIdentifier() {
    auto& state = State();
    // Held through the file work as well, so two threads calling at once cannot each make an
    // identifier.
    std::lock_guard lock(state.mutex);
    if (state.current.identifier) return *state.current.identifier;
    fs::path dir = DataDirectory::Path();
    // An unset `identifierDir` differs from any path, so the first call reads the file; later ones
    // reuse the result until the data directory moves, as under DataDirectory::ScopedOverride.
    if (state.current.identifierDir != dir) {
        state.current.storedIdentifier = StoredIdentifier();
        state.current.identifierDir = dir;
    }
    return state.current.storedIdentifier;
}

void DeviceInfo::SetDeviceIdentifier(std::string identifier) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.current.identifier = std::move(identifier);
}

float DeviceInfo::ScreenDpi() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.current.dpi;
}

void DeviceInfo::SetScreenDpi(float dpi) {
    // Written as a negation so that NaN is refused too, since a comparison with it is false.
    if (!(dpi > 0.0f)) {
        Log::Warning("Screen density must be above 0; ignored");
        return;
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.current.dpi = dpi;
}

Reachability DeviceInfo::InternetReachability() {
    // IsOffline takes the same mutex, which is not recursive, so it has to be asked before the
    // lock below. Being offline outranks the reachability that was set.
    if (IsOffline()) return Reachability::NotReachable;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.current.reachability;
}

void DeviceInfo::SetReachability(Reachability reachability) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.current.reachability = reachability;
}

void DeviceInfo::SetOffline(bool offline) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.current.offline = offline;
}

bool DeviceInfo::IsOffline() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.current.offline) return *state.current.offline;
    }
    return AppConfig::GetInt("offline", 0) != 0;
}

void DeviceInfo::OpenURL(std::string_view url) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // No browser is started: the full address is kept for OpenedURLs, and the log gets the
        // shortened one.
        state.current.openedUrls.emplace_back(url);
    }
    Log::Info("Open URL: " + ForLog(url));
}

std::vector<std::string> DeviceInfo::OpenedURLs() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.current.openedUrls;
}

void DeviceInfo::Quit() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Raises a flag and returns; the program goes on until a caller of QuitRequested acts on it.
    // Only a reset lowers it.
    state.current.quit = true;
}

bool DeviceInfo::QuitRequested() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.current.quit;
}
