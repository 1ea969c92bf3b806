// Finding the game's content: only a folder holding the game's manifest counts, whatever else is around.
#include "platform/device/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/data_directory.h"
#include "support/game_content_fixture.h"

namespace fs = std::filesystem;

namespace {

// Checks how the game's content folder is recognised and searched for. Check returns an empty text
// for a good folder and a reason otherwise; Locate applies that rule either to a list of places in
// order or to one folder named by the user; Places builds the list from the executable's path.
// Folders are made under a data directory of the test's own, so nothing installed on the machine
// affects the outcome.
class ContentFolderTest : public testing::Test {
protected:
    // A folder under the test's directory holding `manifest` (nothing: no manifest at all).
    fs::path Folder(const std::string& name, std::optional<std::string> manifest) {
        fs::path folder = dir.Dir() / name;
        fs::create_directories(folder);
        // Every folder gets a settings file, so the tests show that having one does not make a
        // folder the game's content.
        std::ofstream(folder / "settings.json") << R"({"assets": []})";
        if (manifest) std::ofstream(folder / std::string(ContentFolder::kManifest)) << *manifest;
        return folder;
    }

    DataDirectory::ScopedOverride dir;
};

TEST_F(ContentFolderTest, OnlyTheGamesOwnManifestMakesAFolderItsContent) {
    // The second value is a piece of the expected reason; an empty one means the folder must be
    // accepted.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {R"({"game": "cookgame", "content": 1})", ""},
        {std::nullopt, "not the game's content"},
        {R"({"game": "othergame", "content": 1})", "is not the manifest of cookgame's content"},
        {R"({"game": "cookgame", "content": 2})", "content format"},
        {"cookgame", "not a JSON object"},
    };
    int n = 0;
    for (const auto& [manifest, why] : cases) {
        // The running number gives each case a fresh folder. With a shared one, the case without a
        // manifest would find the one written before it.
        const std::string problem = ContentFolder::Check(Folder("case" + std::to_string(n++), manifest));
        if (*why) {
            EXPECT_NE(problem.find(why), std::string::npos) << problem;
        } else {
            EXPECT_EQ(problem, "");
        }
    }
    EXPECT_NE(ContentFolder::Check(dir.Dir() / "nowhere"), "");
    EXPECT_EQ(ContentFolder::Check(GameContentFolder()), "") << "the game's own content carries its manifest";
}

TEST_F(ContentFolderTest, LooksOnlyAtItsOwnPlacesOrOnlyAtTheFolderGiven) {
    const fs::path unrelated = Folder("unrelated", std::nullopt);
    const fs::path installed = Folder("installed", R"({"game": "cookgame", "content": 1})");
    const fs::path checkout = Folder("checkout", R"({"game": "cookgame", "content": 1})");

    // With no folder given, the places are tried in order: the first has no manifest and is passed
    // over, and the second wins although the third is valid too.
    ContentFolder::Found found = ContentFolder::Locate({}, {unrelated, installed, checkout});
    EXPECT_EQ(found.folder, installed);
    EXPECT_EQ(found.error, "");

    found = ContentFolder::Locate({}, {unrelated});
    EXPECT_TRUE(found.folder.empty());
    // A failed search has to tell the player which places were tried and which option names a
    // folder directly.
    EXPECT_NE(found.error.find(unrelated.string()), std::string::npos) << "says where it looked: " << found.error;
    EXPECT_NE(found.error.find("--content"), std::string::npos) << found.error;

    // The installed folder is valid, yet it is not used as a fallback, so a mistyped option shows
    // up as an error instead of starting other content.
    found = ContentFolder::Locate(unrelated, {installed});
    EXPECT_TRUE(found.folder.empty()) << "a folder given is the only one tried";
    EXPECT_NE(found.error.find("--content " + unrelated.string()), std::string::npos) << found.error;
    EXPECT_EQ(ContentFolder::Locate(checkout, {installed}).folder, checkout);

    // From /opt/cookgame/bin/cookgame come the folder beside the program, then the share folder
    // next to bin, and last the source folder passed in.
    const std::vector<fs::path> places = ContentFolder::Places("/opt/cookgame/bin/cookgame", "/src/content");
    EXPECT_EQ(places, (std::vector<fs::path>{"/opt/cookgame/bin/content", "/opt/cookgame/share/cookgame/content",
                                             "/src/content"}))
        << "never the working directory's content";
    EXPECT_FALSE(ContentFolder::Executable().empty());
}

}  // namespace
