// Kept-aside copies of damaged files: one per damage, none replacing another, the first always kept.
#include "platform/device/kept_aside.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/device/data_directory.h"
#include "platform/device/log.h"

namespace fs = std::filesystem;

namespace {

// Checks how damaged files are set aside. The tests write a file, pass it to KeptAside::Move or
// Copy, then list the copies with KeptAside::Of and compare their contents. Move takes the file
// away while Copy leaves it, and both add to the same ordered list. The fixture supplies a
// separate data directory and a log capture.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeptAsideTest : public testing::Test {
protected:
    // Replaces the whole content; the temporary stream closes before the next call looks at the
    // file.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    DataDirectory::ScopedOverride dir;
    // Must stay below dir: members are initialised in order, and the path has to be taken inside
    // the overridden directory.
    fs::path file = DataDirectory::File("record.json");
    LogCapture log;
};

TEST_F(KeptAsideTest, MovesAndCopiesKeepEveryGenerationInOrder) {
    Write("first");
    ASSERT_TRUE(KeptAside::Move(file));
    EXPECT_FALSE(fs::exists(file));
    Write("second");
    std::optional<fs::path> copy = KeptAside::Copy(file);
    ASSERT_TRUE(copy);
    EXPECT_EQ(ReadText(file), "second") << "a copy leaves the file in place";
    struct stat info {};
    ASSERT_EQ(stat(copy->c_str(), &info), 0);
    // The mask strips the file type bits; 0600 lets only the owner read and write the copy.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Write("third");
    ASSERT_TRUE(KeptAside::Move(file));

    // Oldest first, with moved and copied files in one sequence.
    const std::vector<fs::path> kept = KeptAside::Of(file);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(ReadText(kept[0]), "first");
    EXPECT_EQ(ReadText(kept[1]), "second");
    EXPECT_EQ(ReadText(kept[2]), "third");
    for (const fs::path& path : kept) EXPECT_TRUE(path.filename().string().starts_with("record.json.unreadable-"));
}

TEST_F(KeptAsideTest, PastTheLimitTheFirstCopyAndTheNewestStay) {
    const size_t damages = KeptAside::kMaxKept + 3;
    for (size_t n = 0; n < damages; ++n) {
        Write("damage " + std::to_string(n));
        ASSERT_TRUE(KeptAside::Move(file)) << n;
    }
    const std::vector<fs::path> kept = KeptAside::Of(file);
    ASSERT_EQ(kept.size(), KeptAside::kMaxKept);
    EXPECT_EQ(ReadText(kept.front()), "damage 0");
    // With a limit of K, the damages are numbered 0 to K + 2. The first copy takes one place and
    // the newest K - 1 take the rest, so the second entry is (K + 3) - K + 1 = 4, and 1 to 3 are
    // gone.
    EXPECT_EQ(ReadText(kept[1]), "damage " + std::to_string(damages - KeptAside::kMaxKept + 1));
    EXPECT_EQ(ReadText(kept.back()), "damage " + std::to_string(damages - 1));
}

// A missing file is an ordinary case: the result is empty and nothing is logged as an error.
TEST_F(KeptAsideTest, NothingToKeepIsNoCopyAndNoError) {
    EXPECT_FALSE(KeptAside::Move(file));
    EXPECT_FALSE(KeptAside::Copy(file));
    EXPECT_TRUE(KeptAside::Of(file).empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
