#pragma once
// The launch diagnostic log: every step of start-up records a stage and a status with optional details. Each
// record is printed at once and kept; once analytics is ready the kept records go out as "InitDiagnostics"
// events, but only in the player's first session; later sessions drop them unsent. Lines and parameters carry
// error texts only, never tokens, e-mail addresses or sign-in results.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InitDiagnostics {
public:
    struct Entry {
        std::string Stage;
        std::string Status;
        std::optional<std::string> Details;
        std::optional<std::string> Plugin;
        // Negative means none.
        float DurationSeconds = -1;
        // Real seconds since the application started, when recorded.
        float Timestamp = 0;
    };

    // Records and prints one entry, then tries to flush. Main thread.
    static void LogStage(std::string_view stage, std::string_view status,
                         std::optional<std::string_view> details = std::nullopt,
                         std::optional<std::string_view> plugin = std::nullopt, float durationSeconds = -1);
    // Analytics has become ready. Main thread (analytics hands its answer over before calling).
    static void OnFirebaseReady();
    // Sends (first session) or drops (later sessions) the kept entries once analytics is ready and the root
    // controller exists.
    static void TryFlush();

    // The kept entries (debug panel, tests).
    static std::vector<Entry> Entries();
    static bool FirebaseReady();

    // The console line of an entry: "[InitDiagnostics] stage::status plugin=- duration=- details=-".
    static std::string FormatLine(const Entry& entry);
};
