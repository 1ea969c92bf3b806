#pragma once
// Every class-level event of a kitchen level, written down with the frame and the game time it came in: what a
// test reads to check the order of things, and the golden record of a whole level. Lines look like
//   "  61 1001.017 Customer.OnCustomerInit Customer2 seat 0".
// Golden records live in tests/golden/kitchen/; COOKGAME_UPDATE_GOLDEN=1 writes them anew.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"

class KitchenEventLog {
public:
    // Starts listening (after the test's engine exists: it clears class-level events when made).
    KitchenEventLog();

    struct Entry {
        long long frame;
        double time;
        std::string event;  // "GameManager.OnGameWin"
        std::string detail;
        std::string Line() const;
    };

    const std::vector<Entry>& Entries() const { return entries; }
    // A line of the test's own among the events.
    void Mark(std::string_view text);
    void Clear() { entries.clear(); }
    // Event names in order, optionally only those whose name starts with the prefix.
    std::vector<std::string> Names(std::string_view prefix = "") const;
    int Count(std::string_view event) const;
    // The first entry of that event (and detail, when given), or null.
    const Entry* Find(std::string_view event, std::string_view detail = "") const;
    // Position of the first entry of that event, -1 when absent.
    int IndexOf(std::string_view event) const;
    std::string Text() const;

    // Compares the log with tests/golden/kitchen/<name>.txt (or writes it when COOKGAME_UPDATE_GOLDEN=1); an
    // empty string when they agree, else what differs.
    std::string CompareGolden(const std::string& name) const;

private:
    void Add(std::string event, std::string detail = "");

    std::vector<Entry> entries;
    engine::SubscriptionSet subscriptions;
};
