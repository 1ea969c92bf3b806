// Manifest, downloads, the cache and loading of the downloadable worlds.
#include "core/asset_bundle_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/asset_bundle_cache.h"
#include "core/asset_bundle_data.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/time.h"

// Fetches downloadable bundles from the cloud storage, checks them against their SHA-256, caches
// them and loads them for the scenes that need them. A request goes from
// DownloadOrLoadAssetBundles either straight to loading, when the listed version is cached, or
// through a connectivity check, an address request and a download routine first. One progress
// record, the downloading and cancelDownload flags and a serial number are shared by these steps,
// so that a cancelled download's late answers are ignored. Awake must run before InitStorage,
// because it builds the storage path.
engine::InstanceSlot<AssetBundleManager> AssetBundleManager::Instance;
engine::StaticEvent<> AssetBundleManager::OnAssetBundleStartDownload;
// Carries the seconds the download took and the bundle's name, raised after the bytes are cached
// and recorded.
engine::StaticEvent<float, const std::string&> AssetBundleManager::OnAssetBundleFinishDownload;
engine::StaticEvent<> AssetBundleManager::OnAssetBundleCancel;
engine::StaticEvent<const std::string&> AssetBundleManager::OnAssetBundleError;
engine::StaticEvent<const std::string&> AssetBundleManager::OnAssetBundles;

namespace {

// Holds the pop-up outside the manager, so it can be set before a manager exists. The reset
// callback keeps `this`, which stays valid because the one seam is a function-local static.
struct PopUpSeam {
    PopUpSeam() {
        engine::ResetRegistry::Register([this] { prompt = nullptr; });
    }
    PopUpPrompt prompt;
};

PopUpSeam& GeneralPopUp() {
    static PopUpSeam seam;
    return seam;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Shortest text that reads back to the same float ("1.25").
std::string FormatSeconds(float seconds) {
    // The shortest form of a float needs far fewer than 32 characters, so the result is not
    // checked. to_chars writes no terminator; result.ptr marks the end.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

void RaiseError(const std::string& message) {
    if (AssetBundleManager::OnAssetBundleError.HasListeners()) AssetBundleManager::OnAssetBundleError.Raise(message);
}

}  // namespace

// Stays 0 until the size is known, which also avoids a division by zero. 512 bytes of 2048 give
// 0.25.
float AssetBundleProgress::Progress() const {
    return size == 0 ? 0.0f : static_cast<float>(bytesProgress / static_cast<double>(size));
}

// The first usable size is kept. The whole header must be a number: "2048" sets 2048, while "2048
// B", an empty text or a value too large for 64 bits leaves the size at 0, meaning unknown.
void AssetBundleProgress::SetSize(std::string_view header) {
    if (size != 0) return;
    uint64_t value = 0;
    auto result = std::from_chars(header.data(), header.data() + header.size(), value);
    if (result.ec == std::errc() && result.ptr == header.data() + header.size()) size = value;
}

AssetBundleManager::AssetBundleManager() : AssetBundleManager(std::make_unique<LocalCloudStorage>()) {}

AssetBundleManager::AssetBundleManager(std::unique_ptr<CloudStorageService> storage) : storage(std::move(storage)) {}

AssetBundleManager::~AssetBundleManager() {
    Instance.ClearIf(this);
}

void AssetBundleManager::SetGeneralPopUp(PopUpPrompt prompt) {
    GeneralPopUp().prompt = std::move(prompt);
}

// The duplicate check comes first, so a second manager neither takes over the slot nor subscribes
// to scene loads.
void AssetBundleManager::Awake() {
    if (engine::DestroyIfDuplicate(Instance, this)) return;
    Instance.Set(this);
    std::string product = DeviceInfo::ProductName();
    std::erase_if(product, [](char c) { return c == ' ' || c == '\t'; });
    Log::Info("AssetBundlePath: " + product);
    const GameSettingsSO* settings = CoreHost::Settings();
    if (!settings) Log::Warning("AssetBundleManager: no game settings, so no bundle version.");
    // A product called "My Game" with bundle version "3" gives "MyGame/Android/3". Storage
    // addresses and cache names both start with this path, so a new bundle version also changes
    // every cache name.
    path = product + "/Android/" + (settings ? settings->AssetBundleVersion() : std::string());
    sceneLoaded = engine::SceneManager::SceneLoaded.Add([this](engine::Scene&) { OnSceneLoaded(); });
    // The topmost ancestor is the node kept across scene loads, which keeps the whole tree above
    // this component alive with it.
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
}

void AssetBundleManager::OnDestroy() {
    sceneLoaded.Reset();
    Instance.ClearIf(this);
}

void AssetBundleManager::Report(const std::string& message) {
    if (OnAssetBundles.HasListeners()) OnAssetBundles.Raise(message);
}

// Slashes become "%2F" because the cache accepts only a single file name: "MyGame/Android/3" and
// "world1" give "MyGame%2FAndroid%2F3%2Fworld1".
std::string AssetBundleManager::CachePath(std::string_view name) const {
    std::string full = path + "/" + std::string(name);
    std::string out;
    for (char c : full) {
        if (c == '/') {
            out += "%2F";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Returns a function that posts work to the engine that exists now. The work is dropped if there
// was no engine, or if the manager is gone when its turn comes, so posted work may use the manager
// without a null check.
std::function<void(std::function<void()>)> AssetBundleManager::MainThread() {
    engine::Engine* main = engine::Engine::Exists() ? &engine::Engine::Current() : nullptr;
    engine::Ref<AssetBundleManager> self(this);
    return [main, self](std::function<void()> work) {
        if (!main) return;
        main->Post([self, work = std::move(work)] {
            if (self.Get()) work();
        });
    };
}

void AssetBundleManager::InitStorage() {
    const GameIDsSO* ids = CoreHost::Identifiers();
    std::string error;
    storageOpen = storage && storage->Open(ids ? ids->FirebaseStorageUrl() : std::string(), error);
    if (!storageOpen) Log::Error("Cloud storage could not be opened: " + error);
    // Both calls run even when the storage did not open: the manifest request then only logs, and
    // expired bundles are still cleared.
    DownloadManifest();
    ClearCache(DELETETIME);
}

// Goes through three steps: connectivity, the manifest's address, then the FetchManifest routine.
// A break at any of them leaves `manifest` null, and the manager goes on with its records of
// earlier downloads.
void AssetBundleManager::DownloadManifest() {
    engine::Ref<AssetBundleManager> self(this);
    CoreHost::Connectivity(
        [self](bool connected) {
            AssetBundleManager* m = self.Get();
            if (!m || !connected) return;
            if (!m->storageOpen) {
                Log::Warning("Error descarga Manifest");
                return;
            }
            auto post = m->MainThread();
            auto failure =
                m->storage->GetDownloadUrl(m->path + "/Android", [post, self](const StorageAddressAnswer& a) {
                    // The answer is copied into the posted work, since the reference belongs to
                    // the storage's callback.
                    post([self, a] {
                        if (a.state != StorageTaskState::Completed) {
                            Log::Warning("Error descarga Manifest");
                            return;
                        }
                        (void)self->StartRoutine(self->FetchManifest(a.url));
                    });
                });
            // A returned value means the request was refused at once; later failures arrive
            // through the answer's state.
            if (failure) Log::Warning("Error descarga Manifest");
        },
        this);
}

// The address is taken by value because the routine outlives the call that started it. The
// download advances by one Poll each frame.
engine::Routine AssetBundleManager::FetchManifest(std::string url) {
    std::unique_ptr<StorageDownload> request = storage->Download(url);
    while (true) {
        request->Poll();
        if (request->IsDone()) break;
        co_await engine::Wait::NextFrame();
    }
    if (request->State() != StorageDownload::Result::Success) {
        Log::Warning("Manifest download failed: " + request->Error());
        co_return;
    }
    std::string error;
    std::unique_ptr<AssetBundleManifest> parsed = AssetBundleManifest::Parse(request->Data(), error);
    if (!parsed) {
        Log::Warning("Manifest refused: " + error);
        co_return;
    }
    // Once there, the manifest stays for the session.
    if (!manifest) manifest = std::move(parsed);
    Log::Info("DownloadManifest");
}

bool AssetBundleManager::AssetBundlesExists(std::string_view name) const {
    // An empty text is contained in every key, so the offline search below would accept it for any
    // record.
    if (name.empty()) return false;
    if (manifest) return manifest->Find(name) != nullptr;
    // Offline the records tell which bundles the game has downloaded.
    const auto& records = AssetBundleData::Dictionary().dictionary;
    return std::any_of(records.begin(), records.end(),
                       [&](const AssetBundleData::Record& r) { return r.key.find(name) != std::string::npos; });
}

bool AssetBundleManager::CheckAssetBundle(std::string_view scene) const {
    return AssetBundlesExists(Lower(scene));
}

Hash128 AssetBundleManager::GetAssetBundleHashCode(std::string_view name) const {
    // With a manifest its version counts, even when a record holds another one; a bundle it does
    // not list gets the zero hash.
    return manifest ? manifest->GetAssetBundleHash(name) : AssetBundleData::GetAssetBundleHash(name);
}

bool AssetBundleManager::CheckAssetBundlesInCache(std::string_view name, std::string_view folder) const {
    if (!AssetBundleCache::FolderExists(folder)) return false;
    // The version asked for is the current one. When the manifest lists a newer version than the
    // cached file, this returns false and the bundle is downloaded again.
    Hash128 hash = GetAssetBundleHashCode(name);
    return hash.IsValid() && AssetBundleCache::IsVersionCached(folder, CachePath(name), hash);
}

bool AssetBundleManager::CheckAssetBundleInCache(std::string_view scene) const {
    std::string name = Lower(scene);
    return CheckAssetBundlesInCache(name, name);
}

bool AssetBundleManager::DigestMatches(std::string_view name, const Hash128& hash, std::string_view data) const {
    std::string digest = Sha256Hex(data);
    // An empty digest means that no hash could be made, and the data is refused.
    if (digest.empty()) return false;
    if (manifest) {
        // A listed bundle is compared by its full SHA-256. Without a listing only the recorded
        // version is left, which covers the first half of the digest.
        if (const AssetBundleManifest::Entry* entry = manifest->Find(name)) return digest == entry->sha256;
    }
    return hash.IsValid() && Hash128::FromDigest(digest) == hash;
}

void AssetBundleManager::DownloadOrLoadAssetBundle(std::string_view scene, std::function<void()> callback,
                                                   bool unloadAll) {
    if (unloadAll) UnloadAssetsBundle();
    std::string name = Lower(scene);
    DownloadOrLoadAssetBundles(name, name, std::move(callback));
}

void AssetBundleManager::DownloadOrLoadAssetBundles(const std::string& name, const std::string& folder,
                                                    std::function<void()> callback) {
    // A new try wipes the earlier failure, so HasFailed speaks of the latest request.
    failedBundles.erase(name);
    UnloadAssetBundle(name);
    if (!AssetBundlesExists(name)) {
        // A name that is no known bundle has nothing to fetch, so the caller goes on at once.
        if (callback) callback();
        return;
    }
    if (CheckAssetBundlesInCache(name, folder)) {
        LoadAssetBundles(name, std::move(callback));
        return;
    }
    // A running download, the background one included, gives way to this request. No cancel event
    // is raised, because the player did not ask for it.
    CancelDownload(false);
    engine::Ref<AssetBundleManager> self(this);
    CoreHost::Connectivity(
        [self, name, folder, callback](bool connected) {
            AssetBundleManager* m = self.Get();
            if (!m) return;
            if (connected) {
                // The connectivity answer may come later, when another download has already begun;
                // downloads share one progress record, so a second one is not started.
                if (!m->downloading) (void)m->StartRoutine(m->DownloadAssetBundles(name, folder, true, callback));
                return;
            }
            PopUpPrompt& prompt = GeneralPopUp().prompt;
            if (!prompt) {
                Log::Warning("No connection for the bundle '" + name + "', and no pop-up to say so.");
                return;
            }
            // The action given to the pop-up restarts the game; the callback is not called in this
            // branch.
            prompt(
                Localization::GetString("NoInternet.Title"), Localization::GetString("NoInternet.Desc"),
                [] { CoreHost::Restart(); }, nullptr);
        },
        this);
}

// Prepares the shared state, asks for the address and then waits; the transfer itself runs in
// DownloadAndCacheAssetBundle, which reports back through record->complete. With canLoad false, as
// in the background, the bundle ends in the cache without being loaded.
engine::Routine AssetBundleManager::DownloadAssetBundles(std::string name, std::string folder, bool canLoad,
                                                         std::function<void()> callback) {
    downloadProgress = 0;
    // Set before the first wait, so that other requests arriving in between already see a
    // download.
    downloading = true;
    cancelDownload = false;
    OnAssetBundleStartDownload.Raise();
    // Named before it is awaited: g++ 12 destroys a capturing temporary inside a co_await expression twice.
    engine::WaitFor cacheReady = engine::Wait::While([] { return !AssetBundleCache::Ready(); });
    co_await cacheReady;

    // Older versions go before the new one comes.
    AssetBundleCache::Clear(folder);
    Report("DownloadAssetBundles");
    assetBundleProgress = std::make_unique<AssetBundleProgress>();
    AssetBundleProgress* record = assetBundleProgress.get();
    record->assetBundleName = name;
    record->cache = folder;
    // The new serial must be in place before the address is requested, because the answer is
    // compared with it.
    ++downloadSerial;
    RequestBundleAddress(record);

    while (true) {
        downloadProgress = record->Progress();
        // complete is set on success alone. After a failure or a cancel this loop ends because
        // CancelDownload stops the routines.
        if (record->complete) break;
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Frames(3);
    if (canLoad && record->complete && !cancelDownload) {
        LoadAssetBundles(name, std::move(callback));
        Log::Info("OnFinish");
    }
    downloading = false;
}

void AssetBundleManager::FailDownload(const std::string& message) {
    // The name has to be marked before the error event, so that a listener asking HasFailed gets
    // the right answer.
    if (assetBundleProgress) failedBundles.insert(assetBundleProgress->assetBundleName);
    CancelDownload(false);
    RaiseError(message);
}

void AssetBundleManager::RequestBundleAddress(AssetBundleProgress* record) {
    std::string objectPath = path + "/" + record->assetBundleName;
    // The serial is copied into the callback. If download 4 is cancelled, the counter moves to 5
    // and an answer still carrying 4 is ignored.
    uint64_t serial = downloadSerial;
    std::optional<std::string> failure;
    if (!storageOpen) {
        failure = "the cloud storage is not open";
    } else {
        auto post = MainThread();
        engine::Ref<AssetBundleManager> self(this);
        failure = storage->GetDownloadUrl(objectPath, [post, self, serial](const StorageAddressAnswer& answer) {
            post([self, serial, answer] {
                AssetBundleManager* m = self.Get();
                // An answer for a download that was cancelled or replaced meanwhile.
                if (serial != m->downloadSerial || m->cancelDownload || !m->assetBundleProgress) return;
                if (answer.state != StorageTaskState::Completed) {
                    m->FailDownload(std::string(StorageTaskStateName(answer.state)));
                    return;
                }
                AssetBundleProgress* current = m->assetBundleProgress.get();
                current->fetch = m->StartRoutine(m->DownloadAndCacheAssetBundle(answer.url, current));
            });
        });
    }
    // Refusals known at once, a closed storage among them, take the same failure path as a failed
    // transfer.
    if (failure) {
        FailDownload(*failure);
        Log::Error("DownloadAndCacheAssetBundle error: " + *failure);
    }
}

engine::Routine AssetBundleManager::DownloadAndCacheAssetBundle(std::string url, AssetBundleProgress* record) {
    // A copy, because the record is replaced when the next download begins.
    const std::string name = record->assetBundleName;
    // Taken once, so the cache entry and the record written below carry the same version.
    Hash128 hash = GetAssetBundleHashCode(name);
    // Unscaled time measures real seconds even while the game is paused or slowed.
    double start = engine::Time::UnscaledNowDouble();
    record->request = storage->Download(url);
    StorageDownload* request = record->request.get();
    while (true) {
        request->Poll();
        record->bytesProgress = static_cast<float>(request->DownloadedBytes());
        // The header may not have arrived at the first poll, so it is asked for again each frame
        // until a size is set.
        if (record->size == 0) {
            if (auto length = request->GetResponseHeader("Content-Length")) record->SetSize(*length);
        }
        if (request->IsDone()) break;
        co_await engine::Wait::NextFrame();
    }
    if (request->State() != StorageDownload::Result::Success) {
        // Copied before FailDownload, whose cancel destroys the request that `request` points to.
        std::string error = request->Error();
        Log::Error("OnError DownloadAndCacheAssetBundle");
        FailDownload(error);
        co_return;
    }
    if (cancelDownload) {
        record->request.reset();
        co_return;
    }
    // The bytes are copied out first, as the next line frees the request.
    std::string data = request->Data();
    record->request.reset();
    // Only bytes that are the listed bundle reach the cache.
    if (!DigestMatches(name, hash, data)) {
        Log::Error("OnError DownloadAndCacheAssetBundle");
        FailDownload("SHA-256 mismatch: " + name);
        co_return;
    }
    if (!AssetBundleCache::Store(record->cache, CachePath(name), hash, data)) {
        FailDownload("the bundle could not be cached: " + name);
        co_return;
    }
    // Set only after the file is stored, since the waiting routine then loads it from the cache.
    // No wait follows, so the record below is written before that routine resumes.
    record->complete = true;
    float seconds = static_cast<float>(engine::Time::UnscaledNowDouble() - start);
    AssetBundleData::AddAssetBundle(name, hash, CoreHost::GameTime(), seconds);
    Report("On Asset Download: " + name);
    Report("Download time: " + FormatSeconds(seconds));
    OnAssetBundleFinishDownload.Raise(seconds, name);
}

void AssetBundleManager::LoadAssetBundles(const std::string& name, std::function<void()> callback) {
    // An empty handle means the routine did not start; the callback is then not called.
    engine::RoutineHandle handle = StartRoutine(LoadAssetBundleRoutine(name, std::move(callback)));
    if (!handle) Log::Error("LoadAssetBundle error: the bundle manager is not active");
}

engine::Routine AssetBundleManager::LoadAssetBundleRoutine(std::string name, std::function<void()> callback) {
    // A bundle already in memory needs no reading, and the callback runs immediately.
    if (IsAssetBundlesLoaded(name)) {
        if (callback) callback();
        co_return;
    }
    Hash128 hash = GetAssetBundleHashCode(name);
    // The bundle's name doubles as its cache folder, as in the download calls here that pass the
    // same name twice.
    std::optional<std::string> data = AssetBundleCache::Read(name, CachePath(name), hash);
    AssetBundleData::UpdateLastTimeUsed(name, CoreHost::GameTime());
    co_await engine::Wait::NextFrame();

    std::string error;
    std::shared_ptr<AssetBundle> bundle;
    if (!data) {
        error = "it is not in the cache";
    } else if (!DigestMatches(name, hash, *data)) {
        error = "its SHA-256 does not match";
    } else {
        bundle = AssetBundle::Parse(*data, name, error);
    }
    if (!bundle) {
        // A damaged copy goes, so that the next try downloads the bundle again.
        Log::Error("LoadAssetBundle error: " + name + ": " + error);
        AssetBundleCache::Clear(name);
        AssetBundleData::RemoveAssetBundle(name);
        // A failed load ends without the callback; callers learn of it through HasFailed or the
        // error event.
        failedBundles.insert(name);
        RaiseError("LoadAssetBundle error: " + name);
        co_return;
    }
    assetBundlesLoaded.push_back({std::move(bundle), name});
    // The callback waits for the ends of three frames after the bundle has joined the loaded list,
    // so LoadedBundle already finds it.
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::EndOfFrame();
    Report("On Asset Load: " + name);
    if (callback) callback();
}

void AssetBundleManager::CancelDownload(bool callEvent) {
    // Does nothing without a running download, which makes repeated calls harmless. The cancel
    // flag stays set until the next download clears it.
    if (cancelDownload || !downloading) return;
    Report("CancelDownload");
    cancelDownload = true;
    ++downloadSerial;
    if (assetBundleProgress) {
        // Aborted first and then released; the cache folder is emptied afterwards, so nothing of
        // this bundle remains there.
        if (assetBundleProgress->request) assetBundleProgress->request->Abort();
        assetBundleProgress->request.reset();
        AssetBundleCache::Clear(assetBundleProgress->cache);
    }
    // This stops the manager's other routines as well, such as a bundle load or the manifest
    // fetch. The stopped ones cannot reset their flags, so that is done here.
    StopAllRoutines();
    backgroundDownloading = false;
    downloading = false;
    if (callEvent) {
        Log::Info("OnCancel");
        OnAssetBundleCancel.Raise();
    }
}

bool AssetBundleManager::HasFailed(std::string_view name) const {
    return failedBundles.contains(name);
}

std::string AssetBundleManager::GetAssetBundleData() const {
    std::string text;
    // Gives one line per listed bundle, such as "world1: 1.25" with the download seconds. Without
    // a manifest only the two closing line breaks are returned.
    if (manifest) {
        for (const std::string& name : manifest->GetAllAssetBundles()) {
            text += name + ": ";
            text += AssetBundleData::IsAssetBundleInCache(name)
                        ? FormatSeconds(AssetBundleData::GetAssetBundleDownloadTime(name))
                        : std::string("nodescargadoyet");
            text += "\n";
        }
    }
    return text + "\n\n";
}

void AssetBundleManager::UnloadAssetsBundle() {
    for (AssetBundleLoad& load : assetBundlesLoaded) {
        // Unload(true) drops the files too, so code that still holds a bundle from LoadedBundle
        // finds its assets gone.
        if (load.assetBundle) load.assetBundle->Unload(true);
    }
    assetBundlesLoaded.clear();
}

void AssetBundleManager::UnloadAssetBundle(std::string_view name) {
    std::erase_if(assetBundlesLoaded, [&](AssetBundleLoad& load) {
        if (load.assetBundleName != name || !load.assetBundle) return false;
        // Here the files stay with the bundle, so a holder of the shared pointer can go on reading
        // them after the entry leaves the list.
        load.assetBundle->Unload(false);
        return true;
    });
}

bool AssetBundleManager::IsAssetBundlesLoaded(std::string_view name) const {
    return std::any_of(assetBundlesLoaded.begin(), assetBundlesLoaded.end(),
                       [&](const AssetBundleLoad& load) { return load.assetBundleName == name; });
}

std::shared_ptr<AssetBundle> AssetBundleManager::LoadedBundle(std::string_view name) const {
    for (const AssetBundleLoad& load : assetBundlesLoaded) {
        if (load.assetBundleName == name && load.assetBundle) return load.assetBundle;
    }
    return nullptr;
}

void AssetBundleManager::DeleteAssetBundle(std::string_view scene) {
    // Unloads all bundles, not only the one named. Its cached folder goes, while its record in the
    // table is left alone.
    UnloadAssetsBundle();
    AssetBundleCache::Clear(Lower(scene));
}

// After a won level, looks ahead and fetches the next restaurant's bundle before the player gets
// there.
void AssetBundleManager::OnSceneLoaded() {
    if (!IsActiveAndEnabled() || !CoreHost::JustWon()) return;
    GameController* gc = GameController::Instance.Get();
    const GameSettingsSO* settings = CoreHost::Settings();
    if (!gc || !gc->PlayerData() || !gc->PlayerData()->progress || !settings) return;
    const PlayerProgressData& progress = *gc->PlayerData()->progress;
    // With a setting of 3, nothing happens while 4 levels are left, and the download begins at 3.
    // A background run in progress is not doubled.
    if (progress.GetLevelsToFinishLastRestaurant() > settings->LevelsToBackgroundDownload() || backgroundDownloading) {
        return;
    }
    int world = CoreHost::NextRestaurantWorld();
    int restaurant = CoreHost::NextRestaurant();
    // Past the last world there is nothing to fetch.
    if (world < 0 || world >= static_cast<int>(gc->worldSettings.size()) || !gc->worldSettings[world]) return;
    const auto& restaurants = gc->worldSettings[world]->restaurants;
    if (restaurant < 0 || restaurant >= static_cast<int>(restaurants.size()) || !restaurants[restaurant]) return;
    std::vector<std::string> names;
    // The world's own bundle is needed only when the next restaurant lies in another world; it is
    // queued first.
    if (world != progress.CurrentWorldIndex()) names.push_back(GetAssetBundleWorldName(world));
    names.push_back(Lower(restaurants[restaurant]->sceneName));
    engine::Ref<AssetBundleManager> self(this);
    CoreHost::Connectivity(
        [self, names](bool connected) {
            if (AssetBundleManager* m = self.Get(); m && connected) (void)m->StartRoutine(m->BackgroundDownload(names));
        },
        this);
}

engine::Routine AssetBundleManager::BackgroundDownload(std::vector<std::string> names) {
    // A download already running keeps the shared progress record, so the background run gives
    // way.
    if (downloading) co_return;
    backgroundDownloading = true;
    for (const std::string& name : names) {
        if (AssetBundlesExists(name) && !CheckAssetBundlesInCache(name, name)) {
            Report("Download in background: " + name);
            // Awaited, so the bundles come one after the other. A failure stops the routines, this
            // one too, and the remaining names wait for a later scene load.
            co_await DownloadAssetBundles(name, name, false, nullptr);
        }
        co_await engine::Wait::NextFrame();
    }
    backgroundDownloading = false;
}

void AssetBundleManager::ClearCache(int seconds) {
    // The expired names are a separate list, so removing records inside the loop does not disturb
    // it. File and record go together, or offline the game would still believe it had the bundle.
    for (const std::string& name : AssetBundleData::GetAllAssetExpired(seconds)) {
        AssetBundleCache::Clear(name);
        AssetBundleData::RemoveAssetBundle(name);
    }
}
