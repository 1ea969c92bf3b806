#pragma once
// Scene changes in tests: the game's content and settings, the root controller with a fresh player, a scripted
// root-controller host in the root's place, test scenes ("InitScene", "World1" and "Restaurant1" built in; "World2" and
// "World3" only in bundles), the loader's overlay, a private data directory, and a record of what happened in which
// frame: the loader's events, scene activations and, once per frame after the routines, what the overlay shows.

#include <optional>
#include <string>
#include <vector>

#include "core/localization.h"
#include "core/scene_loader.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "platform/device/data_directory.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/fake_core_host.h"
#include "support/game_content_fixture.h"

class SceneLoaderTest : public GameContentTest {
protected:
    static constexpr const char* kTexts =
        "Key,English\n"
        "Label.Checking,Checking...\n"
        "Label.Loading,Loading\n"
        "Loading.Tip1,Tip one\nLoading.Tip2,Tip two\nLoading.Tip3,Tip three\nLoading.Tip4,Tip four\n"
        "Loading.Tip5,Tip five\nLoading.Tip6,Tip six\nLoading.Tip7,Tip seven\nLoading.Tip8,Tip eight\n"
        "AssetBundle.ErrorPopUpTittle,Download error\n"
        "AssetBundle.ErrorPopUpDescription,Try again\n"
        "NoInternet.Title,No connection\nNoInternet.Desc,Check it\n";

    struct Happening {
        int64_t frame;
        double realTime;
        std::string what;
    };
    struct Sample {
        int64_t frame;
        double realTime;
        float fade;
        bool overlay;
        bool panel;
        float bar;
        std::string label;
        std::string tip;
        std::string scene;
    };

    void SetUp() override {
        LoadGameFolder();
        host.settings = db.Get<GameSettingsSO>("GameSettings");
        host.ids = db.Get<GameIDsSO>("GameIDs");
        // The texts first: the root loads the game's own tables only when none are loaded yet.
        Localization::Parse(kTexts);
        StartPlayer();
        // The scripted host answers in place of the root, which installs itself when it is made.
        CoreHost::Set(&host);
        engine::SceneManager::SetBuildList(
            {"Assets/Scenes/InitScene.unity", "Assets/Scenes/World1.unity", "Assets/Scenes/Restaurant1.unity"});
        for (const char* name : {"InitScene", "World1", "Restaurant1", "World2", "World3"}) {
            engine::SceneManager::Register(name, [name] {
                std::vector<std::unique_ptr<engine::Node>> roots;
                roots.push_back(std::make_unique<engine::Node>(std::string(name) + "Root"));
                return roots;
            });
        }
        engine::SceneManager::SetAsyncLoadFrames(6);
        loader = engine::Instantiate(SceneLoader::Build())->GetComponent<SceneLoader>();

        events += SceneLoader::OnSaveMoment.Add([this](bool) { Note("save moment"); });
        events += SceneLoader::OnShowInterstitial.Add([this](const std::string& source, const std::string& placement) {
            Note("interstitial " + source + " " + placement);
        });
        events += SceneLoader::OnLoadSceneHide.Add([this] {
            Note(loader->ChangingScene() || loader->overlayCanvas->Enabled() ? "hide (still changing)" : "hide");
        });
        events += engine::SceneManager::SceneLoaded.Add([this](engine::Scene& s) { Note("loaded " + s.Name()); });
        events += SceneLoader::OnAssetBundles.Add([this](const std::string& m) {
            messages.push_back({engine.Frame(), engine.UnscaledTime(), m});
        });
        sampler = engine.AddTicker(engine::Engine::Stage::Render, [this] { TakeSample(); });
    }
    void TearDown() override {
        engine.RemoveTicker(sampler);
        EngineTest::TearDown();
    }

    void Note(std::string what) { happened.push_back({engine.Frame(), engine.UnscaledTime(), std::move(what)}); }
    // When it happened first; nothing when it did not.
    std::optional<Happening> When(const std::string& what) const {
        for (const Happening& h : happened) {
            if (h.what == what) return h;
        }
        return std::nullopt;
    }
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Happening& h : happened) out.push_back(h.what);
        return out;
    }
    // The bundle check's report of that text, the first one.
    std::optional<Happening> Reported(const std::string& message) const {
        for (const Happening& h : messages) {
            if (h.what == message) return h;
        }
        return std::nullopt;
    }
    // Steps frames until the change has ended (at most `limit` frames); the frames it took.
    int RunChange(int limit = 60 * 60) {
        int frames = 0;
        size_t hides = Count("hide");
        while (Count("hide") == hides && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    size_t Count(const std::string& what) const {
        return static_cast<size_t>(
            std::count_if(happened.begin(), happened.end(), [&](const Happening& h) { return h.what == what; }));
    }
    std::string ActiveScene() const { return engine::SceneManager::ActiveScene().Name(); }
    float Fade() const { return loader->transitionFadeImage ? loader->transitionFadeImage->color.a : -1.0f; }

    void TakeSample() {
        samples.push_back({engine.Frame(), engine.UnscaledTime(), Fade(), loader->overlayCanvas->Enabled(),
                           loader->sceneLoadProgress->ActiveSelf(), loader->BarFill(), loader->loadingText->text,
                           loader->tipText->text, ActiveScene()});
    }

    DataDirectory::ScopedOverride dataDirectory;
    FakeCoreHost host;
    SceneLoader* loader = nullptr;
    engine::SubscriptionSet events;
    std::vector<Happening> happened;
    std::vector<Happening> messages;
    std::vector<Sample> samples;
    int sampler = -1;
};
