#pragma once
// Object templates by resource path ("UI/Restaurants/GameInterface") and text resources read from
// the content folder. A template is a builder that makes a fresh detached tree; instantiating puts
// it under a parent and runs its hooks. Templates last while the engine they were registered under: every engine
// clears them when made and destroyed, as it resets class-level events.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Node;

using TemplateBuilder = std::function<std::unique_ptr<Node>()>;

struct TemplateOrigin {
    std::string path;
    TemplateBuilder build;
};

class Resources {
public:
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // A detached tree from the template; null with an error line when there is none.
    static std::unique_ptr<Node> Build(std::string_view path);
    static Node* Instantiate(std::string_view path, Node* parent = nullptr);

    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    // Text resources larger than this are refused unread.
    static constexpr std::size_t kMaxTextResourceBytes = 8u << 20;
    // A text file under the content folder, by relative path; nothing when missing, and nothing with an error
    // line when it is not a regular file or is too large.
    static std::optional<std::string> LoadText(std::string_view relativePath);
};

// Puts a detached tree under parent (a root of the active scene when null) and runs its hooks.
Node* Instantiate(std::unique_ptr<Node> tree, Node* parent = nullptr);
// A new copy made from the original's template (not from its current state); null without one.
Node* Instantiate(const Node& original, Node* parent = nullptr);

// Destroys at the end of the frame (hooks run then); the object reads as destroying until then.
void Destroy(Node* node);
void Destroy(class Component* component);
// Destroys now: for teardown; never call it on the node whose routine is running.
void DestroyImmediate(Node* node);

}  // namespace engine
