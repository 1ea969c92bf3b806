// Image fill limits and shared, swappable materials.
#include "platform/ui/image.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST(ImageFill, AmountIsKeptWithinZeroAndOne) {
    struct Case {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.75f, 1}, {0, 0}, {1, 1}, {NAN, 0}, {INFINITY, 1}};
    Image image;
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.expected) << "set " << c.set;
    }
}

// Two content folders whose sprites file gives "Test/Box" a different natural size.
class NaturalSizePreloadTest : public ::testing::Test {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("cookgame-natural-size-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path previous = Resources::ContentRoot();

    std::filesystem::path Folder(const std::string& name, int width) {
        std::filesystem::path folder = root / name;
        std::filesystem::create_directories(folder / "art");
        std::ofstream(folder / "art" / "sprites.json")
            << R"({"sprites": [{"id": "Test/Box", "size": [)" << width << R"(, 40]}]})";
        return folder;
    }
    ~NaturalSizePreloadTest() override {
        ResetRegistry::ResetAll();
        Resources::SetContentRoot(previous);
        std::filesystem::remove_all(root);
    }
};

TEST_F(NaturalSizePreloadTest, SizesReadAheadAreTheFoldersOwnAndAFolderChangeReadsTheNewOne) {
    Resources::SetContentRoot(Folder("first", 70));
    Image::PreloadNaturalSizes();
    Image::PreloadNaturalSizes();  // a second call while reading starts nothing more
    EXPECT_EQ(Image::NaturalSize("Test/Box"), (Vec2{70, 40}));
    EXPECT_EQ(Image::NaturalSize("Test/Unknown"), (Vec2{100, 100}));

    // Read ahead for one folder, asked for in another: the other folder's sizes, never the stale ones.
    ResetRegistry::ResetAll();
    Image::PreloadNaturalSizes();
    Resources::SetContentRoot(Folder("second", 90));
    EXPECT_EQ(Image::NaturalSize("Test/Box"), (Vec2{90, 40}));

    // A reset while the worker reads waits for it and leaves nothing behind.
    Image::PreloadNaturalSizes();
    ResetRegistry::ResetAll();
    Resources::SetContentRoot(Folder("first", 70));
    EXPECT_EQ(Image::NaturalSize("Test/Box"), (Vec2{70, 40}));
}

TEST_F(EngineTest, MaterialParametersReachEveryImageSharingItAndSwapsTakeEffect) {
    Node* node = Node::Create("Overlay");
    auto* first = node->AddComponent<Image>();
    auto* second = Node::Create("Other")->AddComponent<Image>();
    EXPECT_EQ(first->GetMaterial(), nullptr);  // the default look

    auto mask = std::make_shared<Material>("Mask");
    first->SetMaterial(mask);
    second->SetMaterial(mask);
    first->GetMaterial()->SetFloat("_AnimValue", 0.75f);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GetFloat("_AnimValue"), 0.75f);
    EXPECT_FALSE(second->GetMaterial()->HasFloat("_PosX1"));

    auto grey = std::make_shared<Material>(*mask);  // a copy is independent
    grey->SetFloat("_AnimValue", 0);
    second->SetMaterial(grey);
    EXPECT_FLOAT_EQ(first->GetMaterial()->GetFloat("_AnimValue"), 0.75f);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GetFloat("_AnimValue"), 0);
    second->SetMaterial(nullptr);
    EXPECT_EQ(second->GetMaterial(), nullptr);
}

}  // namespace
