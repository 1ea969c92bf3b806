// The encrypted save slots: round trips, crash safety, damaged and foreign files, slot names.
#include "platform/device/save_slots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/device/app_config.h"
#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// Exercises the encrypted save slots from outside: text goes in through Save or SaveSet, the raw
// file is inspected or damaged on disk, and Load must give back the same text or a failure with an
// error message. The fixture gives each of its tests a fresh data directory with a known salt,
// captures the log, and resets the engine's registered state afterwards. The tests on salt
// creation and background key derivation do without the fixture, because they need a directory
// where no salt exists yet. Sizes and offsets below rest on one layout: magic, version, salt,
// nonce, ciphertext, tag.
constexpr std::size_t kHeader = 6 + 1 + 16 + 12;
// The tag follows the ciphertext. With the 35-byte header, an empty document therefore makes a
// 51-byte file, the smallest complete slot.
constexpr std::size_t kTag = 16;

// A file that cannot be opened gives an empty string, not an error, so tests that depend on the
// file check its size or content as well.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the next Load opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A JSON-like document of about `bytes` bytes.
std::string Document(std::size_t bytes) {
    // The resize cuts wherever the length falls: 0 gives an empty text and 1 gives just "{". The
    // result is seldom valid JSON, which does not matter here because the slots give the text back
    // as it was.
    std::string text = "{\"levels\":[";
    for (int i = 0; text.size() < bytes; ++i) text += "{\"i\":" + std::to_string(i) + ",\"s\":3,\"t\":\"x\"},";
    text.resize(bytes);
    return text;
}

// Each test has its own data directory, all with the same salt, so the key is derived once per run.
class SaveSlotsTest : public testing::Test {
protected:
    // The members are built before this body runs, so the override already points at the test's
    // own directory when the salt is written. It has to be there before the first Save, which
    // would otherwise make a random one and cost a new key derivation.
    SaveSlotsTest() { WriteBytes(DataDirectory::File("save_salt"), std::string(16, 'S')); }
    // Runs while the directory override is still in place, and switches off a simulated crash that
    // a test left on, so it cannot leak into the next test.
    ~SaveSlotsTest() override { engine::ResetRegistry::ResetAll(); }

    // Joins the path without checking the name, which lets tests read and damage slot files behind
    // the back of SaveSlots.
    fs::path SlotFile(const std::string& slot) { return SaveSlots::Folder() / slot; }

    // Declared before the log capture, so it is destroyed after it.
    DataDirectory::ScopedOverride dir;
    LogCapture log;
};

// Adds a document size as the parameter while keeping the fixture's directory, salt and log.
class SaveSlotsRoundTrip : public SaveSlotsTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(SaveSlotsRoundTrip, ReadsBackWhatWasWritten) {
    std::string text = Document(GetParam());
    ASSERT_TRUE(SaveSlots::Save("player", text));
    EXPECT_TRUE(SaveSlots::Exists("player"));
    // The ciphertext is as long as the text, with no padding: 153600 bytes of text make a file of
    // 35 + 153600 + 16 = 153651 bytes.
    EXPECT_EQ(ReadBytes(SlotFile("player")).size(), kHeader + text.size() + kTag);

    auto loaded = SaveSlots::Load("player");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.text, text);
}

// The empty document is a legal save and must load as a success with empty text, not as a missing
// slot. The suffix turns the sizes into test names such as "153600Bytes".
INSTANTIATE_TEST_SUITE_P(Sizes, SaveSlotsRoundTrip, testing::Values(0, 1, 150 * 1024),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST_F(SaveSlotsTest, SlotsAreIndependentAndEncrypted) {
    ASSERT_TRUE(SaveSlots::Save("worldID", "{\"progress\":\"secret-progress\"}"));
    ASSERT_TRUE(SaveSlots::Save("achievement.v2", "{\"a\":1}"));
    // Saving the first slot again after the second one shows that a rewrite leaves its neighbour
    // alone.
    ASSERT_TRUE(SaveSlots::Save("worldID", "{\"progress\":\"secret-progress\"}"));
    EXPECT_EQ(SaveSlots::Load("achievement.v2").text, "{\"a\":1}");

    std::string first = ReadBytes(SlotFile("worldID"));
    // The magic stays in the clear, while the search below shows that the document does not.
    EXPECT_EQ(first.substr(0, 6), "CGSAVE");
    EXPECT_EQ(first.find("secret-progress"), std::string::npos);
    ASSERT_TRUE(SaveSlots::Save("worldID", "{\"progress\":\"secret-progress\"}"));
    EXPECT_NE(ReadBytes(SlotFile("worldID")), first) << "every write takes a fresh nonce";

    EXPECT_TRUE(SaveSlots::Delete("worldID"));
    EXPECT_FALSE(SaveSlots::Exists("worldID"));
    // Deleting a slot that is already gone counts as success, so callers need not check Exists
    // first.
    EXPECT_TRUE(SaveSlots::Delete("worldID"));
    auto missing = SaveSlots::Load("worldID");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("does not exist"), std::string::npos) << missing.error;
}

TEST_F(SaveSlotsTest, ACrashBeforeTheRenameKeepsTheOldDocument) {
    ASSERT_TRUE(SaveSlots::Save("player", "old"));
    // Makes Save stop after writing the temporary file and before renaming it over the slot. Save
    // then reports failure, the temporary file stays behind and the slot still holds the old
    // document.
    SaveSlots::SetCrashBeforeRename(true);
    EXPECT_FALSE(SaveSlots::Save("player", "new"));
    EXPECT_TRUE(fs::exists(AtomicFile::TemporaryFor(SlotFile("player"))));
    EXPECT_EQ(SaveSlots::Load("player").text, "old");

    // The game starts again and saves over the leftover.
    engine::ResetRegistry::ResetAll();
    // The reset above has cleared the crash switch, so this Save runs to the end. It must cope
    // with the leftover temporary file, and its own rename leaves none behind.
    ASSERT_TRUE(SaveSlots::Save("player", "newer"));
    EXPECT_EQ(SaveSlots::Load("player").text, "newer");
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryFor(SlotFile("player"))));
}

TEST_F(SaveSlotsTest, AFlippedBitAnywhereIsAFailureWithAMessage) {
    std::string text = Document(600);
    ASSERT_TRUE(SaveSlots::Save("player", text));
    const std::string good = ReadBytes(SlotFile("player"));
    // Magic, version, salt, nonce, ciphertext (first, middle, last byte), tag.
    const std::size_t n = good.size();
    // For 600 bytes of text the file has 35 + 600 + 16 = 651 bytes. The offsets are then 0 and 3
    // in the magic, 6 the version, 7 the first salt byte, 23 and 34 the ends of the nonce, 35, 335
    // and 634 in the ciphertext, and 635 and 650 the ends of the tag.
    const std::size_t positions[] = {0,        3,    6, 7, 23, kHeader - 1, kHeader, kHeader + 300, n - kTag - 1,
                                     n - kTag, n - 1};
    for (std::size_t at : positions) {
        std::string bad = good;
        // Flips a single bit whose place varies with the offset: bit 3 at byte 3, bit 7 at byte
        // 23. XOR with a nonzero bit changes the byte whatever its value.
        bad[at] = static_cast<char>(bad[at] ^ (1 << (at % 8)));
        WriteBytes(SlotFile("player"), bad);
        auto loaded = SaveSlots::Load("player");
        EXPECT_FALSE(loaded) << "byte " << at;
        EXPECT_NE(loaded.error.find("\"player\""), std::string::npos) << loaded.error;
        // A failed load hands out no partly decrypted text.
        EXPECT_TRUE(loaded.text.empty());
    }
    // Putting the untouched bytes back and reading them shows that the flips caused the failures,
    // not some state left by the failed loads.
    WriteBytes(SlotFile("player"), good);
    EXPECT_EQ(SaveSlots::Load("player").text, text);
}

TEST_F(SaveSlotsTest, ATruncatedSlotIsAFailure) {
    ASSERT_TRUE(SaveSlots::Save("player", Document(200)));
    const std::string good = ReadBytes(SlotFile("player"));
    // The lengths are an empty file, a cut inside the magic, a header with nothing after it, 50
    // bytes (one short of the smallest complete slot), and a file of 251 bytes that lacks its last
    // one.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, kHeader, kHeader + kTag - 1, good.size() - 1}) {
        WriteBytes(SlotFile("player"), good.substr(0, length));
        auto loaded = SaveSlots::Load("player");
        EXPECT_FALSE(loaded) << length;
        EXPECT_FALSE(loaded.error.empty()) << length;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save slot \"player\"")) << length;
    }
}

TEST_F(SaveSlotsTest, AnotherPasswordCannotReadTheSlot) {
    ASSERT_TRUE(SaveSlots::Save("player", "{\"coins\":10}"));
    {
        // The override ends with this block, so the last check reads with the original password
        // again and shows that the failed attempt did not harm the file.
        AppConfig::ScopedOverride other("save_password", "#SOMEOTHERPASSWORDENTIRELY0000#");
        auto loaded = SaveSlots::Load("player");
        EXPECT_FALSE(loaded);
        EXPECT_NE(loaded.error.find("password is wrong"), std::string::npos) << loaded.error;
    }
    EXPECT_EQ(SaveSlots::Load("player").text, "{\"coins\":10}");
}

TEST_F(SaveSlotsTest, RandomBytesNeverCrashTheReader) {
    ASSERT_TRUE(SaveSlots::Save("player", "x"));
    // The first 23 bytes of a real save: magic, version and the salt in use. The nonce is left
    // out, so it comes from the random bytes.
    const std::string header = ReadBytes(SlotFile("player")).substr(0, 6 + 1 + 16);
    // The standard fixes this engine's sequence for a given seed, so a failure at some i comes
    // back on the next run.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 199, so with the header in front some files are too short for a
        // nonce and tag, and others reach the decryption.
        std::string bytes(random() % 200, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Every other file passes the magic, version and salt checks and reaches the decoder.
        if (i % 2) bytes = header + bytes;
        WriteBytes(SlotFile("player"), bytes);
        auto loaded = SaveSlots::Load("player");
        EXPECT_FALSE(loaded) << i;
        EXPECT_FALSE(loaded.error.empty()) << i;
    }
}

TEST_F(SaveSlotsTest, BadSlotNamesAreRefused) {
    // The name with a NUL inside needs its explicit length: built from the literal alone it would
    // end at the NUL and become the valid name "nul".
    const std::string names[] = {"",
                                 ".",
                                 "..",
                                 "../player",
                                 "saves/player",
                                 "a\\b",
                                 "sp ace",
                                 "x~tmp",
                                 "é",
                                 std::string("nul\0l", 5),
                                 std::string(101, 'a')};
    for (const auto& name : names) {
        // Cleared for each name, so the message found below belongs to this name and not to an
        // earlier one.
        log.Clear();
        EXPECT_FALSE(SaveSlots::IsValidSlotName(name)) << name;
        EXPECT_FALSE(SaveSlots::Save(name, "text")) << name;
        EXPECT_FALSE(SaveSlots::Load(name)) << name;
        EXPECT_FALSE(SaveSlots::Exists(name)) << name;
        EXPECT_FALSE(SaveSlots::KeepAside(name)) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is refused")) << name;
    }
    // Refused names must leave no trace, neither outside the slot folder, where "../player"
    // points, nor inside it.
    EXPECT_FALSE(fs::exists(DataDirectory::File("player")));
    EXPECT_TRUE(fs::is_empty(SaveSlots::Folder()));
    // The longest accepted name has 100 characters; the list above holds the one with 101.
    EXPECT_TRUE(SaveSlots::IsValidSlotName(std::string(100, 'a')));
    EXPECT_TRUE(SaveSlots::IsValidSlotName("Player_1-a.b"));
}

TEST_F(SaveSlotsTest, KeepAsideMovesAnUnreadableSlotOutOfTheWay) {
    WriteBytes(SlotFile("player"), "not a save");
    ASSERT_FALSE(SaveSlots::Load("player"));
    ASSERT_TRUE(SaveSlots::KeepAside("player"));
    EXPECT_FALSE(SaveSlots::Exists("player"));
    ASSERT_TRUE(SaveSlots::Save("player", "fresh"));
    // Overwrites the readable "fresh" save, so the second file moved aside is again an unreadable
    // one and "fresh" does not appear among the kept files.
    WriteBytes(SlotFile("player"), "also not a save");
    ASSERT_TRUE(SaveSlots::KeepAside("player"));
    EXPECT_FALSE(SaveSlots::KeepAside("player")) << "nothing left to move";

    std::vector<std::string> kept;
    for (auto& entry : fs::directory_iterator(SaveSlots::Folder())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("player.unreadable-")) kept.push_back(ReadBytes(entry.path()));
    }
    // Directory iteration has no fixed order, so the contents are sorted before the comparison.
    // Finding both texts shows that the second move did not overwrite the first.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"also not a save", "not a save"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept aside"));
}

TEST_F(SaveSlotsTest, KeepCopyLeavesAReadableSlotInPlaceBesideItsCopy) {
    ASSERT_TRUE(SaveSlots::Save("player", "partly read"));
    ASSERT_TRUE(SaveSlots::KeepCopy("player"));
    // The slot changes after the copy was taken, so the copy must hold the earlier text and not
    // follow the slot.
    ASSERT_TRUE(SaveSlots::Save("player", "written again"));
    EXPECT_EQ(SaveSlots::Load("player").text, "written again");
    const std::vector<fs::path> kept = KeptAside::Of(SlotFile("player"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(SaveSlots::Load(kept[0].filename().string()).text, "partly read") << "the copy is a slot of its own";
    // There is nothing to copy, which is reported as failure.
    EXPECT_FALSE(SaveSlots::KeepCopy("missing"));
}

TEST_F(SaveSlotsTest, SavesWaitForTheDiskUnlessSwitchedOff) {
    EXPECT_TRUE(SaveSlots::SyncsToDisk());
    AppConfig::ScopedOverride off("save_sync_to_disk", 0);
    // The setting takes effect at once, without a reset. Skipping the wait for the disk must not
    // change what can be read back.
    EXPECT_FALSE(SaveSlots::SyncsToDisk());
    ASSERT_TRUE(SaveSlots::Save("player", "unsynced"));
    EXPECT_EQ(SaveSlots::Load("player").text, "unsynced");
}

TEST_F(SaveSlotsTest, ThePasswordIsNeverWrittenOrLogged) {
    const std::string password = "#TESTPASSWORDONLYFORTHISCASE1234#";
    AppConfig::ScopedOverride chosen("save_password", password);
    ASSERT_TRUE(SaveSlots::Save("player", "{}"));
    // An unreadable file makes the Load below take its failure path, where a message might quote
    // the password.
    WriteBytes(SlotFile("worldID"), "garbage");
    SaveSlots::Load("worldID");
    for (auto& entry : fs::recursive_directory_iterator(dir.Dir())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadBytes(entry.path()).find(password), std::string::npos) << entry.path();
        }
    }
    // Searches for a piece of the password without its # signs, so a shortened or reformatted
    // quote is found too.
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("TESTPASSWORD"), std::string::npos) << line.text;
}

TEST_F(SaveSlotsTest, ASetOfDocumentsIsSavedInOrderAndStopsAtTheFirstRefusal) {
    for (int sync : {1, 0}) {
        AppConfig::ScopedOverride syncing("save_sync_to_disk", sync);
        const SaveSlots::Document all[] = {{"player", "p1"}, {"worldID", "w1"}, {"achievementID", "a1"}};
        // SaveSet returns how many documents were replaced, counted from the front, so a caller
        // can tell where it stopped.
        EXPECT_EQ(SaveSlots::SaveSet(all), 3u) << sync;
        for (const auto& document : all) EXPECT_EQ(SaveSlots::Load(document.slot).text, document.text) << sync;

        // A refused name in the middle: the documents before it are replaced, the ones from it on are not.
        const SaveSlots::Document broken[] = {{"player", "p2"}, {"../worldID", "w2"}, {"achievementID", "a2"}};
        EXPECT_EQ(SaveSlots::SaveSet(broken), 1u) << sync;
        EXPECT_EQ(SaveSlots::Load("player").text, "p2") << sync;
        // In the second round the full set has been written again before this point, so "w1" and
        // "a1" are what stands there with syncing off as well.
        EXPECT_EQ(SaveSlots::Load("worldID").text, "w1") << sync;
        EXPECT_EQ(SaveSlots::Load("achievementID").text, "a1") << sync;
        EXPECT_FALSE(fs::exists(AtomicFile::TemporaryFor(SlotFile("player")))) << sync;
    }
}

TEST_F(SaveSlotsTest, ACrashBeforeTheRenamesOfASetKeepsEveryOldDocument) {
    const SaveSlots::Document before[] = {{"player", "old player"}, {"worldID", "old world"}};
    ASSERT_EQ(SaveSlots::SaveSet(before), 2u);
    SaveSlots::SetCrashBeforeRename(true);
    const SaveSlots::Document after[] = {{"player", "new player"}, {"worldID", "new world"}};
    // The crash comes before the first rename, so the count is 0 and no mix of old and new
    // documents is left.
    EXPECT_EQ(SaveSlots::SaveSet(after), 0u);
    SaveSlots::SetCrashBeforeRename(false);
    EXPECT_EQ(SaveSlots::Load("player").text, "old player");
    EXPECT_EQ(SaveSlots::Load("worldID").text, "old world");
}

// The salt file must exist as soon as the call returns, while the key may still be in the making.
// The Save right after it has to work whether or not the worker has finished.
TEST(SaveSlotsKey, DerivedInTheBackgroundIsTheKeyTheSlotsUse) {
    DataDirectory::ScopedOverride dir;
    // A password of this test only, so that no earlier test has its key cached.
    AppConfig::ScopedOverride password("save_password", "#BACKGROUNDKEYCASE#");
    ASSERT_TRUE(SaveSlots::PrepareKeyInBackground());
    ASSERT_TRUE(fs::exists(DataDirectory::File("save_salt")));
    ASSERT_TRUE(SaveSlots::Save("player", "after the worker"));
    EXPECT_EQ(SaveSlots::Load("player").text, "after the worker");
    // Asked again with the key cached, nothing is derived and it still reads.
    EXPECT_TRUE(SaveSlots::PrepareKeyInBackground());
    EXPECT_EQ(SaveSlots::Load("player").text, "after the worker");
    // Resets while the directory and password overrides still hold, since this test has no fixture
    // to do it.
    engine::ResetRegistry::ResetAll();
}

TEST(SaveSlotsKeyDeathTest, AGameThatEndsWhileTheKeyIsDerivedEndsCleanly) {
    // The threadsafe style starts the test program anew for the child instead of going on from a
    // plain fork, which matters here because the code under test starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner block ends the overrides before std::exit, which does not unwind the stack and
    // would skip their destructors. The worker may still be deriving at that point, and the
    // process must nevertheless end with code 0.
    EXPECT_EXIT(
        {
            {
                DataDirectory::ScopedOverride dir;
                AppConfig::ScopedOverride password("save_password", "#ENDSWHILEDERIVING#");
                SaveSlots::PrepareKeyInBackground();
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SaveSlotsSalt, MadeOncePerInstallationAndSavesCarryTheirOwn) {
    DataDirectory::ScopedOverride dir;
    ASSERT_TRUE(SaveSlots::Save("player", "first"));
    fs::path saltFile = DataDirectory::File("save_salt");
    std::string salt = ReadBytes(saltFile);
    ASSERT_EQ(salt.size(), 16u);
    ASSERT_TRUE(SaveSlots::Save("worldID", "second"));
    EXPECT_EQ(ReadBytes(saltFile), salt);
    // The salt sits after 6 bytes of magic and 1 of version, hence offset 7.
    EXPECT_EQ(ReadBytes(SaveSlots::Folder() / "player").substr(7, 16), salt);

    // A lost salt file makes a new salt for new saves; the old ones still read.
    fs::remove(saltFile);
    ASSERT_TRUE(SaveSlots::Save("achievementID", "third"));
    EXPECT_NE(ReadBytes(saltFile), salt);
    // The first save reads although the salt file now holds another value, because the key is
    // derived from the salt in the slot's own header.
    EXPECT_EQ(SaveSlots::Load("player").text, "first");
    EXPECT_EQ(SaveSlots::Load("achievementID").text, "third");
}

}  // namespace
