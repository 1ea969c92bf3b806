// The save manager's writer thread: what a slot operation sees right after a write, the order of quick writes,
// what is on disk once the writer ends, and a write that fails.
#include "data/save/save_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/log.h"
#include "platform/device/save_slots.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// Checks a writer that puts sets of slot documents on disk from its own thread, with Set building
// such a set from slot and text pairs. A test queues writes and then looks at the slots in one of
// two ways. Operations of a writer must already see what was queued, while reads through SaveSlots
// go straight to the disk and so come after a Flush or after the writer has ended. The tests cover
// the order of writes, also between two writers, and a set that fails halfway.
std::vector<SaveWriter::Document> Set(std::initializer_list<std::pair<const char*, std::string>> texts) {
    std::vector<SaveWriter::Document> out;
    for (const auto& [slot, text] : texts) out.push_back({slot, text});
    return out;
}

// Each test has a new folder with a new salt: the writer derives its key before its first write, so that write is
// still waiting when the test's next call comes.
class SaveWriterTest : public testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the folder override is
    // still in force during the reset.
    ~SaveWriterTest() override { engine::ResetRegistry::ResetAll(); }

    DataDirectory::ScopedOverride dir;
    LogCapture log;
};

// A slot operation right after a write, and what it must find.
struct AfterWrite {
    const char* name;
    std::function<void(SaveWriter&)> check;
};
void PrintTo(const AfterWrite& param, std::ostream* os) {
    *os << param.name;
}

class SlotOperationAfterWriteTest : public SaveWriterTest, public testing::WithParamInterface<AfterWrite> {};

TEST_P(SlotOperationAfterWriteTest, SeesTheWrite) {
    // With the old text on disk, an operation that overtakes the queued set shows itself: it finds
    // "old" in the player slot and no progress slot.
    ASSERT_TRUE(SaveSlots::Save("player", "old"));
    SaveWriter writer;
    writer.Write(Set({{"player", "new"}, {"progress", "new"}}));
    GetParam().check(writer);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SlotOperationAfterWriteTest,
    testing::Values(AfterWrite{"Load", [](SaveWriter& w) { EXPECT_EQ(w.Load("progress").text, "new"); }},
                    AfterWrite{"Exists", [](SaveWriter& w) { EXPECT_TRUE(w.Exists("progress")); }},
                    AfterWrite{"Delete",
                               [](SaveWriter& w) {
                                   // The Flush after the delete matters: a set still waiting at
                                   // the time of the delete would now be written and bring the
                                   // slot back.
                                   EXPECT_TRUE(w.Delete("progress"));
                                   w.Flush();
                                   EXPECT_FALSE(SaveSlots::Exists("progress")) << "the write came after the delete";
                               }},
                    AfterWrite{"KeepAside", [](SaveWriter& w) { EXPECT_TRUE(w.KeepAside("progress")); }},
                    AfterWrite{"SaveNow",
                               [](SaveWriter& w) {
                                   // The older set holds "new" for the same slot. If it were
                                   // written after this direct save, the Flush would leave "new"
                                   // on disk.
                                   EXPECT_TRUE(w.SaveNow("player", "newest"));
                                   w.Flush();
                                   EXPECT_EQ(SaveSlots::Load("player").text, "newest");
                               }},
                    AfterWrite{"LoadOfAnotherWriter",
                               [](SaveWriter&) {
                                   // The new writer did not queue the set itself, yet its read
                                   // must wait for the one the first writer still holds.
                                   SaveWriter next;
                                   EXPECT_EQ(next.Load("player").text, "new");
                               }},
                    AfterWrite{"WriteOfAnotherWriter",
                               [](SaveWriter& w) {
                                   // Both writers have a text for the same slot, and the later
                                   // call must win. The first writer is flushed last, so a set it
                                   // still held would overwrite "newest" and fail the check.
                                   SaveWriter next;
                                   next.Write(Set({{"player", "newest"}}));
                                   next.Flush();
                                   w.Flush();
                                   EXPECT_EQ(SaveSlots::Load("player").text, "newest");
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveWriterTest, QuickWritesEndWithTheLastTextOfEachSlot) {
    SaveWriter writer;
    // Sets of both slots between sets of one, so that some wait behind others of a different shape.
    for (int n = 0; n <= 40; ++n) {
        const std::string text = std::to_string(n);
        if (n % 3 == 0) {
            writer.Write(Set({{"progress", text}}));
        } else {
            writer.Write(Set({{"player", text}, {"progress", text}}));
        }
    }
    EXPECT_EQ(writer.Load("player").text, "40");
    EXPECT_EQ(writer.Load("progress").text, "40");
    // Two sets without the player slot: the later progress text wins and the player text stays as
    // it was.
    writer.Write(Set({{"progress", "41"}}));
    writer.Write(Set({{"progress", "42"}}));
    writer.Flush();
    EXPECT_EQ(SaveSlots::Load("progress").text, "42");
    EXPECT_EQ(SaveSlots::Load("player").text, "40");
}

TEST_F(SaveWriterTest, EndingTheWriterRightAfterAWriteLeavesItOnDisk) {
    {
        SaveWriter writer;
        writer.Write(Set({{"player", "first"}}));
        writer.Write(Set({{"player", "last"}, {"progress", "last"}}));
    }
    EXPECT_EQ(SaveSlots::Load("player").text, "last");
    EXPECT_EQ(SaveSlots::Load("progress").text, "last");
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryFor(SaveSlots::Folder() / "player")));
}

TEST_F(SaveWriterTest, AFailedWriteIsLoggedAndTheWriterGoesOn) {
    // A folder at the path of the temporary file keeps that file from being created, so the write
    // of this one slot fails.
    const fs::path blocker = AtomicFile::TemporaryFor(SaveSlots::Folder() / "progress");
    fs::create_directories(blocker);
    SaveWriter writer;
    // The order of the set decides the outcome: player comes before the blocked slot and is
    // written, achievements comes after it and is not.
    writer.Write(Set({{"player", "1"}, {"progress", "1"}, {"achievements", "1"}}));
    writer.Flush();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Local save stopped at slot \"progress\""));
    EXPECT_EQ(writer.Load("player").text, "1") << "the documents before it stay written";
    EXPECT_FALSE(writer.Exists("achievements"));

    // With the folder gone the same writer must write a whole set again; the failure does not end
    // it.
    fs::remove_all(blocker);
    writer.Write(Set({{"player", "2"}, {"progress", "2"}, {"achievements", "2"}}));
    for (const char* slot : {"player", "progress", "achievements"}) EXPECT_EQ(writer.Load(slot).text, "2") << slot;
}

}  // namespace
