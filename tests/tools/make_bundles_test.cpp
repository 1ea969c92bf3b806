// The bundles the build makes, served by the desktop cloud storage: one per world map after the first and one per
// kitchen after the first, under the storage root the game asks for, each the bundle its digest says.
#include <gtest/gtest.h>

#include <future>
#include <set>

#include "core/asset_bundle.h"
#include "core/asset_bundle_manager.h"
#include "data/content/game_settings_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "platform/services/cloud_storage_service.h"
#include "support/fake_core_host.h"
#include "support/game_content_fixture.h"

namespace {

// Follows each object from its name to an address to downloaded bytes, then checks those bytes.
// Fetch does the first part and returns nothing when the address or the download fails. The test
// reads the manifest first, because the names, sizes and digests come from it, derives the
// expected names from the loaded worlds, and compares the two sets before it opens the bundles one
// by one.
class MakeBundlesTest : public GameContentTest {
protected:
    // The object's bytes through the storage, as the game fetches them; nothing when it cannot be had.
    std::optional<std::string> Fetch(LocalCloudStorage& storage, const std::string& object) {
        // Turns the callback into a plain wait: get() below blocks until the callback has set the
        // answer, which also keeps the promise alive while the callback holds a reference to it. A
        // second call would throw, as a promise takes one value.
        std::promise<StorageAddressAnswer> promise;
        auto answer = promise.get_future();
        if (storage.GetDownloadUrl(object, [&promise](const StorageAddressAnswer& a) { promise.set_value(a); })) {
            return std::nullopt;
        }
        StorageAddressAnswer address = answer.get();
        if (address.state != StorageTaskState::Completed) return std::nullopt;
        auto download = storage.Download(address.url);
        // Remembers whether the length was known at some point during polling; a missing header
        // fails the test but the bytes are still returned.
        bool sized = false;
        while (!download->IsDone()) {
            download->Poll();
            sized = sized || download->GetResponseHeader("Content-Length").has_value();
        }
        EXPECT_TRUE(sized) << object;
        if (download->State() != StorageDownload::Result::Success) return std::nullopt;
        return download->Data();
    }
};

TEST_F(MakeBundlesTest, TheBuildsBundlesAreTheDownloadableScenesTheGameAccepts) {
    LoadGameFolder();
    FakeCoreHost host;
    host.settings = db.Get<GameSettingsSO>("GameSettings");
    auto* manager = engine::Node::Create("AssetBundles")->AddComponent<AssetBundleManager>();

    LocalCloudStorage storage;
    std::string error;
    // Names under .invalid are reserved and never resolve, so the bundles cannot come from a real
    // server.
    ASSERT_TRUE(storage.Open("https://storage.example.invalid/cookgame-desktop", error)) << error;
    auto manifestText = Fetch(storage, manager->Path() + "/Android");
    ASSERT_TRUE(manifestText) << "the storage root is the game's " << manager->Path();
    auto manifest = AssetBundleManifest::Parse(*manifestText, error);
    ASSERT_TRUE(manifest) << error;

    std::set<std::string> expected;
    auto worlds = GameWorlds(db);
    // Only the very first map and the very first kitchen are left out: world 0 adds no map but
    // adds its restaurants from r = 1, while world 1 adds its map and its restaurants from r = 0.
    for (size_t w = 0; w < worlds.size(); ++w) {
        if (w > 0) expected.insert(AssetBundleManager::GetAssetBundleWorldName(static_cast<int>(w)));
        for (size_t r = 0; r < worlds[w]->restaurants.size(); ++r) {
            std::string scene = worlds[w]->restaurants[r]->sceneName;
            for (char& c : scene) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (w > 0 || r > 0) expected.insert(scene);
        }
    }
    auto names = manifest->GetAllAssetBundles();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_FALSE(expected.contains("world1"));
    EXPECT_FALSE(expected.contains("restaurant1"));

    for (const std::string& name : names) {
        auto bytes = Fetch(storage, manager->Path() + "/" + name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(Sha256Hex(*bytes), manifest->Find(name)->sha256) << name;
        EXPECT_EQ(bytes->size(), manifest->Find(name)->size) << name;
        auto bundle = AssetBundle::Parse(*bytes, name, error);
        ASSERT_TRUE(bundle) << name << ": " << error;
        ASSERT_EQ(bundle->Scenes().size(), 1u) << name;
        // Compares lengths only, which the lower-casing of bundle names leaves unchanged.
        EXPECT_EQ(bundle->Scenes()[0].size(), name.size()) << name;
    }
    // The second world's map brings that world's content.
    EXPECT_TRUE(AssetBundle::Parse(*Fetch(storage, manager->Path() + "/world2"), "world2", error)
                    ->LoadAsset("worlds/world1.json"));
}

}  // namespace
