/*
 * Looks up the root nodes a scene owns, by index or by a slash-separated path whose first name
 * picks a root and whose rest goes to Node::Find.
 */
#include "platform/engine/scene.h"

#include "platform/engine/node.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : name(std::move(name)), buildIndex(buildIndex), persistent(persistent) {}

// Defined here because destroying the owned roots needs the complete Node type, which the header
// only declares.
Scene::~Scene() = default;

Node* Scene::Root(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return roots[index].get();
}

Node* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // A miss moves on to the next root, because several roots may share the first name.
        if (Node* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
