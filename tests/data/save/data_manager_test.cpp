// The save manager: the four local documents, the delayed cloud save, saving only once allowed, interrupted
// saves, unreadable saves, and the subscriptions to the records it replaces.
#include "data/save/data_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "data/player/game_clock.h"
#include "data/player/player_energy_data.h"
#include "data/save/play_fab_save_data.h"
#include "data/save/player_documents.h"
#include "data/save/record_change_events.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/atomic_file.h"
#include "platform/device/device_info.h"
#include "platform/device/json_io.h"
#include "support/save_manager_fixture.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Drives the save manager through saves, restarts and record replacements and checks the files on
// disk, the updates sent to the test backend and the log. A save goes to a writer that puts four
// documents on disk in a fixed order, so a test flushes it before reading a slot; a cloud save
// waits some frames, which the test steps itself. A restart is played by building another manager
// on the same controller and loading from the slots. Saving must be allowed first, or the save
// calls write nothing. RawFile returns an empty string for a file that can't be opened, which lets
// tests compare slots before and after their first save.
std::string RawFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// The files that keep an unreadable slot aside.
std::vector<std::filesystem::path> KeptAside(const std::string& slot) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(SaveSlots::Folder())) {
        // Matches by prefix because the name goes on after it, so several copies of one slot would
        // be found and counted.
        if (entry.path().filename().string().starts_with(slot + ".unreadable-")) out.push_back(entry.path());
    }
    return out;
}

class DataManagerTest : public SaveManagerTest {
protected:
    // What is on disk once the writer has written every save asked for.
    std::string ProgressSlotText() {
        // Without the flush the slot could still hold the previous save, as the writer may not
        // have reached the last one.
        manager->FlushSaves();
        return SaveSlots::Load(Settings().WorldID()).text;
    }
    // Serialize(true) gives the form kept in the local slot; the cloud copy is compared with
    // Serialize(false), so the two texts are not interchangeable.
    std::string LiveProgressText() { return manager->PlayerData()->progress->Serialize(true).ToJsonText(); }
};

TEST_F(DataManagerTest, ASaveWritesTheFourDocumentsAndTheNextStartRebuildsTheRecordFromThem) {
    manager->AllowSave(true);
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED});
    manager->Save(false);
    manager->FlushSaves();

    // Stops at the first missing slot, since the parsing below needs the documents.
    for (const auto& slot : SlotsInWriteOrder()) ASSERT_TRUE(SaveSlots::Load(slot)) << slot;
    JsonParseResult player = ParseJson(SaveSlots::Load(Settings().PlayerID()).text);
    ASSERT_TRUE(player);
    EXPECT_EQ(player.Value().value("v", ""), DeviceInfo::ApplicationVersion());
    EXPECT_EQ(ProgressSlotText(), LiveProgressText());
    JsonParseResult bundles = ParseJson(SaveSlots::Load(Settings().AssetBundleID()).text);
    ASSERT_TRUE(bundles);
    EXPECT_TRUE(bundles.Value().contains("ab"));

    DataManager next(*controller);
    int replaced = 0;
    // Subscribed before the load, so the event raised by replacing the record is counted.
    auto subscription = next.OnNewPlayerData.Add([&] { ++replaced; });
    ASSERT_TRUE(next.LocalSaveExists());
    next.LocalLoad();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(Stars(*next.PlayerData()), 5);
    // Comparing the whole text finds a field lost on the way through the disk that the star count
    // would not show.
    EXPECT_EQ(next.PlayerData()->progress->Serialize(true).ToJsonText(), LiveProgressText());
}

// The manager ends (the game is closed) right after its saves: the writer still puts the last one on disk.
TEST_F(DataManagerTest, TheLastSaveBeforeTheManagerEndsIsWhatTheNextStartLoads) {
    manager->AllowSave(true);
    SetLevels(*manager->PlayerData(), {L::ONE_STAR, L::UNLOCKED, L::LOCKED});
    manager->Save(false);
    // The second state follows at once with no flush between, so the test also shows that the
    // later save wins over the one before it.
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED});
    manager->Save(true);
    // Taken before the reset, because the record goes away with the manager.
    const std::string saved = LiveProgressText();
    // There is no flush before this on purpose: ending the manager must itself wait for the writer
    // to finish.
    manager.reset();

    EXPECT_EQ(SaveSlots::Load(Settings().WorldID()).text, saved);
    DataManager next(*controller);
    next.LocalLoad();
    EXPECT_EQ(Stars(*next.PlayerData()), 5);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Local save"));
}

TEST_F(DataManagerTest, NothingIsSavedBeforeSavingIsAllowedButAResetStillAsksTheCloud) {
    manager->LocalLoad();
    // Saving was not allowed, so the calls from here to the local reset cover the ways to ask for
    // a save, directly or through a record event, and must leave no trace.
    manager->Save(true);
    manager->Save(7, true);
    manager->LocalSave();
    manager->CloudSave();
    manager->PlayerData()->progress->CallUnlockLevelEvent();
    manager->ResetLocalDataAndSave();
    // Five frames are more than the three a cloud save waits, so a request wrongly accepted would
    // have been sent by now.
    Frames(5);
    for (const auto& slot : SlotsInWriteOrder()) EXPECT_FALSE(SaveSlots::Exists(slot)) << slot;
    EXPECT_TRUE(backend->Updates().empty());
    EXPECT_FALSE(log.Contains("QUIBEX: CloudSave"));

    // Unlike the local reset, this one sends its cloud update although saving is not allowed, and
    // it still writes no slot.
    manager->ResetPlayerData();
    Frames(1);
    for (const auto& slot : SlotsInWriteOrder()) EXPECT_FALSE(SaveSlots::Exists(slot)) << slot;
    EXPECT_EQ(backend->Updates().size(), 1u);
}

// Save requests at given frames (counted from 0, before that frame is stepped) and when the one cloud write goes.
struct SaveBurst {
    const char* name;
    std::vector<std::pair<int, bool>> saves;  // (frame, saveCloud)
    int cloudAfterFrames;                     // frames stepped when the write was sent; -1: none
    int restarts;                             // "_SaveCoroutine not null" lines
};
void PrintTo(const SaveBurst& param, std::ostream* os) {
    *os << param.name;
}

class DelayedCloudSaveTest : public DataManagerTest, public ::testing::WithParamInterface<SaveBurst> {};

// A cloud request made while another is waiting starts the wait over. Requests at frames 0, 1 and
// 2 restart it twice and send one write after 5 stepped frames, three after the last request.
TEST_P(DelayedCloudSaveTest, OneCloudWriteThreeFramesAfterTheLastRequestThatAsksForIt) {
    const SaveBurst& burst = GetParam();
    manager->AllowSave(true);
    int savings = 0;
    // The event belongs to the class, not to this manager. The expected counts show that it goes
    // with the cloud write: local saves alone leave it at 0.
    auto subscription = DataManager::OnSaving.Add([&] { ++savings; });
    // Each request gets another state, so an outdated document on disk or in the cloud would not
    // match the live record.
    const std::vector<std::vector<L>> states = {{L::ONE_STAR, L::UNLOCKED, L::LOCKED},
                                                {L::TWO_STAR, L::UNLOCKED, L::LOCKED},
                                                {L::THREE_STAR, L::UNLOCKED, L::LOCKED}};
    size_t next = 0;
    int sentAfter = -1;
    for (int frame = 0; frame < 10; ++frame) {
        for (const auto& [at, cloud] : burst.saves) {
            if (at != frame) continue;
            SetLevels(*manager->PlayerData(), states[next++ % states.size()]);
            manager->Save(cloud);
            EXPECT_EQ(ProgressSlotText(), LiveProgressText()) << "every request writes the local documents";
        }
        Frames(1);
        // Records just the first sighting. The frame has been stepped by then, hence frame + 1: a
        // request at frame 0 is sent while frame 2 is stepped and gives 3.
        if (sentAfter < 0 && !backend->Updates().empty()) sentAfter = frame + 1;
    }
    EXPECT_EQ(sentAfter, burst.cloudAfterFrames);
    EXPECT_EQ(backend->Updates().size(), burst.cloudAfterFrames < 0 ? 0u : 1u);
    EXPECT_EQ(savings, burst.cloudAfterFrames < 0 ? 0 : 1);
    EXPECT_EQ(log.Count("_SaveCoroutine not null, stoping and starting again"), burst.restarts);
    if (!backend->Updates().empty()) {
        // The cloud must hold the record as it is after the last request, not as it was when the
        // first one started the wait.
        EXPECT_EQ(backend->Updates()[0].at("Worlds"), manager->PlayerData()->progress->Serialize(false).ToJsonText());
        EXPECT_EQ(log.Count("_SaveCoroutine finished"), 1);
    }
}

// In the third case the local saves in frames 1 and 2 neither delay the waiting cloud write nor
// start it again, so it still goes after 3 frames.
INSTANTIATE_TEST_SUITE_P(
    Bursts, DelayedCloudSaveTest,
    ::testing::Values(SaveBurst{"OneRequest", {{0, true}}, 3, 0},
                      SaveBurst{"ThreeInConsecutiveFrames", {{0, true}, {1, true}, {2, true}}, 5, 2},
                      SaveBurst{"LocalSavesLeaveThePendingOneAlone", {{0, true}, {1, false}, {2, false}}, 3, 0},
                      SaveBurst{"LocalOnly", {{0, false}, {1, false}}, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that stops at one document (the process killed, or the write failing), and what the next start finds.
struct InterruptedSave {
    const char* name;
    bool earlierSave;  // a complete save with 3 stars exists before the interrupted one with 6
    int stopsAt;       // index in write order of the write that fails; kKilled: the process dies at the first
    int starsAfterRestart;
};
void PrintTo(const InterruptedSave& param, std::ostream* os) {
    *os << param.name;
}
// Negative, so it can't be taken for an index in the write order.
constexpr int kKilled = -1;

class InterruptedSaveTest : public DataManagerTest, public ::testing::WithParamInterface<InterruptedSave> {};

// The order of the writes decides the result. If the write of the progress fails, the old progress
// with 3 stars is still there; if a later document fails, the new progress with 6 stars is already
// on disk.
TEST_P(InterruptedSaveTest, TheNextStartFindsTheEarlierStateOrAFreshRecordAndNothingUnreadable) {
    const InterruptedSave& save = GetParam();
    const auto slots = SlotsInWriteOrder();
    manager->AllowSave(true);
    if (save.earlierSave) {
        SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::UNLOCKED, L::LOCKED});
        manager->Save(false);
        manager->FlushSaves();
    }
    // Keeps the bytes of each slot, or an empty string where no earlier save made one, for the
    // comparison after the stopped save.
    std::map<std::string, std::string> before;
    for (const auto& slot : slots) before[slot] = RawFile(SlotFile(slot));

    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::THREE_STAR, L::UNLOCKED});
    if (save.stopsAt == kKilled) {
        // Stops the write after the temporary file and before the rename that would put it in
        // place of the slot.
        SaveSlots::SetCrashBeforeRename(true);
    } else {
        // A directory where the temporary file should go makes the write of that one slot fail,
        // while the slots before it are written normally.
        std::filesystem::create_directories(AtomicFile::TemporaryFor(SlotFile(slots[save.stopsAt])));
    }
    manager->Save(false);
    manager->FlushSaves();
    // The switch is static and would stop later writes as well, so it is turned off again. The
    // flush has to come first, or the writer might run after the switch is off.
    SaveSlots::SetCrashBeforeRename(false);

    int stoppedAt = save.stopsAt == kKilled ? 0 : save.stopsAt;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Local save stopped at slot \"" + slots[stoppedAt] + "\""));
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        // A slot has changed exactly when it comes before the stop. With a stop at 1, slot 0 has
        // new bytes and slots 1 to 3 keep theirs.
        EXPECT_EQ(RawFile(SlotFile(slots[i])) != before[slots[i]], i < stoppedAt) << slots[i];
    }

    DataManager restarted(*controller);
    restarted.LocalLoad();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "could not be loaded"));
    EXPECT_EQ(Stars(*restarted.PlayerData()), save.starsAfterRestart);
    // What an incomplete first save wrote of the record is kept aside, not loaded or written over.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        // Applies just to a first save, where the written slots don't make a complete record. With
        // a stop at 3, slots 0 and 1 are kept aside; slot 2 holds the asset bundles, which are not
        // part of the record.
        bool aside = !save.earlierSave && i < stoppedAt && slots[i] != Settings().AssetBundleID();
        EXPECT_EQ(KeptAside(slots[i]).size(), aside ? 1u : 0u) << slots[i];
    }
    // A first save stopped at slot 0 leaves no slot behind, which looks like a new player and is
    // not reported as incomplete.
    EXPECT_EQ(log.Contains(LogLevel::Error, "The local save is incomplete"), !save.earlierSave && stoppedAt > 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, InterruptedSaveTest,
                         ::testing::Values(InterruptedSave{"FirstSaveKilled", false, kKilled, 0},
                                           InterruptedSave{"FirstSaveFailsAtTheProgress", false, 1, 0},
                                           InterruptedSave{"FirstSaveFailsAtTheAchievements", false, 3, 0},
                                           InterruptedSave{"LaterSaveKilled", true, kKilled, 3},
                                           InterruptedSave{"LaterSaveFailsAtTheProgress", true, 1, 3},
                                           InterruptedSave{"LaterSaveFailsAtTheAssetBundles", true, 2, 6},
                                           InterruptedSave{"LaterSaveFailsAtTheAchievements", true, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved record whose slot is then damaged.
struct Damage {
    const char* name;
    int slot;  // index in write order
    std::string (*damaged)(const std::string& slot, const std::string& file);
    bool recordSurvives;
};
void PrintTo(const Damage& param, std::ostream* os) {
    *os << param.name;
}

class UnreadableSaveTest : public DataManagerTest, public ::testing::WithParamInterface<Damage> {};

// Four managers' worth of state is not needed: one saves, the slot is damaged, and a second one
// loads and saves. The copy must exist before that save, which would otherwise write over the last
// trace of the old record.
TEST_P(UnreadableSaveTest, IsKeptAsideBeforeTheFreshRecordsFirstSave) {
    const Damage& damage = GetParam();
    const auto slots = SlotsInWriteOrder();
    manager->AllowSave(true);
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED});
    manager->Save(false);
    manager->FlushSaves();
    const std::string& slot = slots[damage.slot];
    std::string damaged = damage.damaged(slot, RawFile(SlotFile(slot)));
    // An empty result means that the damage function has already written the slot itself, so the
    // file must not be truncated here.
    if (!damaged.empty()) std::ofstream(SlotFile(slot), std::ios::binary | std::ios::trunc) << damaged;
    std::map<std::string, std::string> saved;
    // Read after the damage, since the copies kept aside must match the damaged files and not the
    // good ones.
    for (const auto& s : slots) saved[s] = RawFile(SlotFile(s));

    DataManager restarted(*controller);
    restarted.LocalLoad();
    restarted.AllowSave(true);
    restarted.Save(false);
    restarted.FlushSaves();

    if (damage.recordSurvives) {
        EXPECT_EQ(Stars(*restarted.PlayerData()), 5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "asset-bundle records could not be loaded"));
    } else {
        EXPECT_EQ(Stars(*restarted.PlayerData()), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The local save could not be loaded"));
    }
    // Every document of what could not be used is kept as it was; the new save wrote the slots again.
    for (const auto& s : slots) {
        // Damage to the asset bundles sets aside that slot alone. Damage to one of the other three
        // sets aside all three, the readable ones too, because the fresh record will write over
        // them as well.
        bool aside = damage.recordSurvives ? s == slot : s != Settings().AssetBundleID();
        auto files = KeptAside(s);
        ASSERT_EQ(files.size(), aside ? 1u : 0u) << s;
        if (aside) {
            EXPECT_EQ(RawFile(files[0]), saved[s]) << s;
        }
        EXPECT_TRUE(SaveSlots::Load(s)) << s;
    }
}

// Replaces the whole file, so the slot can't even be read as a save file.
std::string NotASaveFile(const std::string&, const std::string&) {
    return "garbage";
}
// Keeps the first 20 bytes, as if the end of the file had been lost.
std::string Truncated(const std::string&, const std::string& file) {
    return file.substr(0, 20);
}
// Goes through SaveSlots::Save, so the slot itself loads and the failure comes later, when its
// text is parsed.
std::string NotJson(const std::string& slot, const std::string&) {
    SaveSlots::Save(slot, "not json");
    return {};
}
// Valid JSON in a valid slot, but "w" is a number here; the failure comes when the record is built
// from it.
std::string WrongShape(const std::string& slot, const std::string&) {
    SaveSlots::Save(slot, R"({"w": 3})");
    return {};
}

// AssetBundlesOnly is the one case in which the player's record survives, since the stars don't
// depend on that document.
INSTANTIATE_TEST_SUITE_P(Damages, UnreadableSaveTest,
                         ::testing::Values(Damage{"PlayerNotJson", 0, NotJson, false},
                                           Damage{"ProgressNotASaveFile", 1, NotASaveFile, false},
                                           Damage{"ProgressOfTheWrongShape", 1, WrongShape, false},
                                           Damage{"AchievementsTruncated", 3, Truncated, false},
                                           Damage{"AssetBundlesOnly", 2, NotASaveFile, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved document of which one part is then unreadable: the rest loads, and the document as it was is kept
// before the first save writes the part fresh.
struct PartDamage {
    const char* name;
    int slot;  // index in write order: 0 player, 3 achievements
    const char* key;
    const char* value;  // JSON put in place of the key's value
};
void PrintTo(const PartDamage& param, std::ostream* os) {
    *os << param.name;
}

class PartlyUnreadableSaveTest : public DataManagerTest, public ::testing::WithParamInterface<PartDamage> {};

// Contrast with a document that can't be used at all: here the stars survive and the save does not
// count as lost, so the copy is the one place where the unreadable part remains.
TEST_P(PartlyUnreadableSaveTest, KeepsACopyOfTheDocumentBeforeItsFirstOverwrite) {
    const PartDamage& damage = GetParam();
    const auto slots = SlotsInWriteOrder();
    manager->AllowSave(true);
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED});
    manager->Save(false);
    manager->FlushSaves();
    const std::string& slot = slots[damage.slot];
    JsonParseResult document = ParseJson(SaveSlots::Load(slot).text);
    ASSERT_TRUE(document);
    // Replaces one key and leaves the rest of the document as it was saved.
    document.Value()[damage.key] = nlohmann::json::parse(damage.value);
    const std::string damaged = WriteJson(document.Value());
    // Saved through the slot code, so the file is well formed and just the part inside it is
    // wrong.
    ASSERT_TRUE(SaveSlots::Save(slot, damaged));

    DataManager restarted(*controller);
    restarted.LocalLoad();
    EXPECT_EQ(Stars(*restarted.PlayerData()), 5) << "the rest of the save is loaded";
    EXPECT_FALSE(restarted.LocalSaveLost());
    restarted.AllowSave(true);
    restarted.Save(false);
    // The second save checks that the copy is made once and not before every save.
    restarted.Save(false);
    restarted.FlushSaves();

    for (const auto& s : slots) {
        const auto files = KeptAside(s);
        ASSERT_EQ(files.size(), s == slot ? 1u : 0u) << s << ": one copy, made once";
        if (s == slot) {
            // The name of the kept file works as a slot name, so the copy can be read back with
            // the same loader as the slot it came from.
            SaveSlots::LoadResult kept = SaveSlots::Load(files[0].filename().string());
            ASSERT_TRUE(kept) << kept.error;
            EXPECT_EQ(kept.text, damaged);
        }
    }
    EXPECT_NE(SaveSlots::Load(slot).text, damaged) << "the save wrote the part fresh";

    // The slot was written whole by now, so another start has nothing to set aside and the count
    // stays at 1.
    DataManager again(*controller);
    again.LocalLoad();
    EXPECT_EQ(KeptAside(slot).size(), 1u) << "a document saved whole is no reason for another copy";
}

// The cases cover a part of the wrong kind, a wrong type inside a part, a plain number, a list and
// an entry of that list.
INSTANTIATE_TEST_SUITE_P(Parts, PartlyUnreadableSaveTest,
                         ::testing::Values(PartDamage{"PlayerInventoryNotAnObject", 0, "i", R"("coins")"},
                                           PartDamage{"PlayerHeartsOfTheWrongType", 0, "e", R"({"c": "full"})"},
                                           PartDamage{"PlayerSessionsNotANumber", 0, "n", R"("many")"},
                                           PartDamage{"AchievementsNotAList", 3, "a", R"({"x": 1})"},
                                           PartDamage{"AchievementsEntryNotAnObject", 3, "a", R"([7])"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, ALostLocalSaveIsRememberedAcrossLaunchesUntilTheCloudCopyWasOffered) {
    manager->AllowSave(true);
    SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::TWO_STAR, L::UNLOCKED});
    manager->Save(false);
    manager->FlushSaves();
    std::ofstream(SlotFile(Settings().WorldID()), std::ios::binary | std::ios::trunc) << "garbage";

    // Neither launch allows saving or offers the cloud copy. The second one shows that the loss is
    // still known after the first manager has gone.
    for (int launch = 0; launch < 2; ++launch) {
        DataManager restarted(*controller);
        restarted.LocalLoad();
        EXPECT_TRUE(restarted.LocalSaveLost()) << launch;
        EXPECT_EQ(Stars(*restarted.PlayerData()), 0);
    }
    DataManager offered(*controller);
    offered.LocalLoad();
    // Ends the reminder, for this manager at once and, as the next one shows, for later launches
    // too.
    offered.CloudCopyOffered();
    EXPECT_FALSE(offered.LocalSaveLost());
    DataManager next(*controller);
    next.LocalLoad();
    EXPECT_FALSE(next.LocalSaveLost());
}

// How the live record is replaced, and whether the manager then saves on the new record's events.
struct Replacement {
    const char* name;
    void (*replace)(DataManager& manager);
    bool followed;
};
void PrintTo(const Replacement& param, std::ostream* os) {
    *os << param.name;
}

class ReplacementTest : public DataManagerTest, public ::testing::WithParamInterface<Replacement> {};

// Replaces the record, then raises one event on the new record and looks for a local and a cloud
// save. Without the subscription, a change to the record would go unsaved until something else
// asked for a save.
TEST_P(ReplacementTest, SavesOnTheNewRecordsEventsOnlyAfterALoadOrTheCloudCopy) {
    manager->AllowSave(true);
    // Puts a copy in the backend and then fetches it, so that OverrideWithCloudData has something
    // to take. Each step needs a frame to complete.
    manager->CloudData().SaveToCloud();
    Frames(1);
    manager->CloudData().LoadFromPlayFab();
    Frames(1);
    GetParam().replace(*manager);
    // Four frames are one more than a cloud save waits, so a save started by the replacement
    // itself is sent before the updates are counted.
    Frames(4);
    manager->FlushSaves();
    // With the slots removed, a slot found later can only come from the event raised below.
    for (const auto& slot : SlotsInWriteOrder()) std::filesystem::remove(SlotFile(slot));
    size_t updates = backend->Updates().size();

    manager->PlayerData()->progress->CallUnlockLevelEvent();
    // Exactly the three frames that a cloud save waits after its request.
    Frames(3);
    manager->FlushSaves();
    EXPECT_EQ(SaveSlots::Exists(Settings().WorldID()), GetParam().followed);
    EXPECT_EQ(backend->Updates().size() - updates, GetParam().followed ? 1u : 0u);
}

// Construction and the two resets leave the new record unfollowed, so code that resets must load
// or save by itself if later changes are to be kept.
INSTANTIATE_TEST_SUITE_P(
    Replacements, ReplacementTest,
    ::testing::Values(Replacement{"Construction", [](DataManager&) {}, false},
                      Replacement{"LocalLoad", [](DataManager& m) { m.LocalLoad(); }, true},
                      Replacement{"OverrideWithCloudData", [](DataManager& m) { m.OverrideWithCloudData(); }, true},
                      Replacement{"ResetPlayerData", [](DataManager& m) { m.ResetPlayerData(); }, false},
                      Replacement{"ResetLocalDataAndSave", [](DataManager& m) { m.ResetLocalDataAndSave(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A record taken in, from the local save or the cloud copy, comes with the hearts that fell due since it was
// written, one per recovery period, without waiting for a screen to count them down.
class HeartsOnReplacementTest : public DataManagerTest, public ::testing::WithParamInterface<Replacement> {};

// With three hearts missing at noon, they fall due after 1, 2 and 3 periods. At 2.5 periods two
// are back, giving max - 3 + 2 = max - 1.
TEST_P(HeartsOnReplacementTest, TheHeartsDueSinceTheSaveAreBack) {
    const DateTime noon(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    // Holds the game time at noon until the test moves it, so the result does not depend on how
    // long the test runs.
    ScopedGameClock clock(noon);
    const int max = Settings().MaxHearts();
    const double period = Settings().HeartRecoveryTime();
    // Taking three hearts away must leave at least one.
    ASSERT_GE(max, 4);
    manager->AllowSave(true);
    manager->LocalLoad();                                                 // a fresh record, followed
    manager->PlayerData()->EnergyData().SetCurrentEnergy(max - 3, true);  // the first of them due at noon + period
    // Lets the delayed cloud save go out, so the cloud copy fetched next has the reduced hearts.
    Frames(4);
    manager->CloudData().LoadFromPlayFab();
    Frames(1);

    clock.SetNow(noon.AddSeconds(period * 2.5));
    GetParam().replace(*manager);
    const PlayerEnergyData& hearts = manager->PlayerData()->EnergyData();
    EXPECT_EQ(hearts.CurrentEnergy(), max - 1);
    // The next due time is counted from the old schedule and not from the load; counting from the
    // load would give 3.5 periods and cost the player half a period.
    EXPECT_EQ(hearts.EnergyTime(), noon.AddSeconds(period * 3)) << "the next one keeps its own time";
    // No save is asked for here: the hearts given back must have led to one on their own.
    manager->FlushSaves();
    JsonParseResult saved = ParseJson(SaveSlots::Load(Settings().PlayerID()).text);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.Value()["e"].value("c", -1), max - 1) << "the save has them";
}

INSTANTIATE_TEST_SUITE_P(Replacements, HeartsOnReplacementTest,
                         ::testing::Values(Replacement{"LocalLoad", [](DataManager& m) { m.LocalLoad(); }, true},
                                           Replacement{"OverrideWithCloudData",
                                                       [](DataManager& m) { m.OverrideWithCloudData(); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Static, so it lives on when a record is destroyed and still holds the handler that was
// subscribed for it.
engine::StaticEvent<bool> OnClassLevelChange;

TEST_F(DataManagerTest, ASubscriptionKeptForADestroyedRecordIsNeverCalled) {
    // A class-level event outlives the records that subscribed to it.
    const std::vector<RecordChangeEvent> events = {
        {"OnClassLevelChange", CloudFlag::AsPassed,
         [](NewPlayerData&, std::function<void(bool)> save) { return OnClassLevelChange.Add(std::move(save)); }},
        {"OnUnlockLevel", CloudFlag::Yes,
         [](NewPlayerData& r, std::function<void(bool)> save) {
             return r.progress->OnUnlockLevel.Add(std::move(save));
         }},
    };
    engine::SubscriptionSet kept;
    std::vector<const NewPlayerData*> calledFor;
    auto follow = [&](NewPlayerData& record, const std::shared_ptr<int>& life) {
        // The handler captures the record by reference, so calling it for a destroyed record would
        // use freed memory. The life token passed along is what lets the subscription notice that
        // its record has gone.
        SubscribeChangeEvents(
            record, life, [&calledFor, &record](bool) { calledFor.push_back(&record); }, kept, events);
    };
    auto first = PlayerDocuments::FreshRecord(*controller);
    auto firstLife = std::make_shared<int>(0);
    follow(*first, firstLife);
    auto second = PlayerDocuments::FreshRecord(*controller);
    auto secondLife = std::make_shared<int>(0);
    follow(*second, secondLife);
    // Record and token go together, as when a manager replaces its record, while the subscriptions
    // stay in kept.
    first.reset();
    firstLife.reset();

    OnClassLevelChange.Raise(true);
    second->progress->CallUnlockLevelEvent();
    // Two calls, both for the second record: one from the class-level event, to which both records
    // had subscribed, and one from its own unlock event.
    EXPECT_EQ(calledFor, (std::vector<const NewPlayerData*>{second.get(), second.get()}));
    second.reset();
    kept.Reset();  // tokens of gone records and events end quietly

    // The manager keeps the subscriptions of the records it replaced: one request per change, from the live one.
    manager->AllowSave(true);
    // The load and the override below each put a new record in place, so the manager has by then
    // followed two records.
    manager->LocalLoad();
    manager->CloudData().SaveToCloud();
    Frames(1);
    manager->CloudData().LoadFromPlayFab();
    Frames(1);
    manager->OverrideWithCloudData();
    // The steps above logged save requests of their own, which must not be counted.
    log.Clear();
    manager->PlayerData()->progress->CallUnlockLevelEvent();
    // One request finds no waiting save. A second one, from a subscription of the replaced record,
    // would find the first still waiting and log the other line.
    EXPECT_EQ(log.Count("_SaveCoroutine was null"), 1);
    EXPECT_EQ(log.Count("_SaveCoroutine not null"), 0);
}

}  // namespace
