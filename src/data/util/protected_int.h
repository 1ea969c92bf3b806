#pragma once
// The 32-bit counter of gems, coins, hearts and the piggy bank. It never holds the plain number in memory: it
// keeps it exclusive-or a random mask drawn when the holder is made, and every operation recombines first. It
// checks nothing; stored forms hold the plain value.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

struct AnyObject;

class ProtectedInt {
public:
    // The all-zero holder: plain value 0.
    constexpr ProtectedInt() = default;
    // A fresh mask from OrvaneTools::Random.
    ProtectedInt(int32_t value);  // NOLINT(google-explicit-constructor): counters convert freely, as integers do

    int32_t Value() const { return _value ^ _secret; }
    operator int32_t() const { return Value(); }  // NOLINT(google-explicit-constructor)

    // Both fields to 0, so the plain value becomes 0.
    void Dispose();
    // As the plain integer would be formatted ("N0" for counts on screen).
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    // The plain value itself.
    int32_t GetHashCode() const { return Value(); }

    bool Equals(ProtectedInt other) const { return Value() == other.Value(); }
    // By the run-time kind of the object: see AnyObject.
    bool Equals(const AnyObject& object) const;
    // Any other value is compared as the object it would be boxed into (5 is a 32-bit integer, 5L a 64-bit one).
    template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, AnyObject> &&
             !std::same_as<std::remove_cvref_t<T>, ProtectedInt>) bool Equals(const T& value) const;

    // Sums and differences wrap around in 32-bit two's complement and get a fresh mask.
    friend ProtectedInt operator+(ProtectedInt a, ProtectedInt b);
    friend ProtectedInt operator-(ProtectedInt a, ProtectedInt b);
    friend ProtectedInt operator+(ProtectedInt a, int32_t b) { return a + ProtectedInt(b); }
    friend ProtectedInt operator+(int32_t a, ProtectedInt b) { return ProtectedInt(a) + b; }
    friend ProtectedInt operator-(ProtectedInt a, int32_t b) { return a - ProtectedInt(b); }
    friend ProtectedInt operator-(int32_t a, ProtectedInt b) { return ProtectedInt(a) - b; }
    ProtectedInt& operator+=(ProtectedInt other) { return *this = *this + other; }
    ProtectedInt& operator-=(ProtectedInt other) { return *this = *this - other; }

    // The plain value equals the integer (two holders compare through the integer conversion of the right one).
    friend bool operator==(ProtectedInt a, int32_t b) { return a.Value() == b; }
    friend bool operator<(ProtectedInt a, ProtectedInt b) { return a.Value() < b.Value(); }
    friend bool operator<(ProtectedInt a, int32_t b) { return a.Value() < b; }
    friend bool operator<(int32_t a, ProtectedInt b) { return a < b.Value(); }
    friend bool operator>=(ProtectedInt a, ProtectedInt b) { return a.Value() >= b.Value(); }
    friend bool operator>=(ProtectedInt a, int32_t b) { return a.Value() >= b; }
    friend bool operator>=(int32_t a, ProtectedInt b) { return a >= b.Value(); }

private:
    int32_t _value = 0;   // the plain value exclusive-or the mask
    int32_t _secret = 0;  // the mask
};

// "Any object" as ProtectedInt::Equals sees it: nothing, a holder, one of the integer kinds, or something else.
// Built from any value: nullptr is nothing, integers (not bool or characters) go by size and sign, anything else
// (floating values, bool, characters, text) is Other.
struct AnyObject {
    struct Other {};
    using Value = std::variant<std::monostate, ProtectedInt, int32_t, int64_t, uint64_t, uint32_t, uint8_t, int16_t,
                               uint16_t, int8_t, Other>;

    AnyObject() = default;
    template <class T>
    AnyObject(const T& value) : value(Box(value)) {}  // NOLINT(google-explicit-constructor)
    static AnyObject Nothing() { return AnyObject(); }
    static AnyObject Something() { return AnyObject(Other{}); }

    Value value;

private:
    template <class T>
    static Value Box(const T& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, ProtectedInt> || std::is_same_v<U, Other>) {
            return Value(std::in_place_type<U>, value);
        } else if constexpr (std::is_same_v<U, std::nullptr_t> || std::is_same_v<U, std::monostate>) {
            return std::monostate{};
        } else if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, char> &&
                             !std::is_same_v<U, wchar_t> && !std::is_same_v<U, char8_t> &&
                             !std::is_same_v<U, char16_t> && !std::is_same_v<U, char32_t>) {
            if constexpr (sizeof(U) == 1) {
                return std::is_signed_v<U> ? Value(static_cast<int8_t>(value)) : Value(static_cast<uint8_t>(value));
            } else if constexpr (sizeof(U) == 2) {
                return std::is_signed_v<U> ? Value(static_cast<int16_t>(value)) : Value(static_cast<uint16_t>(value));
            } else if constexpr (sizeof(U) == 4) {
                return std::is_signed_v<U> ? Value(static_cast<int32_t>(value)) : Value(static_cast<uint32_t>(value));
            } else {
                return std::is_signed_v<U> ? Value(static_cast<int64_t>(value)) : Value(static_cast<uint64_t>(value));
            }
        } else {
            return Other{};
        }
    }
};

template <class T>
requires(!std::same_as<std::remove_cvref_t<T>, AnyObject> &&
         !std::same_as<std::remove_cvref_t<T>, ProtectedInt>) bool ProtectedInt::Equals(const T& value) const {
    return Equals(AnyObject(value));
}

template <>
struct std::hash<ProtectedInt> {
    size_t operator()(ProtectedInt value) const noexcept { return std::hash<int32_t>{}(value.Value()); }
};
