#pragma once
// A loaded scene: its name, its place in the build list and its root nodes. The persistent scene
// holds the nodes kept across scene changes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool Persistent() const { return persistent; }
    int RootCount() const { return static_cast<int>(roots.size()); }
    Node* Root(int index) const;
    // "Root/Child/Grandchild" by names; null when missing.
    Node* Find(std::string_view path) const;

private:
    friend class Node;
    friend class Engine;
    friend class SceneManager;
    std::string name;
    int buildIndex;
    bool persistent;
    std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace engine
