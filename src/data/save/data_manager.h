#pragma once
// The save manager: owns the live player record and its cloud-save client, writes the record's four local
// documents whenever the record announces a change, sends it to the cloud three frames after the last change that
// asks for it, and replaces the record whole (with the local save, the cloud copy or a fresh record). Nothing is
// saved until start-up, having settled local against cloud progress, allows it.

#include <memory>

#include "data/player/save_requests.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class GameSettingsSO;
class NewPlayerData;
class PlayFabSaveData;
class SaveRoot;
class SaveWriter;
struct PlayerDocuments;

class DataManager : public SaveRequests {
public:
    // Raised after each delayed cloud save has been asked for.
    static engine::StaticEvent<> OnSaving;
    // Raised whenever the live record has been replaced.
    engine::Event<> OnNewPlayerData;

    // A fresh record, whose events it does not follow, and saving disallowed. The root runs the delayed cloud save.
    // Follows the scene loader's save moment: the live record stamps its last-played date, then a save follows.
    explicit DataManager(SaveRoot& root);
    ~DataManager() override;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    NewPlayerData* PlayerData() const { return playerData.get(); }
    PlayFabSaveData& CloudData() const { return *cloudData; }
    // Null once the root is gone.
    SaveRoot* Root() const;
    // The root's settings, which name the save slots; null when it has none.
    const GameSettingsSO* GameSettings() const;

    // The player, progress and achievements slots all exist (the asset-bundle slot is not needed).
    bool LocalSaveExists() const;
    // The record from the local save, else a fresh one; documents that could not be used (unreadable, or part of
    // an incomplete save) are kept aside first, so that the first save does not write over them, and a document
    // the record would not write back as it was read (a part that could not be read and starts fresh) is copied
    // aside. Follows the new record's events, and the hearts that fell due since the save are added.
    void LocalLoad();
    // The local save was there but could not be used, in this launch or an earlier one whose cloud copy was not
    // read since: start-up must offer the cloud copy even to what now looks like a first session.
    bool LocalSaveLost() const { return localSaveLost; }
    // Start-up has read the cloud copy and offered it (or found none): the lost save needs nothing more.
    void CloudCopyOffered();

    void AllowSave(bool allow) { _allowSave = allow; }
    bool SaveAllowed() const { return _allowSave; }

    // Handler of every change event: the local documents now, and with saveCloud a cloud save three frames later
    // (a new request starts the three frames again).
    void Save(bool saveCloud);
    // The same, for the starter-pack offer-started event (the offer is not used).
    void Save(int offer, bool saveCloud);
    // The records' direct requests (SaveRequests); the manager installs itself for them while it lives.
    void RequestSave(bool saveCloud) override { Save(saveCloud); }
    void RequestLocalSave() override { LocalSave(); }
    // Hands the player, progress, asset-bundle and achievements documents, in that order, to the writer thread,
    // which writes them after every earlier save; a failure stops there with an error line, and the documents
    // before it stay written. Loads and checks of a slot wait for its writes.
    void LocalSave();
    // Returns once every local save asked for so far is on disk (or has failed); the app's pause calls it, and the
    // manager's destruction does the same.
    void FlushSaves();
    // Asks the cloud-save client for a write, when saving is allowed.
    void CloudSave();
    // A delayed cloud save is waiting for its three frames.
    bool CloudSavePending() const { return _saveCoroutine.IsRunning(); }

    // The record rebuilt from the cloud copy, with the hearts due since; follows its events. Nothing without a
    // loaded cloud copy.
    void OverrideWithCloudData();
    // A fresh record written locally (when allowed) and always sent to the cloud; its events are not followed
    // until the game restarts and loads again.
    void ResetPlayerData();
    // A fresh record written locally (when allowed); its events are not followed either.
    void ResetLocalDataAndSave();
    // Puts a record in place as it is, without following its events (tests and tools set a player up by hand).
    void SetPlayerData(std::unique_ptr<NewPlayerData> record);

private:
    void InitSaveSettings();
    std::unique_ptr<NewPlayerData> ReadLocalSave(bool& lost);
    bool KeepAsideIncompleteSave();
    void CopyDocumentsNotReadWhole(const PlayerDocuments& read, const NewPlayerData& record);
    void ReplacePlayerData(std::unique_ptr<NewPlayerData> record);
    void FollowPlayerData();
    // The hearts due by the game clock, added to the live record.
    void RecoverDueHearts();
    // The purchase manager re-applies what it owns to a loaded or cloud record.
    void PlayerDataReady();
    void OnSaveMoment(bool saveCloud);
    engine::Routine SaveCoroutine();

    std::unique_ptr<NewPlayerData> playerData;
    std::unique_ptr<PlayFabSaveData> cloudData;
    SaveRoot* root = nullptr;
    // The root's life: the manager may outlive it (tests and tools make one apart).
    engine::Ref<engine::Component> rootLife;
    engine::RoutineHandle _saveCoroutine;
    bool _allowSave = false;
    bool localSaveLost = false;
    // Lives as long as the live record; the handlers of replaced records test it.
    std::shared_ptr<int> playerDataLife;
    // Never cleared on a replacement: subscriptions to replaced records stay, and do nothing.
    engine::SubscriptionSet recordSubscriptions;
    engine::Subscription saveMoment;
    std::unique_ptr<SaveWriter> writer;
};
