// Masked counters: construction, arithmetic and the comparison with any object.
#include "data/util/protected_int.h"

#include "data/util/orvane_random.h"
#include "platform/device/number_format.h"

// Draws the mask first, then stores the value combined with it. For value 5 and mask 12 the field
// holds 9, and 9 exclusive-or 12 gives 5 again. Each construction from an integer advances the
// shared generator.
ProtectedInt::ProtectedInt(int32_t value) {
    _secret = OrvaneTools::Random::Next();
    _value = value ^ _secret;
}

// Both fields must be cleared: with 9 and mask 12, zeroing the value alone would make the plain
// value read 12.
void ProtectedInt::Dispose() {
    _value = 0;
    _secret = 0;
}

std::string ProtectedInt::ToString() const {
    return std::to_string(Value());
}

std::string ProtectedInt::ToString(std::string_view format) const {
    return FormatNumber(Value(), format);
}

// Unmasks once, then lets the variant pick the overload for the kind it holds.
bool ProtectedInt::Equals(const AnyObject& object) const {
    const int32_t plain = Value();
    struct Compare {
        int32_t plain;
        bool operator()(std::monostate) const { return false; }
        bool operator()(ProtectedInt other) const { return plain == other.Value(); }
        bool operator()(int32_t v) const { return plain == v; }
        // 64-bit kinds compare their bits with the plain value widened with its sign.
        bool operator()(int64_t v) const { return v == int64_t{plain}; }
        // A plain -1 therefore equals the largest unsigned 64-bit number, whereas the narrower
        // unsigned kinds below never match a negative value.
        bool operator()(uint64_t v) const { return v == static_cast<uint64_t>(int64_t{plain}); }
        bool operator()(uint32_t v) const { return plain >= 0 && static_cast<uint32_t>(plain) == v; }
        bool operator()(uint8_t v) const { return plain >= 0 && plain == int32_t{v}; }
        bool operator()(int16_t v) const { return plain == int32_t{v}; }
        bool operator()(uint16_t v) const { return plain >= 0 && plain == int32_t{v}; }
        // 8-bit signed integers are never equal: as the game has always compared them.
        bool operator()(int8_t) const { return false; }
        bool operator()(AnyObject::Other) const { return false; }
    };
    return std::visit(Compare{plain}, object.value);
}

// Adds as unsigned because signed overflow is undefined: 2147483647 plus 1 becomes -2147483648.
ProtectedInt operator+(ProtectedInt a, ProtectedInt b) {
    return ProtectedInt(static_cast<int32_t>(static_cast<uint32_t>(a.Value()) + static_cast<uint32_t>(b.Value())));
}

// Unsigned for the same reason: -2147483648 minus 1 becomes 2147483647.
ProtectedInt operator-(ProtectedInt a, ProtectedInt b) {
    return ProtectedInt(static_cast<int32_t>(static_cast<uint32_t>(a.Value()) - static_cast<uint32_t>(b.Value())));
}
