// Shared helpers: countdown texts, scene names, Bezier points, language codes, the next midnight, flag packing,
// the shared shuffle and the lazy power set.
#include "data/util/vrel_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"

// GoogleTest finds this by argument-dependent lookup and uses it to print dates in failure
// messages, which is why it stands outside the unnamed namespace.
static void PrintTo(const DateTime& date, std::ostream* out) {
    *out << date.ToIso8601();
}

namespace {

TEST(VrelUtilsTest, CountdownTextUsesTheLargestComponents) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Two neighbouring units are shown and the smaller ones are dropped without rounding: 1 day
    // and 59 seconds reads "1 d : 0 h", and 999 milliseconds read "0 m : 0 s". The larger unit has
    // to be above zero to be chosen, so minus 1 h 5 m 3 s loses its hour and reads "-5 m : -3 s".
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 0), "1 d : 2 h"},
        {TimeSpan(1, 0, 0, 59), "1 d : 0 h"},
        {TimeSpan(5, 7, 0), "5 h : 7 m"},
        {TimeSpan(23, 59, 59), "23 h : 59 m"},
        {TimeSpan(0, 4, 9), "4 m : 9 s"},
        {TimeSpan(0, 0, 59), "0 m : 59 s"},
        {TimeSpan(), "0 m : 0 s"},
        {TimeSpan(0, 0, 0, 0, 999), "0 m : 0 s"},
        // Negative spans never have positive days or hours: only their minutes and seconds show, signed.
        {-TimeSpan(0, 1, 5, 3), "-5 m : -3 s"},
        {-TimeSpan(2, 0, 0, 0), "0 m : 0 s"},
        {TimeSpan(0, 0, -30), "0 m : -30 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(VrelUtils::TimeSpanToString(c.span), c.text) << c.span.ToString();
}

TEST(VrelUtilsTest, SceneNamesLoseFoldersAndExtension) {
    // The build list is shared by the whole process, so it is put back at the end. The check in
    // between is an EXPECT, which lets the test go on to that step even when it fails.
    auto saved = engine::SceneManager::BuildList();
    engine::SceneManager::SetBuildList(
        {"Assets/Scenes/InitScene.unity", "Assets\\Scenes\\World1.unity", "Restaurant_1-b.unity", "FoodTruck"});
    EXPECT_EQ(VrelUtils::GetAllScenes(),
              (std::vector<std::string>{"InitScene", "World1", "Restaurant_1-b", "FoodTruck"}));
    engine::SceneManager::SetBuildList(saved);
}

TEST(VrelUtilsTest, BezierClampsTAndFollowsTheCurve) {
    engine::Vec2 a{0, 0}, b{1, 2}, c{2, 0};
    EXPECT_EQ(VrelUtils::Bezier(-0.5f, a, b, c), a);
    EXPECT_EQ(VrelUtils::Bezier(1.5f, a, b, c), c);
    // At t = 0.5 the weights are 1/4, 1/2 and 1/4: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1.
    EXPECT_EQ(VrelUtils::Bezier(0.5f, a, b, c), (engine::Vec2{1, 1}));
    // The two-point form bends through (c.x, a.y).
    engine::Vec2 target{2, 4};
    // With the bend at (2, 0), x = 0.5 * 2 + 0.25 * 2 = 1.5 and y = 0.25 * 4 = 1. The next check
    // passes that bend explicitly and must give the same point.
    EXPECT_EQ(VrelUtils::Bezier(0.5f, a, target), (engine::Vec2{1.5f, 1}));
    EXPECT_EQ(VrelUtils::Bezier(0.5f, a, target), VrelUtils::Bezier(0.5f, a, {2, 0}, target));
    EXPECT_EQ(VrelUtils::Bezier(-1, a, target), a);
    EXPECT_EQ(VrelUtils::Bezier(2, a, target), target);
}

TEST(VrelUtilsTest, LanguageCodes) {
    // Italian, Simplified Chinese and Unknown stand for the languages without a code of their own,
    // which fall back to "en".
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::French, "fr"},     {SystemLanguage::German, "de"},  {SystemLanguage::Japanese, "ja"},
        {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Russian, "ru"}, {SystemLanguage::Spanish, "es"},
        {SystemLanguage::English, "en"},    {SystemLanguage::Italian, "en"}, {SystemLanguage::ChineseSimplified, "en"},
        {SystemLanguage::Unknown, "en"},
    };
    for (auto [language, code] : cases) EXPECT_EQ(VrelUtils::LanguageToISO639(language), code) << code;
}

TEST(VrelUtilsTest, NextDayIsTheFollowingMidnightWithoutKind) {
    struct Case {
        DateTime date;
        DateTime next;
    };
    // The rows cross a year's end and both sides of a leap day. A date that is already midnight
    // moves on a whole day instead of returning itself.
    const Case cases[] = {
        {DateTime(2023, 12, 31, 23, 59, 0, DateTimeKind::Utc), DateTime(2024, 1, 1)},
        {DateTime(2024, 2, 28, 12, 0, 0, DateTimeKind::Local), DateTime(2024, 2, 29)},
        {DateTime(2024, 2, 29), DateTime(2024, 3, 1)},
        {DateTime(2024, 6, 1, 0, 0, 0), DateTime(2024, 6, 2)},
    };
    for (const Case& c : cases) {
        DateTime next = VrelUtils::GetNextDay(c.date);
        EXPECT_EQ(next, c.next) << c.date.ToIso8601();
        EXPECT_EQ(next.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(VrelUtilsTest, FlagPacking) {
    // Anything but zero counts as true, negatives included, so packing back gives 1 and not the
    // original 2 or -1.
    EXPECT_EQ(VrelUtils::IntArrayToBool({0, 2, -1}), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(VrelUtils::BoolArrayToInt({true, false, true}), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(VrelUtils::IntArrayToBool({}).empty());
    EXPECT_EQ(VrelUtils::BoolToInt(true), 1);
    EXPECT_FALSE(VrelUtils::IntToBool(0));
    EXPECT_TRUE(VrelUtils::IntToBool(-3));
}

class VrelShuffleTest : public EngineTest {};

TEST_F(VrelShuffleTest, ShortListsDrawNothing) {
    std::vector<int> empty;
    std::vector<int> one{42};
    // If either shuffle drew a number, the draw after it would be the second of this seed and
    // would differ from the first draw after seeding again.
    engine::Random::SeedAll(5);
    VrelUtils::Shuffle(empty);
    VrelUtils::Shuffle(one);
    int next = engine::Random::Shuffle().Next(1000);
    engine::Random::SeedAll(5);
    EXPECT_EQ(next, engine::Random::Shuffle().Next(1000));
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST_F(VrelShuffleTest, DrawsFromTheEndWithTheSharedSource) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    engine::Random::SeedAll(9);
    VrelUtils::Shuffle(list);

    // The same draws by hand: replays depend on this order.
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    engine::Random::SeedAll(9);
    // The draw comes before the decrement, so k can be the last open place and leave that element
    // where it is. Ten elements take nine draws, with bounds from 10 down to 2; another order or
    // bound would give other lists for the same seed.
    for (int n = 10; n > 1;) {
        int k = engine::Random::Shuffle().Next(n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), expected.begin()));
    // Guards against a shuffle that leaves the list in its starting order.
    EXPECT_NE(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A vector<bool> hands out proxy objects instead of bool references, so the swap inside
    // Shuffle has to work with those too; two trues must remain.
    std::vector<bool> bag{true, true, false, false, false};
    engine::Random::SeedAll(9);
    VrelUtils::Shuffle(bag);
    EXPECT_EQ(std::count(bag.begin(), bag.end(), true), 2);
}

std::vector<std::vector<char>> Enumerate(const PowerSet<char>& set) {
    std::vector<std::vector<char>> subsets;
    // Each subset is copied out as the iteration produces it, since the power set is lazy and
    // holds no finished list.
    for (auto subset : set) subsets.push_back(subset);
    return subsets;
}

TEST(VrelPowerSetTest, SubsetsInBitOrder) {
    std::vector<char> none;
    EXPECT_EQ(Enumerate(VrelUtils::GetPowerSet(none)), (std::vector<std::vector<char>>{{}}));
    std::vector<char> three{'a', 'b', 'c'};
    // Bit i of the subset's index picks element i: index 5 is binary 101 and gives 'a' and 'c', in
    // sixth place.
    EXPECT_EQ(
        Enumerate(VrelUtils::GetPowerSet(three)),
        (std::vector<std::vector<char>>{{}, {'a'}, {'b'}, {'a', 'b'}, {'c'}, {'a', 'c'}, {'b', 'c'}, {'a', 'b', 'c'}}));
}

TEST(VrelPowerSetTest, ReadsTheListWhenEnumerated) {
    std::vector<char> list{'a'};
    // The set is made while the list has one element but counts 2 * 2 = 4 subsets after the push,
    // so it refers to the caller's list, which must outlive it.
    auto set = VrelUtils::GetPowerSet(list);
    list.push_back('b');
    EXPECT_EQ(set.Count(), 4u);
    EXPECT_EQ(Enumerate(set).back(), (std::vector<char>{'a', 'b'}));
}

TEST(VrelPowerSetTest, ListsOverThirtyElementsYieldNothing) {
    LogCapture log;
    std::vector<char> thirty(30, 'x');
    // Only the count is asked for here, because walking more than a billion subsets would take far
    // too long. Thirty elements are the largest list accepted; one more logs an error and
    // enumerates as empty, without even the empty subset.
    EXPECT_EQ(VrelUtils::GetPowerSet(thirty).Count(), uint64_t{1} << 30);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GetPowerSet"));
    std::vector<char> thirtyOne(31, 'x');
    EXPECT_TRUE(Enumerate(VrelUtils::GetPowerSet(thirtyOne)).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetPowerSet"));
}

}  // namespace
