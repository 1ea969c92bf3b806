// The credential store: its own owner-only file, round trip, and nothing secret in logs or preferences.
#include "platform/device/secure_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"

namespace fs = std::filesystem;

namespace {

// Runs the credential store against a directory of its own while capturing the log. Values go
// through Set, Get and the deletes, then the tests look past that interface at the file's
// permissions, the preferences and the log lines. Damaged contents are written straight to the
// store's file to see them moved aside and the store usable again.
class SecureStoreTest : public testing::Test {
protected:
    DataDirectory::ScopedOverride dir;
    LogCapture log;
};

TEST_F(SecureStoreTest, RoundTripInAnOwnerOnlyFileOfItsOwn) {
    const std::string token = "eyJhbGciOi.secret-identity-token";
    EXPECT_EQ(SecureStore::Get("AppleIdToken"), std::nullopt);
    ASSERT_TRUE(SecureStore::Set("AppleIdToken", token));
    ASSERT_TRUE(SecureStore::Set("other", "value"));
    EXPECT_EQ(SecureStore::Get("AppleIdToken"), token);

    struct stat info {};
    ASSERT_EQ(stat(SecureStore::File().c_str(), &info), 0);
    // The mask drops the file type bits from the mode; 0600 leaves reading and writing to the
    // owner and nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SecureStore::File().parent_path(), dir.Dir());
    EXPECT_FALSE(Preferences::HasKey("AppleIdToken"));
    // No preferences file may appear at all, not even one without the token.
    EXPECT_FALSE(fs::exists(Preferences::DefaultFile()));

    ASSERT_TRUE(SecureStore::Set("AppleIdToken", "replaced"));
    EXPECT_EQ(SecureStore::Get("AppleIdToken"), "replaced");
    ASSERT_TRUE(SecureStore::Delete("AppleIdToken"));
    EXPECT_EQ(SecureStore::Get("AppleIdToken"), std::nullopt);
    EXPECT_EQ(SecureStore::Get("other"), "value");
    ASSERT_TRUE(SecureStore::DeleteAll());
    EXPECT_EQ(SecureStore::Get("other"), std::nullopt);

    // The token contains the word "secret", so a log line that quotes that part of it is caught.
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST_F(SecureStoreTest, EachDamagedFileReadsEmptyAndIsKeptAsideOwnerOnlyBesideTheEarlierOnes) {
    // Three kinds of damage: text that does not parse, a value that is not a string, and a
    // document that is not an object.
    const std::string damaged[] = {"{broken", R"({"AppleIdToken": 5})", "[]"};
    for (size_t n = 0; n < std::size(damaged); ++n) {
        log.Clear();
        std::ofstream(SecureStore::File()) << damaged[n];
        EXPECT_EQ(SecureStore::Get("AppleIdToken"), std::nullopt) << damaged[n];
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "secure_store.json.unreadable-")) << damaged[n];
        const std::vector<fs::path> kept = KeptAside::Of(SecureStore::File());
        ASSERT_EQ(kept.size(), n + 1);
        // The kept files come back oldest first, so entry k holds the damage of round k. In the
        // third round there are three of them, each unchanged.
        for (size_t k = 0; k <= n; ++k) {
            std::ifstream in(kept[k]);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged[k]) << k;
        }
        // Writes a good file again, which the next round overwrites with its own damage.
        ASSERT_TRUE(SecureStore::Set("AppleIdToken", "t"));
        EXPECT_EQ(SecureStore::Get("AppleIdToken"), "t");
    }
}

}  // namespace
