#pragma once
// The ranges the content's numbers must stay in. Content comes from files anyone can edit: a level that starts
// after 1e308 seconds or a queue of a billion customers is refused at loading, with the field and its range,
// instead of making a game that never moves. Durations and counts are bounded by field name wherever they
// appear; every other number only has to be finite and within kContentNumberLimit.

#include <optional>
#include <string>
#include <string_view>

struct ContentNumberBound {
    double max = 0;
    const char* unit = "";  // "seconds", "a count", ...; empty for the general bound

    // Finite, at least -kContentNumberLimit and at most max.
    bool Holds(double value) const;
    // Why `value` is refused: "must be at most 60 (seconds), is 1e+308".
    std::string Refusal(double value) const;
};

// The bound of any number that has no bound of its own (amounts, prices, positions).
inline constexpr double kContentNumberLimit = 10'000'000;

class ContentBounds {
public:
    // The bound of the field named `key`: its own, else the general one.
    static ContentNumberBound For(std::string_view key);
    // True when `key` has a bound of its own.
    static bool HasOwnBound(std::string_view key);
};
