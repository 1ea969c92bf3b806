// The launch log's entries under one lock: the analytics readiness may be announced from another thread.
#include "online/analytics/init_diagnostics.h"

#include <charconv>
#include <mutex>
#include <regex>

#include "data/util/real_clock.h"
#include "data/util/session_query.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"
#include "platform/services/analytics_service.h"

namespace {

// Collects launch stages in memory and sends them as analytics events once analytics is ready and
// the session is known to be the first. LogStage adds an entry and tries a flush; OnFirebaseReady
// sets the flag and tries again. The mutex guards the entries and the flag, and it is released
// before logging or sending. The registered reset empties both, so a restarted engine begins with
// a clean log.
struct DiagnosticsState {
    DiagnosticsState() {
        engine::ResetRegistry::Register([this] {
            std::lock_guard lock(mutex);
            entries.clear();
            firebaseReady = false;
        });
    }
    std::mutex mutex;
    std::vector<InitDiagnostics::Entry> entries;
    bool firebaseReady = false;
};

DiagnosticsState& State() {
    // Built on first use, so stages can be logged at any point of the launch, and the reset is
    // registered just once.
    static DiagnosticsState state;
    return state;
}

// "F2" with a decimal point whatever the process locale says.
std::string FixedTwo(float value) {
    char buffer[64];
    // The longest float in this form needs 43 characters (sign, 39 digits, point, 2 decimals), so
    // the buffer is large enough. 1.5 becomes "1.50".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

// Details are error texts; should a caller pass on an e-mail address or a sign-in token inside one, it is cut
// out before the line is printed or kept.
std::string Redact(std::string_view details) {
    static const std::regex email(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+)");
    static const std::regex token(R"(eyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)");
    std::string text(details);
    // The plain search is a cheap test that spares most texts the slower regular expression.
    if (text.find('@') != std::string::npos) text = std::regex_replace(text, email, "[redacted]");
    if (text.find("eyJ") != std::string::npos) text = std::regex_replace(text, token, "[redacted]");
    return text;
}

// Asked in addition to the stored flag, because the flag stays set even if the manager has been
// destroyed since.
bool AnalyticsReady() {
    FirebaseManager* firebase = FirebaseManager::Instance();
    return firebase && firebase->Status() == FirebaseManager::STATUS::INITIALIZED;
}

}  // namespace

void InitDiagnostics::LogStage(std::string_view stage, std::string_view status, std::optional<std::string_view> details,
                               std::optional<std::string_view> plugin, float durationSeconds) {
    Entry entry;
    entry.Stage = std::string(stage);
    entry.Status = std::string(status);
    if (details) entry.Details = Redact(*details);
    if (plugin) entry.Plugin = std::string(*plugin);
    entry.DurationSeconds = durationSeconds;
    entry.Timestamp = static_cast<float>(RealClock::Now());
    // Formatted before the entry is moved into the list, which would leave its strings
    // unspecified.
    std::string line = FormatLine(entry);
    {
        auto& s = State();
        // The inner block ends the lock before TryFlush, which takes the same mutex; holding it
        // across that call would deadlock.
        std::lock_guard lock(s.mutex);
        s.entries.push_back(std::move(entry));
    }
    Log::Info(line);
    TryFlush();
}

void InitDiagnostics::OnFirebaseReady() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.firebaseReady = true;
    }
    TryFlush();
}

// Every early return before the swap keeps the entries for a later attempt.
void InitDiagnostics::TryFlush() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.firebaseReady || s.entries.empty()) return;
    }
    if (!AnalyticsReady()) return;
    std::optional<bool> firstSession = SessionQuery::IsFirstSession();
    // It is not known yet whether this is the first session, so the entries wait until a later
    // stage triggers another try.
    if (!firstSession) return;

    std::vector<Entry> taken;
    {
        std::lock_guard lock(s.mutex);
        // Swapping under the lock hands the entries to one caller only, so two threads flushing
        // together do not send an entry twice.
        taken.swap(s.entries);
    }
    // In later sessions the entries taken are thrown away unsent, which also keeps the list from
    // growing.
    if (!*firstSession) return;

    FirebaseManager* firebase = FirebaseManager::Instance();
    for (const Entry& e : taken) {
        // Missing and empty details both go out as "none"; the printed line shows "-" for missing
        // ones.
        std::string details = e.Details && !e.Details->empty() ? *e.Details : "none";
        firebase->SendEvent("InitDiagnostics", {
                                                   {"stage", e.Stage},
                                                   {"status", e.Status},
                                                   {"plugin", e.Plugin.value_or("")},
                                                   {"duration", static_cast<double>(e.DurationSeconds)},
                                                   {"details", std::move(details)},
                                                   {"time_since_launch", static_cast<double>(e.Timestamp)},
                                               });
    }
}

std::vector<InitDiagnostics::Entry> InitDiagnostics::Entries() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Returns a copy made under the lock, so the caller can read it while other threads add
    // entries.
    return s.entries;
}

bool InitDiagnostics::FirebaseReady() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.firebaseReady;
}

std::string InitDiagnostics::FormatLine(const Entry& entry) {
    std::string line = "[InitDiagnostics] ";
    line += entry.Stage;
    line += "::";
    line += entry.Status;
    line += " plugin=";
    line += entry.Plugin ? *entry.Plugin : "-";
    line += " duration=";
    // A negative duration means none was measured and prints as "-", while 0 prints as "0.00".
    line += entry.DurationSeconds >= 0 ? FixedTwo(entry.DurationSeconds) : "-";
    line += " details=";
    line += entry.Details ? *entry.Details : "-";
    return line;
}
