// Where the player's files go, and that the game's folder is made owner-only.
#include "platform/device/data_directory.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <fstream>

#include <optional>

#include "platform/device/scoped_env.h"

namespace fs = std::filesystem;

namespace {

// Checks where DataDirectory puts the player's files and with which permissions. Each case
// describes three environment variables and the folder they should lead to; the parameterised test
// sets them for its own scope, asks for the path and inspects the folder created. The remaining
// tests cover folders that already exist, private subfolders and nested overrides. Temporary
// folders are made inside the data directory in force at that moment.
struct DirectoryCase {
    const char* name;
    // "~" stands for a fresh folder of the test.
    std::optional<std::string> dataDir, xdgHome, home;
    std::string expected;
};

// An unset value stays unset and an empty or relative one passes unchanged, since those are cases
// of their own. With root /tmp/e, "~/xdg" becomes /tmp/e/xdg.
std::optional<std::string> Under(const fs::path& root, const std::optional<std::string>& value) {
    if (!value || value->empty() || (*value)[0] != '~') return value;
    return root.string() + value->substr(1);
}

class DataDirectoryChoice : public testing::TestWithParam<DirectoryCase> {};

TEST_P(DataDirectoryChoice, FollowsTheEnvironmentAndCreatesAnOwnerOnlyFolder) {
    std::string pattern = (DataDirectory::Path() / "env-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer, and
    // `root` can only be read from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path root = pattern;
    const auto& c = GetParam();
    // All three variables are set up in every case, so the values of the machine running the tests
    // cannot decide the result.
    ScopedEnv dataDir("COOKGAME_DATA_DIR", Under(root, c.dataDir));
    ScopedEnv xdg("XDG_DATA_HOME", Under(root, c.xdgHome));
    ScopedEnv home("HOME", Under(root, c.home));

    fs::path dir = DataDirectory::Path();

    EXPECT_EQ(dir, fs::path(*Under(root, c.expected)));
    struct stat info {};
    ASSERT_EQ(stat(dir.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask strips the file type bits and leaves the permissions: full access for the owner,
    // none for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// The game's own variable is used exactly as given, while the other two get the game's subfolder
// appended. A relative XDG_DATA_HOME is ignored, as the XDG rules ask for absolute paths, and the
// search falls through to HOME.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryChoice,
    testing::Values(DirectoryCase{"OwnVariableFirst", "~/own", "~/xdg", "~/home", "~/own"},
                    DirectoryCase{"XdgDataHome", std::nullopt, "~/xdg", "~/home", "~/xdg/cookgame"},
                    DirectoryCase{"HomeFallback", std::nullopt, std::nullopt, "~/home", "~/home/.local/share/cookgame"},
                    DirectoryCase{"EmptyOwnVariableIgnored", "", "~/xdg", "~/home", "~/xdg/cookgame"},
                    DirectoryCase{"RelativeXdgIgnored", std::nullopt, "relative", "~/home",
                                  "~/home/.local/share/cookgame"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirectory, AnExistingFolderKeepsItsPermissions) {
    std::string pattern = (DataDirectory::Path() / "shared-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp creates folders as 0700, so the mode is widened first; otherwise a folder that had
    // been tightened would look the same as one left alone.
    fs::permissions(pattern, fs::perms(0755));
    ScopedEnv dataDir("COOKGAME_DATA_DIR", pattern);

    EXPECT_EQ(DataDirectory::Path(), fs::path(pattern));
    EXPECT_EQ(fs::status(pattern).permissions(), fs::perms(0755));
}

TEST(DataDirectory, PrivateFoldersStayInsideAndRefuseWhatIsNotAFolder) {
    DataDirectory::ScopedOverride dir;
    std::string error;
    // Both missing levels are made, and each one must be owner-only, not just the last.
    EXPECT_TRUE(DataDirectory::MakePrivateFolder(dir.Dir() / "a" / "b", error)) << error;
    EXPECT_EQ(fs::status(dir.Dir() / "a").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(dir.Dir() / "a" / "b").permissions(), fs::perms(0700));

    std::ofstream(dir.Dir() / "file") << "x";
    // A regular file stands where a parent folder is needed, so creation fails and the error names
    // it.
    EXPECT_FALSE(DataDirectory::MakePrivateFolder(dir.Dir() / "file" / "c", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    // The ".." would climb out of the data directory. The call is refused before anything is
    // created, as the check on the parent folder confirms.
    EXPECT_FALSE(DataDirectory::MakePrivateFolder(dir.Dir() / ".." / "elsewhere", error));
    EXPECT_NE(error.find("outside the data directory"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.Dir().parent_path() / "elsewhere"));
}

TEST(DataDirectory, ScopedOverridesNestAndRestore) {
    fs::path outer = DataDirectory::Path();
    {
        // Without an argument the override makes a new empty folder beneath the directory in
        // force; given a path, as further down, it uses and creates that one.
        DataDirectory::ScopedOverride first;
        EXPECT_EQ(DataDirectory::Path(), first.Dir());
        EXPECT_EQ(first.Dir().parent_path(), outer);
        EXPECT_TRUE(fs::is_empty(first.Dir()));
        {
            DataDirectory::ScopedOverride second(first.Dir() / "inner");
            EXPECT_EQ(DataDirectory::Path(), first.Dir() / "inner");
            EXPECT_TRUE(fs::is_directory(first.Dir() / "inner"));
        }
        // Each override puts back the one before it, so they have to end in reverse order, which
        // the blocks ensure.
        EXPECT_EQ(DataDirectory::Path(), first.Dir());
    }
    EXPECT_EQ(DataDirectory::Path(), outer);
}

}  // namespace
