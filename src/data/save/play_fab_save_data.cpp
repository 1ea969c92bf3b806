// The cloud-save client.
#include "data/save/play_fab_save_data.h"

#include "data/player/new_player_data.h"
#include "data/save/data_manager.h"
#include "data/save/save_root.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"

// Writes the live player record to the backend as three keyed JSON texts and reads them back as a
// copy from which progress can be restored. A write goes from SaveToCloud through TrySaveRequest,
// which refreshes lastSavedData and sends it, and ends in SaveSucceeded or SaveFailed;
// awaitingServerResponse and bufferedSave keep writes from overlapping. A load ends in Loaded,
// which keeps the documents in cloudSave only if they pass their check, and GetCloudSave later
// builds a record from them. While writes are held, a load must have been answered without error
// before SaveToCloud sends anything.
const std::vector<std::string> PlayFabSaveData::Keys = {"Data", "Worlds", "Achievements"};

PlayFabSaveData::PlayFabSaveData(DataManager& owner) : dataManager(owner) {
    for (const auto& key : Keys) lastSavedData[key] = "";
}

PlayFabSaveData::~PlayFabSaveData() = default;

void PlayFabSaveData::SaveToCloud() {
    // A load that fails leaves cloudCopyRead as it was, so held writes stay refused until a later
    // load gets through.
    if (holdWritesUntilRead && !cloudCopyRead) {
        if (!heldWriteLogged) {
            Log::Warning("Cloud save held: the cloud copy has not been read yet, and nothing may write over it first");
        }
        heldWriteLogged = true;
        OnDataSaved.Raise(false);
        return;
    }
    if (awaitingServerResponse) {
        Log::Info("Tried to save but there's an unresolved save call. Buffering this call...");
        // One flag serves many calls, because the record is serialised when the buffered write is
        // sent and not here: five calls during one flight lead to a single further write.
        bufferedSave = true;
        return;
    }
    TrySaveRequest();
}

void PlayFabSaveData::UpdateFromGameData() {
    PlayerDocuments documents = PlayerDocuments::Of(*dataManager.PlayerData(), false, DeviceInfo::ApplicationVersion());
    // The position in Keys decides which document goes under which key, and Loaded reads by the
    // same positions; reordering Keys would make copies already stored load into the wrong
    // documents.
    lastSavedData[Keys[0]] = std::move(documents.player);
    lastSavedData[Keys[1]] = std::move(documents.progress);
    lastSavedData[Keys[2]] = std::move(documents.achievements);
}

void PlayFabSaveData::TrySaveRequest() {
    UpdateFromGameData();
    awaitingServerResponse = true;
    std::weak_ptr<int> alive = life;
    std::string refusal;
    bool sent = BackendPlayerData::Current().UpdateUserData(
        lastSavedData,
        [this, alive] {
            if (!alive.expired()) SaveSucceeded();
        },
        [this, alive](const BackendPlayerData::Error& error) {
            if (!alive.expired()) SaveFailed(error);
        },
        refusal);
    if (!sent) {
        Log::Error("Data couldn't be saved because: " + refusal);
        // Without this reset, a request that was never sent would leave later SaveToCloud calls
        // buffering behind an answer that is not coming.
        awaitingServerResponse = false;
        OnDataSaved.Raise(false);
    }
}

void PlayFabSaveData::SaveSucceeded() {
    awaitingServerResponse = false;
    if (bufferedSave) {
        TrySaveRequest();
        bufferedSave = false;
    }
    Log::Info("CloudData successfully Saved");
    OnDataSaved.Raise(true);
}

void PlayFabSaveData::SaveFailed(const BackendPlayerData::Error& error) {
    awaitingServerResponse = false;
    Log::Error("Couldn't save to PlayFab: " + error.message);
    if (!error.details.empty()) {
        Log::Info("Error Details:");
        for (const auto& [name, texts] : error.details) {
            Log::Info(name);
            for (const auto& text : texts) Log::Info(text);
        }
    } else {
        Log::Info("Error details es null");
    }
    if (bufferedSave) {
        TrySaveRequest();
        bufferedSave = false;
    }
    OnDataSaved.Raise(false);
}

void PlayFabSaveData::LoadFromPlayFab() {
    std::weak_ptr<int> alive = life;
    std::string refusal;
    bool sent = BackendPlayerData::Current().GetUserData(
        Keys,
        [this, alive](const BackendPlayerData::Values& values) {
            if (!alive.expired()) Loaded(values);
        },
        [this, alive](const BackendPlayerData::Error& error) {
            if (alive.expired()) return;
            cloudSave.reset();
            OnDataLoaded.Raise(false);
            Log::Error("Couldn't load from PlayFab: " + error.message);
        },
        refusal);
    if (!sent) {
        cloudSave.reset();
        OnDataLoaded.Raise(false);
        Log::Error("Data couldn't be loaded because: " + refusal);
    }
}

void PlayFabSaveData::Loaded(const BackendPlayerData::Values& values) {
    cloudSave.reset();
    // Set before the documents are examined, so an empty or damaged cloud copy also counts as read
    // and lets held writes through.
    cloudCopyRead = true;
    bool all = true;
    for (const auto& key : Keys) all = all && values.count(key) > 0;
    if (all) {
        PlayerDocuments documents{values.at(Keys[0]), values.at(Keys[1]), values.at(Keys[2])};
        // The cloud copy is outside input: one that is not the stored form counts as none.
        if (std::string error = documents.Check(); !error.empty()) {
            Log::Error("The cloud copy is damaged (" + error + "); it is treated as no cloud save");
            all = false;
        } else {
            cloudSave = std::move(documents);
        }
    }
    OnDataLoaded.Raise(all);
}

// Parses the kept documents on each call and gives the caller ownership of the result. Null covers
// three cases: no kept copy, no root controller, and a failed rebuild; the last two are logged.
std::unique_ptr<NewPlayerData> PlayFabSaveData::GetCloudSave() const {
    if (!cloudSave) return nullptr;
    SaveRoot* gc = dataManager.Root();
    if (!gc) {
        Log::Error("The cloud copy cannot be rebuilt without the root controller");
        return nullptr;
    }
    std::string error;
    auto record = cloudSave->Rebuild(*gc, error);
    if (!record) Log::Error("The cloud copy could not be rebuilt (" + error + ")");
    return record;
}
