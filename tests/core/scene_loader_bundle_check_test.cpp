// The bundle check of a scene change over a scripted cloud storage: a bundle downloaded once and then loaded from
// the cache, a stalled download and its limit on real time, failures with retry and with the fall-back to the
// first world, tampered bundles, a scene nothing can open, and an analytics manager that never answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/asset_bundle_cache.h"
#include "core/asset_bundle_data.h"
#include "core/asset_bundle_manager.h"
#include "core/scene_loader.h"
#include "online/analytics/firebase_manager.h"
#include "support/fake_cloud_storage.h"
#include "support/fake_services.h"
#include "support/scene_loader_fixture.h"

namespace {

class BundleCheckTest : public SceneLoaderTest {
protected:
    void SetUp() override {
        SceneLoaderTest::SetUp();
        auto fake = std::make_unique<FakeCloudStorage>();
        storage = fake.get();
        bundles = engine::Node::Create("AssetBundles")->AddComponent<AssetBundleManager>(std::move(fake));
        root = bundles->Path();
        storage->AddBundle(root, "world2", {"World2"}, {{"worlds/world1.json", std::string(2000, 'x')}});
        SceneLoader::SetErrorPopUp([this](const std::string& title, const std::string&, std::function<void()> onAccept,
                                          std::function<void()> onClose) {
            popUps.push_back({engine.Frame(), engine.UnscaledTime(), title});
            accept = std::move(onAccept);
            close = std::move(onClose);
        });
        events += AssetBundleManager::OnAssetBundleCancel.Add([this] { Note("cancel"); });
        events += AssetBundleManager::OnAssetBundleFinishDownload.Add(
            [this](float, const std::string& name) { Note("downloaded " + name); });
        Frames(1);
    }

    // The manifest in hand, as after the analytics manager started the storage.
    void StartStorage() {
        bundles->InitStorage();
        Frames(4);
        ASSERT_TRUE(bundles->ManifestReady());
    }
    // Steps frames until the error pop-up opens (at most `limit`).
    bool RunUntilPopUp(int limit = 60 * 30) {
        size_t before = popUps.size();
        for (int i = 0; i < limit && popUps.size() == before; ++i) Frames(1);
        return popUps.size() > before;
    }
    // The latest download of the world2 bundle; null before it starts.
    FakeCloudStorage::Transfer* BundleTransfer() {
        for (auto it = storage->transfers.rbegin(); it != storage->transfers.rend(); ++it) {
            if ((*it)->url.ends_with("/world2")) return it->get();
        }
        return nullptr;
    }
    FirebaseManager* StartAnalytics(ServiceScript script) {
        auto* firebase = engine::Node::Create("Firebase")
                             ->AddComponent<FirebaseManager>(std::make_unique<FakeAnalyticsService>(script),
                                                             std::make_unique<LocalRemoteConfigService>());
        firebase->InitializePlugin();
        return firebase;
    }
    std::filesystem::path CachedFile(const std::string& name) {
        auto folder = AssetBundleCache::FolderOf(name);
        for (const auto& entry : std::filesystem::directory_iterator(*folder)) return entry.path();
        return {};
    }

    FakeCloudStorage* storage = nullptr;
    AssetBundleManager* bundles = nullptr;
    std::string root;
    std::vector<Happening> popUps;
    std::function<void()> accept;
    std::function<void()> close;
};

TEST_F(BundleCheckTest, ABundleIsDownloadedOnceThenLoadedFromTheCacheWithoutAConnectivityCheck) {
    StartStorage();
    storage->bytesPerPoll = 500;
    loader->LoadSceneWorld(1);
    RunChange();
    EXPECT_EQ(ActiveScene(), "World2");
    ASSERT_TRUE(When("downloaded world2"));
    EXPECT_TRUE(bundles->IsAssetBundlesLoaded("world2"));
    EXPECT_EQ(bundles->LoadedBundle("world2")->LoadAsset("worlds/world1.json"), std::string(2000, 'x'));
    EXPECT_EQ(AssetBundleData::GetAssetBundleHash("world2"), bundles->Manifest()->GetAssetBundleHash("world2"));
    EXPECT_TRUE(Reported("Download or Load World2"));
    EXPECT_TRUE(Reported("ErrorDownload: False"));
    // The bar showed the download on its way, and was emptied after it.
    bool partway = false;
    for (const Sample& s : samples) partway = partway || (s.bar > 0.2f && s.bar < 0.8f && s.scene != "World2");
    EXPECT_TRUE(partway);

    // The first world is part of the game: no bundle, no connectivity check; its map unloads every bundle.
    messages.clear();
    int checks = host.connectivityChecks;
    loader->LoadSceneWorld(0);
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
    EXPECT_TRUE(Reported("Skipping connectivity check (cached data)."));

    messages.clear();
    loader->LoadSceneWorld(1);
    RunChange();
    EXPECT_EQ(ActiveScene(), "World2");
    EXPECT_EQ(host.connectivityChecks, checks);
    EXPECT_TRUE(Reported("Skipping connectivity check (cached data)."));
    EXPECT_EQ(storage->DownloadsOf(root + "/world2"), 1);
    EXPECT_TRUE(bundles->IsAssetBundlesLoaded("world2"));
}

TEST_F(BundleCheckTest, AStalledDownloadEndsFifteenRealSecondsAfterItsLastProgressAndFallsBackToTheFirstWorld) {
    EnterRestaurant(2, 0, 0);
    StartStorage();
    engine::Time::SetTimeScale(0);
    storage->bytesPerPoll = 100;
    loader->LoadSceneWorld(1);
    while (!BundleTransfer() || BundleTransfer()->delivered < 300) Frames(1);
    FakeCloudStorage::Transfer* transfer = BundleTransfer();
    transfer->stalled = true;
    Frames(14 * 60);
    EXPECT_TRUE(popUps.empty()) << "14 s without progress is within the limit";

    // One step of progress starts the limit again.
    transfer->stalled = false;
    Frames(1);
    transfer->stalled = true;
    const int64_t moved = engine.Frame();
    ASSERT_TRUE(RunUntilPopUp());
    auto timedOut = Reported("World2 TimeOut");
    ASSERT_TRUE(timedOut);
    EXPECT_GE(timedOut->frame - moved, 15 * 60);
    EXPECT_LE(timedOut->frame - moved, 15 * 60 + 3);
    EXPECT_EQ(popUps.back().what, "Download error");
    EXPECT_TRUE(When("cancel"));
    EXPECT_TRUE(transfer->aborted);
    EXPECT_FALSE(loader->loadingBar->ActiveSelf());
    EXPECT_TRUE(loader->ChangingScene());

    close();
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
    EXPECT_EQ(Progress().CurrentWorldIndex(), 0);
    EXPECT_TRUE(loader->loadingBar->ActiveSelf());
    EXPECT_FALSE(AssetBundleData::IsAssetBundleInCache("world2"));
}

TEST_F(BundleCheckTest, AFailedDownloadOffersARetryThatStartsTheChangeOver) {
    StartStorage();
    storage->failNext = "HTTP/1.1 500 Internal Server Error";
    loader->LoadSceneWorld(1);
    ASSERT_TRUE(RunUntilPopUp(5 * 60)) << "a failure is not waited out";
    EXPECT_TRUE(bundles->HasFailed("world2"));
    EXPECT_TRUE(Reported("ErrorDownload: True"));
    EXPECT_FALSE(When("cancel")) << "a failed download is cancelled without the cancel event";

    messages.clear();
    accept();
    EXPECT_FALSE(loader->sceneLoadProgress->ActiveSelf()) << "the change starts over from its fade";
    EXPECT_EQ(loader->BarFill(), 0);
    RunChange();
    EXPECT_EQ(ActiveScene(), "World2");
    EXPECT_EQ(storage->DownloadsOf(root + "/world2"), 2);
    EXPECT_EQ(Count("hide"), 1u);
    EXPECT_EQ(Count("loaded World2"), 1u);
}

TEST_F(BundleCheckTest, TamperedBundlesAreNeitherCachedNorLoaded) {
    StartStorage();
    const std::string genuine = storage->objects[root + "/world2"];
    storage->objects[root + "/world2"] = genuine + " ";
    loader->LoadSceneWorld(1);
    ASSERT_TRUE(RunUntilPopUp(5 * 60));
    EXPECT_FALSE(When("downloaded world2")) << "a mismatch is a failed download";
    EXPECT_TRUE(bundles->HasFailed("world2"));
    EXPECT_FALSE(bundles->CheckAssetBundleInCache("World2"));
    EXPECT_FALSE(AssetBundleData::IsAssetBundleInCache("world2"));

    storage->objects[root + "/world2"] = genuine;
    accept();
    RunChange();
    ASSERT_EQ(ActiveScene(), "World2");
    loader->LoadSceneWorld(0);
    RunChange();

    // The cached copy changed on the disk: it is not loaded, it goes, and the retry downloads it again.
    std::filesystem::path cached = CachedFile("world2");
    std::ofstream(cached, std::ios::app) << "tampered";
    loader->LoadSceneWorld(1);
    ASSERT_TRUE(RunUntilPopUp(5 * 60));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadAssetBundle error: world2"));
    EXPECT_FALSE(std::filesystem::exists(cached));
    EXPECT_FALSE(bundles->IsAssetBundlesLoaded("world2"));
    accept();
    RunChange();
    EXPECT_EQ(ActiveScene(), "World2");
    EXPECT_EQ(storage->DownloadsOf(root + "/world2"), 3);
}

TEST_F(BundleCheckTest, ASceneThatExistsNowhereEndsInThePopUp) {
    StartStorage();
    loader->LoadScene("World9");
    ASSERT_TRUE(RunUntilPopUp());
    EXPECT_TRUE(Reported("World9 Don't exists"));
    close();
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
}

TEST_F(BundleCheckTest, ABundleWithoutItsSceneCannotBeginAndEndsInThePopUp) {
    storage->AddBundle(root, "world3", {});
    StartStorage();
    loader->LoadSceneWorld(2);
    ASSERT_TRUE(RunUntilPopUp());
    EXPECT_TRUE(bundles->IsAssetBundlesLoaded("world3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'World3' is neither built into the game nor in a loaded bundle"));
    close();
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
}

TEST_F(BundleCheckTest, AnAnalyticsManagerThatNeverAnswersEndsInThePopUpAfterTheLimit) {
    StartAnalytics(ServiceScript::NeverReady());
    loader->LoadScene("World1");
    ASSERT_TRUE(RunUntilPopUp());
    auto waiting = Reported("Waiting Firebase");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(popUps.back().frame - waiting->frame, 15 * 60);
    EXPECT_TRUE(Reported("Firebase Status: UNCHECKED"));
    EXPECT_TRUE(Reported("Firebase TimeOut"));
    EXPECT_TRUE(storage->addressRequests.empty()) << "no manifest without the analytics service";

    accept();
    ASSERT_TRUE(RunUntilPopUp()) << "a retry waits the limit again";
    close();
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
}

TEST_F(BundleCheckTest, WithTheAnalyticsServiceReadyAMissingManifestIsFetchedFirst) {
    // Started offline: the storage is open but its manifest never came.
    host.online = false;
    bundles->InitStorage();
    Frames(3);
    ASSERT_FALSE(bundles->ManifestReady());
    host.online = true;
    StartAnalytics(ServiceScript::ReadyAfter(2));
    // The storage answers from a thread of its own; the bundle manager hands the answers to the main thread.
    storage->addressMode = FakeCloudStorage::AddressMode::WorkerThread;

    loader->LoadSceneWorld(1);
    // Frames run far faster than a thread starts: each frame waits for the storage's answers of the last one.
    for (int i = 0; i < 60 * 10 && !When("hide"); ++i) {
        Frames(1);
        storage->JoinWorkers();
    }
    EXPECT_EQ(ActiveScene(), "World2");
    EXPECT_TRUE(Reported("Waiting Firebase"));
    EXPECT_TRUE(Reported("Firebase Status: INITIALIZED"));
    EXPECT_TRUE(Reported("ManifestReady Status: False"));
    EXPECT_TRUE(Reported("ManifestReady Download: True"));
    EXPECT_TRUE(Reported("Download or Load World2"));
}

}  // namespace
