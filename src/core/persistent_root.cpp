// The start scene's persistent objects and the game's scene list.
#include "core/persistent_root.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/asset_bundle_manager.h"
#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/game_installers.h"
#include "core/game_sounds.h"
#include "core/pop_up_manager.h"
#include "core/scene_loader.h"
#include "data/content/achievement_so.h"
#include "data/content/content_database.h"
#include "data/content/customers_so.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_truck_levels.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "liveops/achievements/achievement_manager.h"
#include "online/analytics/firebase_manager.h"
#include "online/attribution/tenjin_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/ad_network_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/cloud_storage_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/social_network_service.h"
#include "shop/ads/ads_manager.h"

namespace {

// Assembles the tree of objects that outlive scene changes and derives the game's scene list from
// the loaded content. BuildPersistentRoot fills the controller's content fields, registers scenes
// and templates, then hangs sound, popups, loader overlay and service managers under one root,
// which the caller owns. Required fetches each named asset and reports a missing one, while Or
// supplies a local service where none was given. RegisterGameTemplates can also be called alone;
// it sets the build list from GameSceneNames before running the installers.
template <class T>
T* Required(const ContentDatabase& content, const std::string& name) {
    T* asset = content.Get<T>(name);
    // Logged but not fatal: null is returned and the controller's field stays empty while the rest
    // of the tree is built.
    if (!asset) Log::Error("The start scene's root misses its content \"" + name + "\"");
    return asset;
}

void AddScene(std::vector<std::string>& scenes, const std::string& name) {
    // The first appearance fixes a scene's place; empty names and repeats are dropped, so two
    // restaurants sharing a kitchen scene give one entry.
    if (!name.empty() && std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
}

// The given service, or a new one of the stand-in's kind.
template <class Stand, class Service>
std::unique_ptr<Service> Or(std::unique_ptr<Service> given) {
    // Returning the by-value parameter moves it out, so ownership passes on without a copy.
    if (given) return given;
    return std::make_unique<Stand>();
}

}  // namespace

// Defined here because the header only forward-declares the services, and destroying their
// unique_ptr members needs the complete types included above.
PersistentRootServices::PersistentRootServices() = default;
PersistentRootServices::~PersistentRootServices() = default;
PersistentRootServices::PersistentRootServices(PersistentRootServices&&) noexcept = default;
PersistentRootServices& PersistentRootServices::operator=(PersistentRootServices&&) noexcept = default;

std::unique_ptr<engine::Node> BuildPersistentRoot(const ContentDatabase& content, PersistentRootServices services) {
    auto root = std::make_unique<engine::Node>("GameController");
    auto* controller = root->AddComponent<GameController>();
    controller->gameSettings = Required<GameSettingsSO>(content, "GameSettings");
    controller->gameIDsSO = Required<GameIDsSO>(content, "GameIDs");
    controller->customers = Required<CustomersSO>(content, "Customers");
    controller->worldAssetBundle = Required<WorldAssetBundleSO>(content, "World0Art");
    controller->worldSettings = GameWorlds(content);
    if (controller->worldSettings.empty()) Log::Error("The start scene's root has no worlds (\"World0\", ...)");
    controller->foodTruck = Required<FoodTruckLevels>(content, "FoodTruckLevels");
    // The same type as the food truck's levels; only the asset name tells the two apart.
    controller->seasonalEvent = Required<FoodTruckLevels>(content, "SeasonalEvent");
    controller->foodFestival = Required<FoodFestivalSO>(content, "FoodFestival");
    RegisterGameTemplates(content);

    engine::Node* sound = root->AddChild("AudioManager");
    auto* audio = sound->AddComponent<AudioManager>();
    audio->audioMixer = GameSounds::CreateMixer();
    audio->clickSfx = GameSounds::Clip(GameSounds::kClick);
    audio->openSfx = GameSounds::Clip(GameSounds::kOpen);
    audio->closeSfx = GameSounds::Clip(GameSounds::kClose);

    // Has to come before the build of kTemplatePath below, which asks for the popup template by
    // that path.
    PopUpManager::RegisterTemplates();
    // Put under the detached root, they wake with it.
    engine::Instantiate(engine::Resources::Build(PopUpManager::kTemplatePath), root.get());
    engine::Instantiate(SceneLoader::Build(), root.get());

    auto* achievements = root->AddChild("AchievementManager")->AddComponent<AchievementManager>();
    // Takes whatever achievements the content holds; unlike the assets fetched by Required, an
    // empty set is not logged here.
    achievements->SetAchievements(content.All<AchievementSO>());

    // From here on each service moves into its manager, so the fields of services are empty
    // afterwards and must not be read again.
    root->AddChild("AssetBundleManager")
        ->AddComponent<AssetBundleManager>(Or<LocalCloudStorage>(std::move(services.storage)));
    root->AddChild("FirebaseManager")
        ->AddComponent<FirebaseManager>(Or<LocalAnalyticsService>(std::move(services.analytics)),
                                        Or<LocalRemoteConfigService>(std::move(services.remoteConfig)));
    root->AddChild("FacebookManager")
        ->AddComponent<FacebookManager>(Or<LocalSocialNetworkService>(std::move(services.socialNetwork)));
    root->AddChild("TenjinManager")
        ->AddComponent<TenjinManager>(Or<LocalAttributionService>(std::move(services.attribution)));
    root->AddChild("AdsManager")
        ->AddComponent<PluginUtils::AdsManager>(Or<LocalAdNetworkService>(std::move(services.adNetwork)));
    return root;
}

void RegisterGameTemplates(const ContentDatabase& content) {
    SetGameBuildList(content);
    GameInstallers::RunTemplates(content);
}

std::vector<std::string> GameSceneNames(const ContentDatabase& content) {
    // The result is the build order, so InitScene has to stay the first entry.
    std::vector<std::string> scenes = {"InitScene", "WorldSelector"};
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(content);
    // Map names count from one and depend only on how many worlds there are: two worlds give
    // World1 and World2.
    for (size_t w = 0; w < worlds.size(); ++w) AddScene(scenes, "World" + std::to_string(w + 1));
    for (const char* eventMap : {"FoodTruck", "FoodFestival", "Seasonal"}) AddScene(scenes, eventMap);
    for (const WorldSettingsSO* world : worlds) {
        for (const RestaurantSO* restaurant : world->restaurants) AddScene(scenes, restaurant->sceneName);
    }
    // A second pass, so that all kitchens come before the first event kitchen: restaurants with
    // kitchens A and B and a shared event kitchen E give A, B, E. A name already listed keeps its
    // earlier place.
    for (const WorldSettingsSO* world : worlds) {
        for (const RestaurantSO* restaurant : world->restaurants) AddScene(scenes, restaurant->eventSceneName);
    }
    return scenes;
}

void SetGameBuildList(const ContentDatabase& content) {
    std::vector<std::string> paths;
    // Repeats are already gone from the names, so each scene gets a single path and a single place
    // in the build list.
    for (const std::string& scene : GameSceneNames(content)) paths.push_back("Assets/Scenes/" + scene + ".unity");
    engine::SceneManager::SetBuildList(std::move(paths));
}
