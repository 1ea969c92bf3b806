#pragma once
// The start scene's persistent objects, built from the loaded content: the root controller with its content,
// the sound service, the popups, the scene loader's overlay, the bundle manager and the outside services
// (analytics, social network, attribution, advertising), all under one root node that survives every scene
// change. Also the game's scene list in build order. The start scene's own controller is added beside the tree.

#include <memory>
#include <string>
#include <vector>

class AdNetworkService;
class AnalyticsService;
class AttributionService;
class CloudStorageService;
class ContentDatabase;
class RemoteConfigService;
class SocialNetworkService;

namespace engine {
class Node;
}

// The outside services the tree's managers talk to; each one left empty is the desktop stand-in.
struct PersistentRootServices {
    PersistentRootServices();
    ~PersistentRootServices();
    PersistentRootServices(PersistentRootServices&&) noexcept;
    PersistentRootServices& operator=(PersistentRootServices&&) noexcept;

    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<SocialNetworkService> socialNetwork;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<AdNetworkService> adNetwork;
    std::unique_ptr<CloudStorageService> storage;
};

// The detached tree; its hooks run once it is put into a scene. Content the database lacks is logged and left
// empty. Registers the game's templates and scenes first (RegisterGameTemplates).
std::unique_ptr<engine::Node> BuildPersistentRoot(const ContentDatabase& content, PersistentRootServices services = {});

// What the game builds by name: the build list of its scenes, then what the folders above added to
// GameInstallers (every kitchen scene of the content, the level interface's templates and, for every restaurant,
// its customers and order icons in its world's art).
void RegisterGameTemplates(const ContentDatabase& content);

// "InitScene", "WorldSelector", a map per world ("World1", ...), the three event maps, then every restaurant's
// kitchen scene and every restaurant's event kitchen, as the restaurants name them.
std::vector<std::string> GameSceneNames(const ContentDatabase& content);
// The engine's build list of those scenes ("Assets/Scenes/<name>.unity").
void SetGameBuildList(const ContentDatabase& content);
