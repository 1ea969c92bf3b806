#pragma once
// All read-only content of the game, loaded once at start-up from the JSON files of content/ and
// never written. Each file holds {"assets": [{"name": ..., "kind": ..., fields...}]}. Loading reads
// every asset, resolves references by name, then runs each asset's checks; bad content is refused
// with errors that name the file, the field and the rule.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "data/content/content_reader.h"

class ContentDatabase {
public:
    using Factory = std::function<std::unique_ptr<ContentAsset>()>;

    ContentDatabase();
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // Kinds are registered by each subsystem before loading (see RegisterContentKinds).
    void RegisterKind(const std::string& kind, Factory factory);
    template <class T>
    void RegisterKind(const std::string& kind) {
        RegisterKind(kind, [] { return std::make_unique<T>(); });
    }

    // A step that runs once references are resolved and before the checks (back-links, indexes,
    // group memberships); a step registered again under the same name replaces the first.
    using LinkStep = std::function<void(ContentDatabase&, std::vector<ContentError>& errors)>;
    void AddLinkStep(const std::string& name, LinkStep step);

    // A content file larger than this is refused unread (the shipped files are a few kilobytes).
    static constexpr std::size_t kMaxContentFileBytes = 8u << 20;

    // Loads every *.json under the folder, in path order, except under the subfolders named in
    // `skip` (engine data such as pictures and animation clips, which are not definitions). False when
    // any error was found, a file that is not a regular file or is too large included; the database then
    // holds nothing.
    bool LoadFolder(const std::filesystem::path& folder, const std::vector<std::string>& skip = {});
    // Loads documents given as (file name, text) pairs: tests and tools.
    bool LoadTexts(const std::vector<std::pair<std::string, std::string>>& files);

    const std::vector<ContentError>& Errors() const { return errors; }
    std::string ErrorReport() const;

    ContentAsset* Find(const std::string& name) const;
    template <class T>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(Find(name));
    }
    // Every asset of one kind, in load order.
    template <class T>
    std::vector<T*> All() const {
        // The checks ask for one kind per asset (each level for the customers): the assets are sorted out by kind
        // once, not cast one by one at every call.
        std::lock_guard lock(kindsMutex);
        auto [it, added] = byKind.try_emplace(std::type_index(typeid(T)));
        if (added) {
            for (auto& a : order) {
                if (auto* t = dynamic_cast<T*>(a)) it->second.push_back(t);
            }
        }
        std::vector<T*> out;
        out.reserve(it->second.size());
        for (void* t : it->second) out.push_back(static_cast<T*>(t));
        return out;
    }
    size_t Count() const { return order.size(); }

    // The game's content, loaded by the root controller at start-up.
    static ContentDatabase& Main();

private:
    friend class ContentReader;
    struct PendingLink {
        std::string file;
        std::string field;
        std::string target;
        bool optional;
        std::function<bool(ContentAsset*)> assign;
    };

    bool LoadDocuments(const std::vector<std::pair<std::string, std::string>>& files);
    void Clear();
    void ForgetKinds() {
        std::lock_guard lock(kindsMutex);
        byKind.clear();
    }

    std::map<std::string, Factory> factories;
    std::vector<std::pair<std::string, LinkStep>> linkSteps;
    std::map<std::string, std::unique_ptr<ContentAsset>> assets;
    std::vector<ContentAsset*> order;
    // All's answers by kind, as the T* of each; forgotten whenever `order` changes.
    mutable std::map<std::type_index, std::vector<void*>> byKind;
    mutable std::mutex kindsMutex;
    std::vector<PendingLink> links;
    std::vector<ContentError> errors;
};

// Registers the content kinds of every subsystem.
void RegisterContentKinds(ContentDatabase& database);
