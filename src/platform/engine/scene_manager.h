#pragma once
// Scenes by name: the build list, the builders that make each scene's contents, and loading, at once
// (activated at the start of the next frame) or asynchronously with activation held at 90 %.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace engine {

class Node;
class Scene;

using SceneBuilder = std::function<std::vector<std::unique_ptr<Node>>()>;

class AsyncSceneLoad {
public:
    const std::string& SceneName() const { return sceneName; }
    // 0 to 0.9 while loading; stays at 0.9 until activation is allowed; 1 once active.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowActivation() const { return allowActivation; }
    void SetAllowActivation(bool allow) { allowActivation = allow; }
    Event<> Completed;

private:
    friend class Engine;
    friend class SceneManager;
    std::string sceneName;
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
};

class SceneManager {
public:
    // Scene paths in build order, such as "Assets/Scenes/InitScene.unity".
    static void SetBuildList(std::vector<std::string> paths);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& sceneName);

    // The builder returns the scene's root nodes, detached; the loader attaches them and runs hooks.
    static void Register(std::string sceneName, SceneBuilder builder);
    static bool IsRegistered(const std::string& sceneName);

    static void LoadScene(const std::string& sceneName);
    static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& sceneName);
    // Frames an asynchronous load takes to reach 90 % (at least 1).
    static void SetAsyncLoadFrames(int frames);

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    // Moves a root node to the persistent scene.
    static void DontDestroyOnLoad(Node* root);

    // Raised after a loaded scene's nodes have run Awake and OnEnable.
    static StaticEvent<Scene&> SceneLoaded;
};

}  // namespace engine
