// The bundle manager on its own: deleting bundles unused for a week, names that could lead outside the cache, and
// which bundles exist with and without the manifest.
#include "core/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/asset_bundle_cache.h"
#include "core/asset_bundle_data.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_clock.h"
#include "support/fake_cloud_storage.h"
#include "support/fake_core_host.h"
#include "support/game_content_fixture.h"

namespace {

// Runs the manager against a fake cloud storage and a cache in the test's data directory. SetUp
// loads the game's content, gives the host its settings and ids, and then creates the manager on a
// node. Tests put bundles into the cache or into the fake storage, call InitStorage where the
// storage has to open, and compare the manager's answers with the static records, the cache
// folders and the log.
class AssetBundleManagerTest : public GameContentTest {
protected:
    void SetUp() override {
        LoadGameFolder();
        host.settings = db.Get<GameSettingsSO>("GameSettings");
        host.ids = db.Get<GameIDsSO>("GameIDs");
        auto fake = std::make_unique<FakeCloudStorage>();
        // The manager takes ownership of the fake in the next statement, so the plain pointer the
        // tests use has to be taken before the move.
        storage = fake.get();
        manager = engine::Node::Create("AssetBundles")->AddComponent<AssetBundleManager>(std::move(fake));
    }
    // A bundle as a download leaves it: cached under its version, with its record.
    void Cache(const std::string& name, DateTime lastUse) {
        // The version comes from the SHA-256 of the bundle's own text, so the cached file and its
        // record agree on it.
        std::string text = FakeCloudStorage::BundleText(name, {});
        Hash128 version = Hash128::FromDigest(Sha256Hex(text));
        // A failed ASSERT in a helper leaves just the helper; the calling test goes on.
        ASSERT_TRUE(AssetBundleCache::Store(name, manager->CachePath(name), version, text));
        AssetBundleData::AddAssetBundle(name, version, lastUse, 1);
    }

    DataDirectory::ScopedOverride dataDirectory;
    FakeCoreHost host;
    FakeCloudStorage* storage = nullptr;
    AssetBundleManager* manager = nullptr;
};

TEST_F(AssetBundleManagerTest, BundlesUnusedForAWeekAreDeletedWhenTheStorageOpens) {
    ScopedDeviceClock clock("2026-03-01T12:00:00Z");
    Cache("world2", DeviceClock::UtcNow());
    // One second younger than world2. After the clock advances, world2 is exactly at the limit and
    // world3 one second short of it, which pins the limit as inclusive.
    Cache("world3", DeviceClock::UtcNow().AddSeconds(1));
    // Asked for as "World2" but stored as "world2": the manager's lookup does not depend on the
    // capital.
    ASSERT_TRUE(manager->CheckAssetBundleInCache("World2"));

    DeviceClock::Advance(TimeSpan::FromSeconds(AssetBundleManager::DELETETIME));
    // Opening the storage is what starts the deletion; it removes both the record and the cached
    // folder.
    manager->InitStorage();
    EXPECT_EQ(storage->openedAt, (std::vector<std::string>{host.ids->FirebaseStorageUrl()}));
    EXPECT_FALSE(AssetBundleData::IsAssetBundleInCache("world2")) << "exactly a week unused";
    EXPECT_FALSE(AssetBundleCache::FolderExists("world2"));
    EXPECT_TRUE(AssetBundleData::IsAssetBundleInCache("world3"));
    EXPECT_TRUE(manager->CheckAssetBundleInCache("World3"));
}

TEST_F(AssetBundleManagerTest, NamesThatCouldLeaveTheCacheTouchNothing) {
    std::filesystem::path outside = DataDirectory::File("keep.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // names are tried.
    std::ofstream(outside) << "mine";
    for (const char* name : {"..", "../keep.txt", "world2/../..", "/tmp", "a b", ""}) {
        EXPECT_FALSE(AssetBundleCache::FolderOf(name)) << name;
        EXPECT_FALSE(AssetBundleCache::Clear(name)) << name;
        EXPECT_FALSE(AssetBundleCache::Store(name, "x", Hash128::Parse(std::string(32, '1')), "data")) << name;
        EXPECT_FALSE(manager->CheckAssetBundleInCache(name)) << name;
    }
    // No result to check here, so the file and the data directory are looked at afterwards.
    manager->DeleteAssetBundle("..");
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(DataDirectory::Path()));

    // The manifest's own entries are held to the same rule.
    std::string error;
    // Three entries with the same digest: the first has a bad name, the second is valid, and the
    // third has a version that does not fit the digest. A bad entry is dropped with a warning and
    // the rest of the manifest still parses.
    auto manifest = AssetBundleManifest::Parse(
        R"({"bundles": [{"name": "../up", "version": "00112233445566778899aabbccddeeff", "size": 1,
                         "sha256": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"},
                        {"name": "world2", "version": "00112233445566778899aabbccddeeff", "size": 1,
                         "sha256": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"},
                        {"name": "world3", "version": "ffffffffffffffffffffffffffffffff", "size": 1,
                         "sha256": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"}]})",
        error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"world2"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'../up' has no plain name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the version of 'world3' is not its SHA-256's"));
}

TEST_F(AssetBundleManagerTest, WithoutAManifestTheRecordsTellWhichBundlesExist) {
    AssetBundleData::AddAssetBundle("world10", Hash128::Parse(std::string(32, '1')), DeviceClock::UtcNow(), 1);
    // Offline, a record's name containing the asked one is enough.
    EXPECT_TRUE(manager->CheckAssetBundle("World1"));
    EXPECT_FALSE(manager->CheckAssetBundle("World2"));
    EXPECT_EQ(manager->GetAssetBundleData(), "\n\n");

    // Placed in the storage before it opens, so that the manifest fetched during the next frames
    // lists it.
    storage->AddBundle(manager->Path(), "world2", {"World2"});
    manager->InitStorage();
    Frames(4);
    ASSERT_TRUE(manager->ManifestReady());
    // This was true offline because of the world10 record. With the manifest ready, that record no
    // longer counts.
    EXPECT_FALSE(manager->CheckAssetBundle("World1")) << "the first world's map is part of the game";
    EXPECT_TRUE(manager->CheckAssetBundle("World2"));
    // world2 is in the manifest but was never cached. world10, which has a record but no manifest
    // entry, is not listed.
    EXPECT_EQ(manager->GetAssetBundleData(), "world2: nodescargadoyet\n\n\n");
}

}  // namespace
