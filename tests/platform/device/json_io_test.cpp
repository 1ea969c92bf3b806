// JSON documents: parse failures with messages, key-ordered writing, exact 64-bit integers and the stored-form
// reader's missing-key, wrong-type and nesting rules.
#include "platform/device/json_io.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/device/date_time.h"

namespace {

// A stored form as later code writes them: made with its defaults, filled from the keys present.
struct Form {
    // The defaults differ from what the tests store, so a field that was overwritten can be told
    // from one that was left alone.
    int32_t coins = 7;
    int64_t date = 0;
    bool flag = false;
    float speed = 1.5f;
    double ratio = 0.25;
    std::string name = "fresh";
    // Starts with an element so that reading an empty array visibly clears it.
    std::vector<int32_t> levels = {9};
    std::vector<bool> opened;
    struct World {
        // Kept by an array element that has no "c" of its own.
        int32_t c = -1;
        std::vector<std::string> tags;
    };
    std::vector<World> worlds;
    int32_t nested = 0;

    // The order of these calls, not the order of keys in the text, decides which failure comes
    // first. The results of the calls are not checked because the reader remembers its error and
    // takes nothing after it.
    void Read(JsonReader& r) {
        r.Read("c", coins);
        r.Read("d", date);
        r.Read("f", flag);
        r.Read("s", speed);
        r.Read("r", ratio);
        r.Read("n", name);
        r.Read("l", levels);
        r.Read("o", opened);
        // Each element gets a reader of its own, so "c" here does not clash with the outer "c",
        // and errors name the full path, such as 'w[1].t'. Worlds are appended without clearing,
        // so a Form is meant to be filled once.
        r.ReadArray("w", [&](JsonReader& element, size_t) {
            World world;
            element.Read("c", world.c);
            element.Read("t", world.tags);
            worlds.push_back(world);
        });
        r.ReadObject("e", [&](JsonReader& e) { e.Read("h", nested); });
    }
};

// Returns an empty string on success, otherwise the message of the first failure.
std::string ReadForm(std::string_view text, Form& form) {
    return ReadJsonForm(text, [&](JsonReader& r) { form.Read(r); });
}

// The text leaves out "d", "s" and "r", gives the flag as the number 1, and adds a key "x" that
// the form does not know and that must not count as an error.
TEST(JsonIoTest, PresentKeysOverwriteAndMissingKeysKeepTheDefaults) {
    Form form;
    std::string error = ReadForm(
        R"({"c":12,"f":1,"n":null,"l":[],"o":[true,false],"w":[{"c":3},{"t":["a"]}],"e":{"h":-4},"x":"?"})", form);
    EXPECT_EQ(error, "");
    EXPECT_EQ(form.coins, 12);
    EXPECT_TRUE(form.flag);
    EXPECT_EQ(form.name, "fresh");  // null reads as missing
    EXPECT_FLOAT_EQ(form.speed, 1.5f);
    // An empty array is a present value: it replaces the default {9}, unlike null or a missing
    // key.
    EXPECT_TRUE(form.levels.empty());
    EXPECT_EQ(form.opened, (std::vector<bool>{true, false}));
    ASSERT_EQ(form.worlds.size(), 2u);
    EXPECT_EQ(form.worlds[0].c, 3);
    // The second element holds only "t", so its "c" stays at the default of a new World.
    EXPECT_EQ(form.worlds[1].c, -1);
    EXPECT_EQ(form.worlds[1].tags, std::vector<std::string>{"a"});
    EXPECT_EQ(form.nested, -4);
}

TEST(JsonIoTest, SixtyFourBitIntegersRoundTripExactly) {
    // The values sit at the limits of the type and where a detour through double would lose
    // digits: 2^53 + 1 would come back as 2^53.
    const int64_t values[] = {
        std::numeric_limits<int64_t>::min(),
        std::numeric_limits<int64_t>::max(),
        (int64_t{1} << 53) + 1,  // the first integer a double cannot hold
        DateTime(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Local).ToBinary(),
        DateTime(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc).AddTicks(1).ToBinary(),
    };
    for (int64_t value : values) {
        nlohmann::ordered_json form;
        form["d"] = value;
        form["c"] = 1;
        // The value goes through the writer and back through the form reader, so a loss on either
        // side shows up here.
        std::string text = WriteJson(form);
        Form read;
        EXPECT_EQ(ReadForm(text, read), "") << text;
        EXPECT_EQ(read.date, value) << text;
    }
}

TEST(JsonIoTest, StoredFormsAreWrittenInKeyOrder) {
    nlohmann::ordered_json form;
    form["z"] = 1;
    // A braced list of plain numbers becomes a JSON array.
    form["a"] = {1, 2};
    form["m"] = "\xff";  // not UTF-8: replaced, never thrown
    // Keys come out in the order they were inserted, z, a, m, not sorted; that is why the form is
    // an ordered_json. EF BF BD is the UTF-8 encoding of U+FFFD, the replacement character.
    EXPECT_EQ(WriteJson(form), "{\"z\":1,\"a\":[1,2],\"m\":\"\xEF\xBF\xBD\"}");
    // The second argument is the indent width, here one space per level; without it the text has
    // no white space.
    EXPECT_EQ(WriteJson(nlohmann::json{{"b", true}}, 1), "{\n \"b\": true\n}");
}

TEST(JsonIoTest, WrongTypesFailNamingTheKeyAndStopTheReading) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The numbers lie just past a limit or well beyond it: -2147483649 is one below the 32-bit
    // minimum and 9223372036854775808 one above the 64-bit maximum. Array errors give the
    // element's index, nested ones the path, as in 'e.h'. The last text breaks off before its
    // closing brace, so nothing is read from it.
    const Case cases[] = {
        {R"({"c":"5"})", "'c': expected an integer, found string"},
        {R"({"c":1.5})", "'c': expected an integer, found a number with a fraction"},
        {R"({"c":3000000000})", "'c': 3000000000 is out of range for a 32-bit integer"},
        {R"({"c":-2147483649})", "'c': -2147483649 is out of range for a 32-bit integer"},
        {R"({"d":9223372036854775808})", "'d': 9223372036854775808 is out of range for a 64-bit integer"},
        {R"({"f":"yes"})", "'f': expected a boolean, found string"},
        {R"({"s":[1]})", "'s': expected a number, found array"},
        {R"({"n":5})", "'n': expected a string, found number"},
        {R"({"l":[1,"x"]})", "'l': element 1: expected an integer, found string"},
        {R"({"l":{}})", "'l': expected an array, found object"},
        {R"({"w":[{"c":1},{"t":[2]}]})", "'w[1].t': element 0: expected a string, found number"},
        {R"({"w":[{"c":1},7]})", "'w[1]': expected an object, found number"},
        {R"({"e":[]})", "'e': expected an object, found array"},
        {R"({"e":{"h":true}})", "'e.h': expected an integer, found boolean"},
        {R"([1,2])", "the document is array, not an object"},
        {R"({"c":1)", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Form form;
        std::string error = ReadForm(c.text, form);
        // Searched for rather than compared, because a parse error carries further detail after
        // these words.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(form.coins, 7);  // a failed key leaves its field alone
    }
    // Reading stops at the first failure: the later good key is not taken.
    Form form;
    // Form::Read asks for "c" before "n", so the failure at "c" leaves the valid name unread.
    EXPECT_EQ(ReadForm(R"({"c":"x","n":"late"})", form), "'c': expected an integer, found string");
    EXPECT_EQ(form.name, "fresh");
}

TEST(JsonIoTest, ReadersOfElementsAndTheirOwnChecks) {
    auto document = ParseJson(R"({"m":[[1,2],[3]],"p":[4,"x"]})");
    ASSERT_TRUE(document);
    JsonReader reader(document.Value());
    std::vector<std::vector<int32_t>> matrix;
    // Get reads the whole element, here a row, into the vector just appended, so arrays of arrays
    // need no keys.
    EXPECT_TRUE(reader.ReadArray("m", [&](JsonReader& row, size_t) { row.Get(matrix.emplace_back()); }));
    EXPECT_EQ(matrix, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_TRUE(reader.Has("p"));
    EXPECT_FALSE(reader.Has("q"));

    std::vector<int32_t> prices;
    // ReadArray returns false once an element fails, even though the callback itself returns
    // nothing.
    EXPECT_FALSE(reader.ReadArray("p", [&](JsonReader& price, size_t index) {
        int32_t value = 0;
        // The caller's own check runs only after a successful Get; otherwise it would judge the
        // initial 0 instead of a value that was read.
        if (price.Get(value) && value < 0) price.Fail("negative");
        prices.push_back(static_cast<int32_t>(index));
    }));
    EXPECT_EQ(reader.Error(), "'p[1]': expected an integer, found string");
    // The callback also runs to its end for the failing element, so index 1 is recorded. Code that
    // must not store a bad element has to look at the result of Get.
    EXPECT_EQ(prices, (std::vector<int32_t>{0, 1}));
    // The first error is kept; a later Fail does not replace it.
    reader.Fail("later");
    EXPECT_EQ(reader.Error(), "'p[1]': expected an integer, found string");
}

TEST(JsonIoTest, MalformedTextsGiveAMessage) {
    // Besides broken syntax, the list has a byte that is not UTF-8, a number too large for a
    // double, and brackets nested one level past kJsonMaxDepth.
    const std::string texts[] = {
        "",    "{",          "{\"a\":}", "[1,2",
        "nul", "{\"a\":1}}", "\"\xff\"", "{'a':1}",
        "01",  "1e99999",    "[1,]",     std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']'),
    };
    for (const std::string& text : texts) {
        JsonParseResult result = ParseJson(text);
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_FALSE(result.Error().empty()) << text;
        // A failed result still has a readable Value, which is null.
        EXPECT_TRUE(result.Value().is_null());
    }
    // The limit is inclusive: exactly kJsonMaxDepth levels parse.
    EXPECT_TRUE(ParseJson(std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']')).Ok());
    EXPECT_TRUE(ParseJson("\"[[[[\"").Ok());  // brackets inside strings do not nest
}

TEST(JsonIoTest, RandomBytesAndTruncatedTextsNeverEscape) {
    const std::string valid =
        R"({"c":12,"d":-9223372036854775808,"f":true,"s":1.5e3,"n":"caf\u00e9 \"x\"","l":[1,2,3],)"
        R"("w":[{"c":3,"t":["a","b"]},{"c":4}],"e":{"h":-4}})";
    std::vector<std::string> texts;
    // Every prefix is tried, from the empty text to the complete one.
    for (size_t length = 0; length <= valid.size(); ++length) texts.push_back(valid.substr(0, length));
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(99);
    const std::string alphabet = "{}[]\":,0123456789-.eEtruefalsn \\u";
    for (int i = 0; i < 1000; ++i) {
        std::string text(random() % 48, ' ');
        // Odd rounds use arbitrary bytes, even rounds characters common in JSON, which get further
        // into the parser.
        for (char& c : text) c = i % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
        texts.push_back(text);
        std::string mutated = valid;
        // Changing one byte of a valid text keeps most of its structure, so some of these still
        // parse while others fail deep inside.
        mutated[random() % mutated.size()] = static_cast<char>(random());
        texts.push_back(mutated);
    }
    int parsed = 0;
    for (const std::string& text : texts) {
        Form form;
        std::string error;
        // The form reader may report an error for any of these texts but may not throw.
        EXPECT_NO_THROW(error = ReadForm(text, form));
        JsonParseResult result = ParseJson(text);
        EXPECT_EQ(result.Ok(), result.Error().empty());
        if (result.Ok()) {
            ++parsed;
            // Whatever parses must also be writable without an exception.
            EXPECT_NO_THROW(WriteJson(result.Value()));
        }
    }
    // Guards the test itself: without enough texts that parse, the writing check above would
    // hardly run.
    EXPECT_GT(parsed, 10);
}

}  // namespace
