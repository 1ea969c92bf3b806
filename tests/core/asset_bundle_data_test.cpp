// The bundle records: one per bundle, replaced only when the hash changes, and their stored document, which drops
// records whose name could lead outside the cache.
#include "core/asset_bundle_data.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

// Drives the static bundle records through add, look up, remove, and a round trip to JSON text and
// back. Both tests share the fixture's two hashes and two dates, so a changed hash or a kept date
// shows up as a plain inequality. Records live in one static dictionary. The document class writes
// that dictionary out, parses text into an object of its own, and changes the dictionary again
// when Deserialize is called.
class AssetBundleDataTest : public EngineTest {
protected:
    const Hash128 first = Hash128::Parse("00112233445566778899aabbccddeeff");
    const Hash128 second = Hash128::Parse("ffeeddccbbaa99887766554433221100");
    const DateTime monday{2026, 3, 2, 10, 0, 0, DateTimeKind::Utc};
    const DateTime tuesday{2026, 3, 3, 10, 0, 0, DateTimeKind::Utc};
};

TEST_F(AssetBundleDataTest, ABundleKeepsOneRecordWhoseLastUseOnlyAChangedHashReplaces) {
    AssetBundleData::AddAssetBundle("world2", first, monday, 1.5f);
    AssetBundleData::AddAssetBundle("world3", second, monday, 2.0f);
    // Downloaded again with the same hash: nothing changes, not even the last use.
    AssetBundleData::AddAssetBundle("world2", first, tuesday, 9.0f);
    // A reference to the live list, so the checks after later additions see the new contents
    // without fetching it again.
    const auto& records = AssetBundleData::Dictionary().dictionary;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].lastTimeUsed, monday);
    EXPECT_EQ(AssetBundleData::GetAssetBundleDownloadTime("world2"), 1.5f);

    // Another hash replaces the record, which moves to the end.
    AssetBundleData::AddAssetBundle("world2", Hash128::Parse(std::string(32, 'a')), tuesday, 3.0f);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].key, "world2");
    EXPECT_EQ(records[1].lastTimeUsed, tuesday);
    EXPECT_EQ(AssetBundleData::GetAssetBundleHash("world2").ToString(), std::string(32, 'a'));
    EXPECT_FALSE(AssetBundleData::GetAssetBundleHash("world9").IsValid());

    AssetBundleData::AddAssetBundle("world10", first, tuesday, 1);
    // Names match by substring, so "world1" finds "world10". The expected lists are in name order,
    // although the records were stored as world3, world2, world10.
    EXPECT_EQ(AssetBundleData::GetAllAssetBundlesContains("world1"), (std::vector<std::string>{"world10"}));
    EXPECT_EQ(AssetBundleData::GetAllAssetBundlesContains("world"),
              (std::vector<std::string>{"world10", "world2", "world3"}));
    AssetBundleData::RemoveAssetBundle("world3");
    EXPECT_FALSE(AssetBundleData::IsAssetBundleInCache("world3"));
}

TEST_F(AssetBundleDataTest, TheDocumentReadsBackToTheSameRecordsAndDropsUnsafeNames) {
    AssetBundleData::AddAssetBundle("world2", first, monday, 1.25f);
    AssetBundleData::AddAssetBundle("restaurant5", second, tuesday, 0.5f);
    std::string text = SerializableAssetBundleData::Serialize().ToJsonText();
    EXPECT_TRUE(text.starts_with(R"({"ab":{"dictionary":[{"key":"world2","value":"00112233445566778899aabbccddeeff",)"))
        << text;

    // Empties the static records, so that whatever is found below must have come from the text.
    AssetBundleData::Dictionary() = {};
    SerializableAssetBundleData document;
    std::string error;
    ASSERT_TRUE(SerializableAssetBundleData::FromJsonText(text, document, error)) << error;
    // Parsing fills just the document; this call is what puts its records into the static
    // dictionary.
    document.Deserialize();
    const auto& records = AssetBundleData::Dictionary().dictionary;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].key, "restaurant5");
    EXPECT_EQ(records[1].lastTimeUsed, tuesday);
    EXPECT_EQ(records[1].downloadTime, 0.5f);

    const char* stored = R"({"ab":{"dictionary":[
        {"key":"../../outside","value":"00","lastTimeUsed":{"d":0},"downloadTime":1},
        {"key":"world2/../..","value":"00","lastTimeUsed":{"d":0},"downloadTime":1},
        {"key":"","value":"00","lastTimeUsed":{"d":0},"downloadTime":1},
        {"key":"world3","value":"00","lastTimeUsed":{"d":0},"downloadTime":1}]}})";
    ASSERT_TRUE(SerializableAssetBundleData::FromJsonText(stored, document, error)) << error;
    // The document still held two records from the first parse, so a size of 1 also shows that
    // parsing replaces them. Names are filtered during parsing, since Deserialize has not been
    // called for this text.
    ASSERT_EQ(document.ab.dictionary.size(), 1u);
    EXPECT_EQ(document.ab.dictionary[0].key, "world3");
    EXPECT_EQ(log.Count("is not a plain bundle name"), 3);

    // A key of the wrong type fails the whole document, whereas an unacceptable name costs just
    // its own record.
    EXPECT_FALSE(SerializableAssetBundleData::FromJsonText(R"({"ab":{"dictionary":[{"key":5}]}})", document, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SerializableAssetBundleData::FromJsonText("not json", document, error));
}

}  // namespace
