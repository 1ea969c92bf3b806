#pragma once
// The downloadable worlds: finds the bundle list (the manifest) in the analytics service's cloud storage,
// downloads bundles into the versioned cache of the data directory, loads them before the scene loader opens
// their scene, downloads the next restaurant's bundles in the background after a win and deletes bundles that
// were not used for a week. Every bundle's bytes are checked against their SHA-256 (the manifest's, else the
// version recorded when it was cached) before they are cached or loaded; a mismatch counts as a failed download,
// and a cached bundle that fails the check is removed so that the next try downloads it again.
//
// Storage answers may come on a worker thread; what follows one runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/asset_bundle.h"
#include "core/core_host.h"
#include "core/hash128.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/services/cloud_storage_service.h"

// One download.
class AssetBundleProgress {
public:
    bool complete = false;
    float bytesProgress = 0;
    // Total bytes from the response header "Content-Length"; 0 until known.
    uint64_t size = 0;
    std::unique_ptr<StorageDownload> request;
    engine::RoutineHandle fetch;
    std::string assetBundleName;
    // The bundle's cache folder (its name).
    std::string cache;

    // bytesProgress / size; 0 until the size is known.
    float Progress() const;
    // Takes the size from the header text once, while it is still 0; a text that is not a number leaves 0.
    void SetSize(std::string_view header);
};

// A loaded bundle.
struct AssetBundleLoad {
    std::shared_ptr<AssetBundle> assetBundle;
    std::string assetBundleName;
};

class AssetBundleManager : public engine::Component {
public:
    // Seconds without use after which a bundle is deleted (7 days).
    static constexpr int DELETETIME = 604800;

    static engine::InstanceSlot<AssetBundleManager> Instance;

    static engine::StaticEvent<> OnAssetBundleStartDownload;
    // (real seconds, bundle name) once a bundle is downloaded and cached.
    static engine::StaticEvent<float, const std::string&> OnAssetBundleFinishDownload;
    static engine::StaticEvent<> OnAssetBundleCancel;
    // Raised only with subscribers: a download, its address request or a load failed.
    static engine::StaticEvent<const std::string&> OnAssetBundleError;
    // Diagnostics; raised only with subscribers.
    static engine::StaticEvent<const std::string&> OnAssetBundles;

    // The desktop storage (the build's bundle folder).
    AssetBundleManager();
    explicit AssetBundleManager(std::unique_ptr<CloudStorageService> storage);
    ~AssetBundleManager() override;

    // The popup manager's message pop-up for "no connection"; without one the case is only logged.
    static void SetGeneralPopUp(PopUpPrompt prompt);

    // Called by the analytics manager once its service is ready: opens the storage at the identifiers' storage
    // address, fetches the manifest and deletes the bundles unused for DELETETIME seconds.
    void InitStorage();
    // Connectivity check, then the manifest fetch.
    void DownloadManifest();
    bool ManifestReady() const { return manifest != nullptr; }
    const AssetBundleManifest* Manifest() const { return manifest.get(); }
    float DownloadProgress() const { return downloadProgress; }
    bool Downloading() const { return downloading; }
    bool BackgroundDownloading() const { return backgroundDownloading; }
    // The storage root: the product name without blanks, "/Android/" and the bundle version setting.
    const std::string& Path() const { return path; }

    // The scene (lower-cased) has a bundle: listed by the manifest, or without one, contained in a record's name.
    bool CheckAssetBundle(std::string_view scene) const;
    // The scene's bundle is cached in its current version (the manifest's, else the recorded one).
    bool CheckAssetBundleInCache(std::string_view scene) const;
    // With unloadAll every loaded bundle is unloaded first; then the scene's bundle is loaded from the cache or
    // downloaded and loaded. The callback comes once it is loaded (at once when the scene has no bundle).
    void DownloadOrLoadAssetBundle(std::string_view scene, std::function<void()> callback, bool unloadAll);
    void CancelDownload(bool callEvent);
    // The last download or load of the (lower-case) bundle failed: an address or fetch error, a digest that does not
    // match, a cached copy that cannot be loaded. Cleared when the bundle is asked for again.
    bool HasFailed(std::string_view name) const;

    // Debug text: each manifest bundle with its recorded download time, or "nodescargadoyet".
    std::string GetAssetBundleData() const;
    void UnloadAssetsBundle();
    void UnloadAssetBundle(std::string_view name);
    bool IsAssetBundlesLoaded(std::string_view name) const;
    bool CheckAssestBundleLoaded(std::string_view name) const { return IsAssetBundlesLoaded(name); }
    // The loaded bundle of that name; null when none.
    std::shared_ptr<AssetBundle> LoadedBundle(std::string_view name) const;
    void DeleteAssetBundle(std::string_view scene);
    static std::string GetAssetBundleWorldName(int world) { return "world" + std::to_string(world + 1); }

    // The name under which the bundle is cached: the storage path with every "/" written "%2F".
    std::string CachePath(std::string_view name) const;

protected:
    // Becomes the instance, builds the storage root and survives scene changes; a later copy destroys itself.
    void Awake() override;
    // Leaves the instance slot and stops listening to scene loads.
    void OnDestroy() override;

private:
    static void Report(const std::string& message);
    bool AssetBundlesExists(std::string_view name) const;
    bool CheckAssetBundlesInCache(std::string_view name, std::string_view folder) const;
    Hash128 GetAssetBundleHashCode(std::string_view name) const;
    // The bytes are the bundle: the manifest's SHA-256 when it lists the bundle, else the version `hash`.
    bool DigestMatches(std::string_view name, const Hash128& hash, std::string_view data) const;
    void DownloadOrLoadAssetBundles(const std::string& name, const std::string& folder, std::function<void()> callback);
    engine::Routine DownloadAssetBundles(std::string name, std::string folder, bool canLoad,
                                         std::function<void()> callback);
    void RequestBundleAddress(AssetBundleProgress* record);
    engine::Routine DownloadAndCacheAssetBundle(std::string url, AssetBundleProgress* record);
    // Cancels the running download without the event and reports the failure.
    void FailDownload(const std::string& message);
    void LoadAssetBundles(const std::string& name, std::function<void()> callback);
    engine::Routine LoadAssetBundleRoutine(std::string name, std::function<void()> callback);
    engine::Routine FetchManifest(std::string url);
    engine::Routine BackgroundDownload(std::vector<std::string> names);
    void OnSceneLoaded();
    void ClearCache(int seconds);
    // Runs `work` on the main thread at the next frame, while this manager lives.
    std::function<void(std::function<void()>)> MainThread();

    std::unique_ptr<CloudStorageService> storage;
    bool storageOpen = false;
    std::string path;
    std::unique_ptr<AssetBundleManifest> manifest;
    std::vector<AssetBundleLoad> assetBundlesLoaded;
    bool downloading = false;
    bool cancelDownload = false;
    bool backgroundDownloading = false;
    std::unique_ptr<AssetBundleProgress> assetBundleProgress;
    float downloadProgress = 0;
    // Answers for an older download record are dropped.
    uint64_t downloadSerial = 0;
    std::set<std::string, std::less<>> failedBundles;
    engine::Subscription sceneLoaded;
};
