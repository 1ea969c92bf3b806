// Masked counters: masking, wrap-around, the comparison with any object, formatting; and the mask source.
#include "data/util/protected_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <unordered_set>

#include "data/util/orvane_random.h"
#include "platform/device/number_format.h"

namespace {

// Mirrors the memory of ProtectedInt: the masked value first, the mask second. The order matters,
// because the xor check would still pass with the two swapped while the checks on the mask alone
// would read the wrong half.
struct Fields {
    int32_t value;
    int32_t secret;
};

// Takes the holder by value, so the mask checks below rely on copies keeping their mask. The
// static_assert stops the build when the holder's size changes, but it does not notice fields that
// only change places.
Fields FieldsOf(ProtectedInt holder) {
    static_assert(sizeof(ProtectedInt) == sizeof(Fields));
    Fields fields;
    std::memcpy(&fields, &holder, sizeof(fields));
    return fields;
}

TEST(ProtectedIntTest, HoldsTheValueMaskedAndReadsItBack) {
    std::set<int32_t> stored;
    for (int i = 0; i < 16; ++i) {
        ProtectedInt holder(1234);
        Fields fields = FieldsOf(holder);
        EXPECT_EQ(fields.value ^ fields.secret, 1234);
        EXPECT_EQ(holder.Value(), 1234);
        stored.insert(fields.value);
    }
    EXPECT_GT(stored.size(), 1u);  // every holder draws its own mask

    ProtectedInt copy = ProtectedInt(5);
    EXPECT_EQ(FieldsOf(copy).secret, FieldsOf(ProtectedInt(copy)).secret);  // copies keep the mask
    ProtectedInt fresh;
    EXPECT_EQ(fresh.Value(), 0);
    // Dispose clears both halves, so the value reads as 0 ^ 0 = 0 and the old mask is gone too.
    copy.Dispose();
    EXPECT_EQ(copy.Value(), 0);
    EXPECT_EQ(FieldsOf(copy).secret, 0);
}

TEST(ProtectedIntTest, ArithmeticWrapsAroundAndRemasks) {
    ProtectedInt most(INT_MAX);
    // Overflow of a plain signed int is undefined in C++, so the operators have to wrap on
    // purpose: INT_MAX + 1 gives INT_MIN, and INT_MIN - 1 gives INT_MAX.
    EXPECT_EQ((most + 1).Value(), INT_MIN);
    EXPECT_EQ((ProtectedInt(INT_MIN) - ProtectedInt(1)).Value(), INT_MAX);
    EXPECT_EQ((3 - ProtectedInt(5)).Value(), -2);
    ProtectedInt coins = 10;
    coins += 5;
    coins -= ProtectedInt(3);
    EXPECT_EQ(coins.Value(), 12);
    int32_t plain = coins;
    EXPECT_EQ(plain, 12);

    std::set<int32_t> masks;
    // Adding zero leaves the value as it was, so only a newly drawn mask can make the results
    // differ; a sum that reused its operand's mask would leave one entry in the set.
    for (int i = 0; i < 8; ++i) masks.insert(FieldsOf(most + ProtectedInt(0)).secret);
    EXPECT_GT(masks.size(), 1u);
}

TEST(ProtectedIntTest, ComparisonsUseThePlainValues) {
    ProtectedInt two(2), three(3);
    EXPECT_TRUE(two < three);
    EXPECT_FALSE(three < two);
    EXPECT_TRUE(three >= three);
    EXPECT_TRUE(two == 2);
    EXPECT_TRUE(2 == two);
    EXPECT_TRUE(two == ProtectedInt(2));
    EXPECT_TRUE(two != 3);
    EXPECT_TRUE(two < 3 && 1 < two && two >= 2);
    EXPECT_TRUE(two.Equals(ProtectedInt(2)));
    EXPECT_EQ(two.GetHashCode(), 2);
    // The two holders of 2 draw their masks separately, yet they must hash and compare as equal:
    // three go in, two stay. Hashing the stored bits instead of the plain value would break this.
    EXPECT_EQ(std::unordered_set<ProtectedInt>({two, ProtectedInt(2), three}).size(), 2u);
}

TEST(ProtectedIntTest, EqualsWithAnyObjectGoesByTheObjectsKind) {
    struct Case {
        int32_t plain;
        AnyObject object;
        bool equal;
        const char* name;
    };
    // The object's kind decides before its number does. Against 64-bit kinds the plain value is
    // sign-widened, so -1 matches UINT64_MAX but not 0xFFFFFFFF, and 1 does not match (1 << 32) |
    // 1. Smaller unsigned kinds keep their positive value, so a uint8 of 200 equals 200 and not
    // -56. An int8, double, bool or char is unequal even when its number is the same.
    const Case cases[] = {
        {0, AnyObject::Nothing(), false, "nothing"},
        {0, nullptr, false, "null"},
        {7, ProtectedInt(7), true, "holder"},
        {7, ProtectedInt(8), false, "other holder"},
        {-7, int32_t{-7}, true, "int32"},
        {-1, int64_t{-1}, true, "int64 sign-widened"},
        {1, (int64_t{1} << 32) | 1, false, "int64 beyond 32 bits"},
        {-1, UINT64_MAX, true, "uint64 all ones"},
        {-1, uint64_t{0xFFFFFFFF}, false, "uint64 of the low bits only"},
        {5, 5LL, true, "long long"},
        {5, uint32_t{5}, true, "uint32"},
        {-1, uint32_t{0xFFFFFFFF}, false, "uint32 against a negative"},
        {200, uint8_t{200}, true, "uint8"},
        {-56, uint8_t{200}, false, "uint8 against a negative"},
        {-5, int16_t{-5}, true, "int16"},
        {65535, uint16_t{65535}, true, "uint16"},
        {-1, uint16_t{65535}, false, "uint16 against a negative"},
        {5, int8_t{5}, false, "int8"},
        {5, 5.0, false, "double"},
        {1, true, false, "bool"},
        {65, 'A', false, "char"},
        {0, AnyObject::Something(), false, "other"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProtectedInt(c.plain).Equals(c.object), c.equal) << c.name;
    // Plain values are boxed as their own kind.
    EXPECT_TRUE(ProtectedInt(-5).Equals(int16_t{-5}));
    EXPECT_FALSE(ProtectedInt(5).Equals(int8_t{5}));
    EXPECT_TRUE(ProtectedInt(5).Equals(5));
}

TEST(ProtectedIntTest, FormatsAsThePlainInteger) {
    // Checked against the shared formatter and then against a literal, so a change in the
    // formatter itself shows up as well.
    EXPECT_EQ(ProtectedInt(1234567).ToString("N0"), FormatNumber(1234567, "N0"));
    EXPECT_EQ(ProtectedInt(1234567).ToString("N0"), "1,234,567");
    EXPECT_EQ(ProtectedInt(-42).ToString(), "-42");
    EXPECT_EQ(ProtectedInt(3).ToString("00"), "03");
}

TEST(OrvaneRandomTest, DrawsBelowTheLargestInt) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int value = OrvaneTools::Random::Next();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, INT_MAX);
        seen.insert(value);
    }
    // Among about two billion possible values, 1000 draws hardly ever repeat; the limit of 990
    // leaves room for a few chance duplicates.
    EXPECT_GT(seen.size(), 990u);
}

}  // namespace
