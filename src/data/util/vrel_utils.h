#pragma once
// Small helpers the whole game shares: countdown texts, the built scene names, Bezier points of flying icons,
// the language code for the backend, the next midnight, flag packing of the stored forms, the power set for
// the dish combinations, and the in-place shuffle that draws from the one shared shuffle generator.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/date_time.h"
#include "platform/device/system_language.h"
#include "platform/device/time_span.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"

// The subsets of a list, made one by one as they are enumerated: subset m holds the elements whose index i has
// bit i of m set, in index order, for m from 0 to 2^n - 1 (the empty subset first, the whole list last). The
// list is read when the enumeration starts and when each subset is made, not when the power set is made, so it
// must outlive the enumeration. Lists of more than 30 elements yield nothing (with an error line).
template <class T>
class PowerSet {
public:
    static constexpr size_t kMaxElements = 30;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::vector<T>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        std::vector<T> operator*() const {
            std::vector<T> subset;
            for (size_t i = 0; i < list->size() && i < kMaxElements; ++i) {
                if ((mask >> i) & 1u) subset.push_back((*list)[i]);
            }
            return subset;
        }
        Iterator& operator++() {
            ++mask;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++mask;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return mask >= count; }

    private:
        friend class PowerSet;
        Iterator(const std::vector<T>* list, uint64_t count) : list(list), count(count) {}
        const std::vector<T>* list = nullptr;
        uint64_t count = 0;
        uint64_t mask = 0;
    };

    explicit PowerSet(const std::vector<T>& list) : list(&list) {}
    Iterator begin() const { return Iterator(list, Count()); }
    std::default_sentinel_t end() const { return {}; }
    // 2^n for the list as it is now; 0 past the limit.
    uint64_t Count() const;

private:
    const std::vector<T>* list;
};

class VrelUtils {
public:
    // The countdown text of a timer from the span's components (not its totals):
    // "1 d : 2 h" with days left, else "5 h : 7 m" with hours left, else "4 m : 9 s" (signed for negative spans).
    static std::string TimeSpanToString(TimeSpan span);
    // The scenes built into the application in build order, as bare names ("Assets/Scenes/World1.unity" is
    // "World1").
    static std::vector<std::string> GetAllScenes();
    // The point at t (clamped to 0..1) of the quadratic curve from a through control point b to c.
    static engine::Vec2 Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    // The same with the control point (c.x, a.y).
    static engine::Vec2 Bezier(float t, engine::Vec2 a, engine::Vec2 c);
    // The two-letter code the backend knows: fr, de, ja, pt, ru, es, else en.
    static std::string LanguageToISO639(SystemLanguage language);
    // Midnight at the start of the next calendar day, kind Unspecified.
    static DateTime GetNextDay(DateTime date);
    static std::vector<int> BoolArrayToInt(const std::vector<bool>& flags);
    // Non-zero is true.
    static std::vector<bool> IntArrayToBool(const std::vector<int>& values);
    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value != 0; }

    // In place, from the end: while n > 1, draw k in [0, n) from the shared shuffle source, then n -= 1 and swap
    // elements k and n. Lists of 0 or 1 elements draw nothing.
    template <class List>
    static void Shuffle(List& list);

    // The power set, lazily; `list` must outlive the enumeration.
    template <class T>
    static PowerSet<T> GetPowerSet(const std::vector<T>& list) {
        return PowerSet<T>(list);
    }
    template <class T>
    static PowerSet<T> GetPowerSet(const std::vector<T>&& list) = delete;
};

namespace vrel_detail {
// False, with an error line, for lists too long to have their power set enumerated.
bool PowerSetFits(size_t elements);
}  // namespace vrel_detail

template <class T>
uint64_t PowerSet<T>::Count() const {
    if (!vrel_detail::PowerSetFits(list->size())) return 0;
    return uint64_t{1} << list->size();
}

template <class List>
void VrelUtils::Shuffle(List& list) {
    auto n = static_cast<int>(std::size(list));
    while (n > 1) {
        int k = engine::Random::Shuffle().Next(n);
        --n;
        using std::swap;
        swap(list[k], list[n]);
    }
}
