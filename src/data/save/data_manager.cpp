// The save manager.
#include "data/save/data_manager.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/save/asset_bundle_document.h"
#include "data/save/play_fab_save_data.h"
#include "data/save/player_documents.h"
#include "data/save/record_change_events.h"
#include "data/save/save_root.h"
#include "data/save/save_writer.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/save_slots.h"
#include "platform/engine/component.h"

engine::StaticEvent<> DataManager::OnSaving;

namespace {

// Marks a local save that could not be used until start-up has offered the cloud copy.
constexpr std::string_view kLostSaveMark = "localSaveLost";

}  // namespace

DataManager::DataManager(SaveRoot& owner)
    : root(&owner), rootLife(&owner.SaveRoutineOwner()), writer(std::make_unique<SaveWriter>()) {
    ReplacePlayerData(PlayerDocuments::FreshRecord(owner));
    cloudData = std::make_unique<PlayFabSaveData>(*this);
    InitSaveSettings();
    SaveRequests::Set(this);
    saveMoment = owner.FollowSaveMoments([this](bool saveCloud) { OnSaveMoment(saveCloud); });
}

DataManager::~DataManager() {
    if (SaveRequests::Get() == this) SaveRequests::Set(nullptr);
    if (rootLife && _saveCoroutine) rootLife->StopRoutine(_saveCoroutine);
    // The writer's destruction writes what is still waiting.
}

void DataManager::FlushSaves() {
    writer->Flush();
}

SaveRoot* DataManager::Root() const {
    return rootLife ? root : nullptr;
}

// The save facility keeps the password itself (a build setting, never logged). Its key is derived on a worker
// from now on, so that neither the launch nor the first save of the session waits for all of it; the first load
// or save joins the worker.
void DataManager::InitSaveSettings() {
    if (!SaveSlots::PrepareKeyInBackground()) {
        Log::Warning("The save key could not be prepared; the first save will try again");
    }
}

const GameSettingsSO* DataManager::GameSettings() const {
    SaveRoot* gc = Root();
    return gc ? gc->GameSettings() : nullptr;
}

bool DataManager::LocalSaveExists() const {
    const GameSettingsSO* settings = GameSettings();
    return settings && writer->Exists(settings->PlayerID()) && writer->Exists(settings->WorldID()) &&
           writer->Exists(settings->AchievementID());
}

void DataManager::LocalLoad() {
    SaveRoot* gc = Root();
    if (!gc) {
        Log::Error("The local save cannot be loaded without the root controller");
        return;
    }
    std::unique_ptr<NewPlayerData> record;
    bool lost = false;
    if (LocalSaveExists()) {
        record = ReadLocalSave(lost);
    } else {
        lost = KeepAsideIncompleteSave();
    }
    // Remembered on disk until start-up has offered the cloud copy: a launch that ends before then (killed,
    // offline) would otherwise leave the next one a fresh record that looks like a new player's.
    if (lost && !writer->SaveNow(kLostSaveMark, "1")) Log::Error("The lost local save could not be remembered");
    localSaveLost = lost || writer->Exists(kLostSaveMark);
    if (!record) record = PlayerDocuments::FreshRecord(*gc);
    ReplacePlayerData(std::move(record));
    FollowPlayerData();
    RecoverDueHearts();
    OnNewPlayerData.Raise();
    PlayerDataReady();
}

void DataManager::PlayerDataReady() {
    if (SaveRoot* gc = Root()) gc->PlayerDataReady();
}

// Only the live record is stamped: records replaced earlier no longer count.
void DataManager::OnSaveMoment(bool saveCloud) {
    if (playerData) playerData->UpdateLastPlayedDate(saveCloud);
    Save(saveCloud);
}

void DataManager::CloudCopyOffered() {
    if (!localSaveLost) return;
    localSaveLost = false;
    writer->Delete(kLostSaveMark);
}

std::unique_ptr<NewPlayerData> DataManager::ReadLocalSave(bool& lost) {
    const GameSettingsSO& settings = *GameSettings();
    SaveSlots::LoadResult player = writer->Load(settings.PlayerID());
    SaveSlots::LoadResult progress = writer->Load(settings.WorldID());
    std::optional<SaveSlots::LoadResult> assetBundles;
    if (writer->Exists(settings.AssetBundleID())) assetBundles = writer->Load(settings.AssetBundleID());
    SaveSlots::LoadResult achievements = writer->Load(settings.AchievementID());

    std::string error;
    for (const SaveSlots::LoadResult* document : {&player, &progress, &achievements}) {
        if (!*document) {
            error = document->error;
            break;
        }
    }
    std::unique_ptr<NewPlayerData> record;
    if (error.empty()) {
        PlayerDocuments documents{player.text, progress.text, achievements.text};
        record = documents.Rebuild(*Root(), error);
        if (record) CopyDocumentsNotReadWhole(documents, *record);
    }
    if (!record) {
        lost = true;
        Log::Error("The local save could not be loaded (" + error + "); the game goes on with a fresh record");
        // The fresh record's first save would write over all three: keep them for a recovery.
        for (const std::string* slot : {&settings.PlayerID(), &settings.WorldID(), &settings.AchievementID()}) {
            writer->KeepAside(*slot);
        }
    }
    // The bundle records only describe this device's downloads: an unreadable document costs downloads, not the
    // player's record.
    if (assetBundles) {
        std::string bundleError = assetBundles->error;
        if (*assetBundles) AssetBundleDocument::Read(assetBundles->text, bundleError);
        if (!bundleError.empty()) {
            Log::Error("The asset-bundle records could not be loaded (" + bundleError + ")");
            writer->KeepAside(settings.AssetBundleID());
        }
    }
    return record;
}

// The readers keep what they can of a damaged document and start the rest fresh; the first save would then write
// over what they could not read.
void DataManager::CopyDocumentsNotReadWhole(const PlayerDocuments& read, const NewPlayerData& record) {
    const GameSettingsSO& settings = *GameSettings();
    const std::array<bool, 3> differ = read.Differ(PlayerDocuments::Of(record, true, read.Version()));
    const std::pair<const char*, const std::string*> documents[] = {{"player", &settings.PlayerID()},
                                                                    {"progress", &settings.WorldID()},
                                                                    {"achievements", &settings.AchievementID()}};
    for (size_t n = 0; n < differ.size(); ++n) {
        if (!differ[n]) continue;
        Log::Warning(std::string("The local ") + documents[n].first +
                     " document was not read whole; a copy is kept before it is saved again");
        writer->KeepCopy(*documents[n].second);
    }
}

// Part of a save without the rest cannot be loaded; the fresh record's first save would write over it. True when
// there was such a part.
bool DataManager::KeepAsideIncompleteSave() {
    const GameSettingsSO* settings = GameSettings();
    if (!settings) return false;
    const std::string* missing = nullptr;
    std::vector<const std::string*> present;
    for (const std::string* slot : {&settings->PlayerID(), &settings->WorldID(), &settings->AchievementID()}) {
        if (writer->Exists(*slot)) {
            present.push_back(slot);
        } else if (!missing) {
            missing = slot;
        }
    }
    if (present.empty()) return false;
    Log::Error("The local save is incomplete (slot \"" + *missing +
               "\" is missing); the game goes on with a fresh record");
    for (const std::string* slot : present) writer->KeepAside(*slot);
    return true;
}

void DataManager::ReplacePlayerData(std::unique_ptr<NewPlayerData> record) {
    playerData = std::move(record);
    playerDataLife = std::make_shared<int>(0);
}

void DataManager::FollowPlayerData() {
    SubscribeChangeEvents(
        *playerData, playerDataLife, [this](bool saveCloud) { Save(saveCloud); }, recordSubscriptions);
}

void DataManager::Save(bool saveCloud) {
    if (!_allowSave) return;
    LocalSave();
    if (!saveCloud) return;
    engine::Component* gc = rootLife.Get();
    if (!gc) {
        Log::Error("The cloud save cannot be delayed without the root controller");
        return;
    }
    if (_saveCoroutine.IsRunning()) {
        Log::Info("_SaveCoroutine not null, stoping and starting again");
        gc->StopRoutine(_saveCoroutine);
    } else {
        Log::Info("_SaveCoroutine was null");
    }
    _saveCoroutine = gc->StartRoutine(SaveCoroutine());
}

void DataManager::Save(int /*offer*/, bool saveCloud) {
    Save(saveCloud);
}

engine::Routine DataManager::SaveCoroutine() {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    // Cleared first: a save asked for from inside the cloud request starts a routine of its own.
    _saveCoroutine = {};
    CloudSave();
    OnSaving.Raise();
    Log::Info("_SaveCoroutine finished");
}

void DataManager::LocalSave() {
    if (!_allowSave) return;
    const GameSettingsSO* settings = GameSettings();
    if (!settings) {
        Log::Error("Local save skipped: there are no game settings to name the save slots");
        return;
    }
    try {
        PlayerDocuments documents = PlayerDocuments::Of(*playerData, true, DeviceInfo::ApplicationVersion());
        std::vector<SaveWriter::Document> writes;
        writes.reserve(4);
        writes.push_back({settings->PlayerID(), std::move(documents.player)});
        writes.push_back({settings->WorldID(), std::move(documents.progress)});
        writes.push_back({settings->AssetBundleID(), AssetBundleDocument::Write()});
        writes.push_back({settings->AchievementID(), std::move(documents.achievements)});
        // The frame goes on: the writer encrypts them and waits for the disk once for the four, each slot still
        // replaced whole, and logs a failure with the slot it stopped at.
        writer->Write(std::move(writes));
    } catch (const std::exception& e) {
        Log::Error(std::string("Local save failed: ") + e.what());
    }
}

void DataManager::CloudSave() {
    if (!_allowSave) return;
    Log::Info("QUIBEX: CloudSave");
    cloudData->SaveToCloud();
}

void DataManager::OverrideWithCloudData() {
    std::unique_ptr<NewPlayerData> record = cloudData->GetCloudSave();
    if (!record) {
        Log::Warning("There is no cloud copy to take over; the record stays as it is");
        return;
    }
    ReplacePlayerData(std::move(record));
    FollowPlayerData();
    RecoverDueHearts();
    OnNewPlayerData.Raise();
    PlayerDataReady();
}

// Hearts recover against their next-heart time, not while some screen counts them down: a record written a while
// ago comes in with the hearts that fell due since.
void DataManager::RecoverDueHearts() {
    if (playerData) playerData->EnergyData().SyncWithServerTime(true);
}

void DataManager::ResetPlayerData() {
    SaveRoot* gc = Root();
    if (!gc) {
        Log::Error("The player record cannot be reset without the root controller");
        return;
    }
    gc->SetIsFarmLevel(false);
    ReplacePlayerData(PlayerDocuments::FreshRecord(*gc));
    LocalSave();
    cloudData->SaveToCloud();
    OnNewPlayerData.Raise();
}

void DataManager::SetPlayerData(std::unique_ptr<NewPlayerData> record) {
    if (!record) {
        Log::Warning("An empty player record was refused; the live one stays");
        return;
    }
    ReplacePlayerData(std::move(record));
}

void DataManager::ResetLocalDataAndSave() {
    SaveRoot* gc = Root();
    if (!gc) {
        Log::Error("The player record cannot be reset without the root controller");
        return;
    }
    ReplacePlayerData(PlayerDocuments::FreshRecord(*gc));
    OnNewPlayerData.Raise();
    LocalSave();
}
