/*
 * Records scene requests by name and carries them out later, in two halves that share the Engine's
 * pending fields. LoadScene and LoadSceneAsync check the name and fill those fields;
 * Engine::ActivatePendingScene advances an asynchronous load, then unloads the active scene, runs
 * the new scene's builder, attaches its roots and activates them. SceneLoaded is raised next, and
 * the asynchronous operation completes last. The build list supplies indices and the builders
 * supply contents, so a name may be known to either one alone.
 */
#include "platform/engine/scene_manager.h"

#include <map>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace engine {

StaticEvent<Scene&> SceneManager::SceneLoaded;

namespace {
// Builders and the build list are code and content, not state: they outlive engines and resets.
struct SceneRegistry {
    std::vector<std::string> buildList;
    std::map<std::string, SceneBuilder, std::less<>> builders;
};
SceneRegistry& Registry() {
    static SceneRegistry registry;
    return registry;
}
// Cuts the folders and the last extension: "Assets/Scenes/InitScene.unity" gives "InitScene". A
// name without slash or dot comes back whole.
std::string NameFromPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> paths) { Registry().buildList = std::move(paths); }

const std::vector<std::string>& SceneManager::BuildList() { return Registry().buildList; }

int SceneManager::BuildIndexOf(const std::string& sceneName) {
    auto& list = Registry().buildList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (NameFromPath(list[i]) == sceneName) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::Register(std::string sceneName, SceneBuilder builder) {
    Registry().builders[std::move(sceneName)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& sceneName) {
    return Registry().builders.count(sceneName) > 0;
}

void SceneManager::LoadScene(const std::string& sceneName) {
    Engine& e = Engine::Current();
    // Either source is enough: a listed scene without a builder loads empty, and a registered
    // scene missing from the list gets build index -1.
    if (!IsRegistered(sceneName) && BuildIndexOf(sceneName) < 0) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it is not in the build list.");
        return;
    }
    e.pendingSceneName = sceneName;
    e.pendingSync = true;
    // The latest request wins. An asynchronous load dropped here is no longer advanced or
    // completed by ActivatePendingScene.
    e.pendingAsync = nullptr;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& sceneName) {
    Engine& e = Engine::Current();
    if (!IsRegistered(sceneName) && BuildIndexOf(sceneName) < 0) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncSceneLoad>();
    op->sceneName = sceneName;
    e.pendingSceneName = sceneName;
    e.pendingSync = false;
    e.pendingAsync = op;
    return op;
}

// The clamp also keeps ActivatePendingScene from dividing by zero.
void SceneManager::SetAsyncLoadFrames(int frames) { Engine::Current().asyncLoadFrames = frames < 1 ? 1 : frames; }

Scene& SceneManager::ActiveScene() { return *Engine::Current().activeScene; }

Scene& SceneManager::PersistentScene() { return *Engine::Current().persistentScene; }

void SceneManager::DontDestroyOnLoad(Node* root) {
    if (!root || !root->InScene()) return;
    if (root->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root nodes: '" + root->Name() + "'.");
        return;
    }
    Scene& persistent = PersistentScene();
    if (root->GetScene() == &persistent) return;
    // The node is owned by this local between leaving its old scene and joining the persistent
    // one, so it survives the move and has one owner throughout.
    auto self = root->TakeFromOwner();
    root->SetSceneRecursive(&persistent);
    persistent.roots.push_back(std::move(self));
}

void Engine::ActivatePendingScene() {
    if (pendingSceneName.empty()) return;
    if (pendingAsync) {
        auto& op = *pendingAsync;
        if (op.progress < 0.9f) {
            // With asyncLoadFrames at 3, progress goes 0.3, 0.6, 0.9 over three calls, and the
            // third goes on to activate if allowed. The snap below absorbs float rounding, which
            // could otherwise leave the sum just under 0.9 and cost another call.
            op.progress = std::min(0.9f, op.progress + 0.9f / static_cast<float>(asyncLoadFrames));
            if (op.progress > 0.8999f) op.progress = 0.9f;
        }
        if (op.progress < 0.9f || !op.allowActivation) return;
    }
    // The request is cleared before any unloading, building or hooks, so that a load requested by
    // that code stays pending as a new request instead of being wiped out. The local op keeps the
    // operation alive until its completion is reported.
    std::string name = std::exchange(pendingSceneName, std::string());
    auto op = std::exchange(pendingAsync, nullptr);
    pendingSync = false;

    UnloadScene(*activeScene);
    activeScene = std::make_unique<Scene>(name, SceneManager::BuildIndexOf(name));

    std::vector<std::unique_ptr<Node>> roots;
    auto& builders = Registry().builders;
    if (auto it = builders.find(name); it != builders.end()) {
        try {
            roots = it->second();
        } catch (const std::exception& ex) {
            // A failed build still leaves an active, empty scene, and the load is reported as
            // finished.
            Log::Error("Scene '" + name + "' failed to build: " + ex.what());
            roots.clear();
        }
    }
    // All roots are attached before the first is activated, so hooks can find their sibling roots.
    // The separate list is walked because a hook that adds a root could invalidate iteration over
    // the scene's own vector.
    std::vector<Node*> attached;
    for (auto& r : roots) {
        if (!r) continue;
        r->parent = nullptr;
        r->MarkWorldDirty();
        r->SetSceneRecursive(activeScene.get());
        attached.push_back(r.get());
        activeScene->roots.push_back(std::move(r));
    }
    for (Node* r : attached) {
        if (r->ActiveSelf() && !r->IsDestroying()) ActivateTree(r);
    }
    SceneManager::SceneLoaded.Raise(*activeScene);
    if (op) {
        op->progress = 1;
        op->done = true;
        op->Completed.Raise();
    }
}

}  // namespace engine
