/*
 * Maps path strings to shared template origins and turns them into node trees on request, and
 * reads text files below a configurable content root. RegisterTemplate stores a builder; Build
 * runs it, turns an exception into an error line and a null result, and tags the tree with its
 * origin. That tag is what later lets Instantiate make another copy from an existing node.
 * Attaching and destroying are handed to the current Engine, so those functions need one to exist.
 */
#include "platform/engine/resources.h"

#include <map>

#include "platform/device/atomic_file.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

#ifndef COOKGAME_CONTENT_DIR
// This fallback is a relative path, so it resolves against the process's working directory.
#define COOKGAME_CONTENT_DIR "content"
#endif

namespace engine {

namespace {
struct ResourceRegistry {
    // Builders often capture content or libraries the registering code owns: they go with the engine's reset so
    // that no template outlives what it builds from.
    ResourceRegistry() {
        ResetRegistry::Register([this] { templates.clear(); });
    }
    // The transparent comparator lets find and count take a string_view without building a
    // std::string.
    std::map<std::string, std::shared_ptr<const TemplateOrigin>, std::less<>> templates;
    std::filesystem::path contentRoot = COOKGAME_CONTENT_DIR;
};
ResourceRegistry& Registry() {
    static ResourceRegistry registry;
    return registry;
}
}  // namespace

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    auto origin = std::make_shared<TemplateOrigin>(TemplateOrigin{path, std::move(builder)});
    // Registering a path again replaces its earlier origin. The origin took its own copy of the
    // path above, so the argument can be moved into the key here.
    Registry().templates[std::move(path)] = std::move(origin);
}

bool Resources::HasTemplate(std::string_view path) {
    return Registry().templates.count(path) > 0;
}

std::unique_ptr<Node> Resources::Build(std::string_view path) {
    auto& templates = Registry().templates;
    auto it = templates.find(path);
    if (it == templates.end()) {
        Log::Error("Resource not found: '" + std::string(path) + "'");
        return nullptr;
    }
    std::unique_ptr<Node> tree;
    try {
        // A builder may register other templates while it runs: inserting into a std::map leaves
        // the iterator valid for the SetOrigin call below.
        tree = it->second->build();
    } catch (const std::exception& e) {
        Log::Error("Resource '" + std::string(path) + "' failed to build: " + e.what());
        return nullptr;
    }
    if (tree) tree->SetOrigin(it->second);
    return tree;
}

Node* Resources::Instantiate(std::string_view path, Node* parent) {
    auto tree = Build(path);
    if (!tree) return nullptr;
    // The qualification is needed because the member named Instantiate hides the free functions
    // inside this class.
    return engine::Instantiate(std::move(tree), parent);
}

void Resources::SetContentRoot(std::filesystem::path root) {
    Registry().contentRoot = std::move(root);
}

const std::filesystem::path& Resources::ContentRoot() {
    return Registry().contentRoot;
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath) {
    std::filesystem::path rel(relativePath);
    // Normalising first catches climbs hidden in the middle: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes.
    if (rel.is_absolute() || rel.lexically_normal().string().starts_with("..")) {
        Log::Error("Text resource path refused: '" + std::string(relativePath) + "'");
        return std::nullopt;
    }
    AtomicFile::ReadResult read = AtomicFile::Read(ContentRoot() / rel, kMaxTextResourceBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) return std::nullopt;
    if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Error("Text resource '" + std::string(relativePath) + "' cannot be read: " + read.error);
        return std::nullopt;
    }
    return std::move(read.content);
}

Node* Instantiate(std::unique_ptr<Node> tree, Node* parent) {
    return Engine::Current().InstantiateTree(std::move(tree), parent);
}

Node* Instantiate(const Node& original, Node* parent) {
    auto& origin = original.Origin();
    // An origin with an empty builder is refused too, since calling an empty std::function throws.
    if (!origin || !origin->build) {
        Log::Error("Instantiate: '" + original.Name() + "' was not made from a template.");
        return nullptr;
    }
    std::unique_ptr<Node> tree;
    try {
        tree = origin->build();
    } catch (const std::exception& ex) {
        Log::Error("Template '" + origin->path + "' failed to build: " + ex.what());
        return nullptr;
    }
    if (!tree) return nullptr;
    // The copy gets the same origin, so it can serve as the original for further copies.
    tree->SetOrigin(origin);
    return Instantiate(std::move(tree), parent);
}

void Destroy(Node* node) {
    Engine::Current().QueueDestroy(node);
}

void Destroy(Component* component) {
    Engine::Current().QueueDestroy(component);
}

void DestroyImmediate(Node* node) {
    Engine::Current().DestroyNodeNow(node);
}

}  // namespace engine
