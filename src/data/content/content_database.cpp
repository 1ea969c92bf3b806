/*
 * Turns JSON documents into linked, checked assets that can be found by name. Kinds must be
 * registered before loading, because each entry is built by the factory of its kind. Folder and
 * in-memory loads meet in LoadDocuments, which parses in parallel, then reads the entries in
 * order, resolves references, runs the link steps and lets the assets check themselves. Errors are
 * gathered along the way so one load can report many, but link steps and checks run only if
 * nothing has failed before them. A load that fails there leaves no assets, just the errors.
 */
#include "data/content/content_database.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/log.h"
#include "platform/engine/parallel_for.h"

using nlohmann::json;

namespace {

// Building and freeing the documents' trees is most of a load, and each document stands alone: a few workers
// share them. Freed side by side too, whichever way the load ends.
struct Documents {
    std::vector<json> trees;
    explicit Documents(size_t count) : trees(count) {}
    ~Documents() {
        // Assigning an empty value frees the tree inside the worker. Left to the vector's
        // destructor, the trees would be freed one after another on one thread.
        engine::ParallelFor(trees.size(), [this](size_t i) { trees[i] = json(); });
    }
};

}  // namespace

ContentDatabase::ContentDatabase() = default;
ContentDatabase::~ContentDatabase() = default;

// Registering a kind again replaces its factory.
void ContentDatabase::RegisterKind(const std::string& kind, Factory factory) {
    factories[kind] = std::move(factory);
}

void ContentDatabase::AddLinkStep(const std::string& name, LinkStep step) {
    for (auto& entry : linkSteps) {
        if (entry.first == name) {
            // A step added again under its name takes the old one's place in the running order
            // instead of running twice.
            entry.second = std::move(step);
            return;
        }
    }
    linkSteps.emplace_back(name, std::move(step));
}

ContentAsset* ContentDatabase::Find(const std::string& name) const {
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : it->second.get();
}

// Factories, link steps and errors survive, so the database can load again and a failed load can
// still be reported. The pointers in order refer to objects owned by assets, so the two must be
// emptied together.
void ContentDatabase::Clear() {
    assets.clear();
    order.clear();
    ForgetKinds();
    links.clear();
}

std::string ContentDatabase::ErrorReport() const {
    std::string report;
    for (auto& e : errors) report += e.ToString() + "\n";
    return report;
}

bool ContentDatabase::LoadFolder(const std::filesystem::path& folder, const std::vector<std::string>& skip) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Only folders directly under the root can be skipped: with "test" in the list, test/ is
        // passed over but levels/test/ is still read.
        if (it->is_directory() && it.depth() == 0 &&
            std::find(skip.begin(), skip.end(), it->path().filename().string()) != skip.end()) {
            it.disable_recursion_pending();
            continue;
        }
        // Anything named .json that is not a regular file (a folder, a device, a pipe) is refused when read.
        if (!it->is_directory() && it->path().extension() == ".json") paths.push_back(it->path());
    }
    if (ec) {
        errors = {{folder.string(), "", "cannot read the content folder: " + ec.message()}};
        Log::Error("Content: " + errors.back().ToString());
        return false;
    }
    // Directory iteration has no specified order. Sorting makes the load order repeatable, and
    // with it which of two assets of the same name is kept and which is reported.
    std::sort(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<ContentError> unreadable;
    for (auto& p : paths) {
        // The path relative to the folder, with forward slashes, so messages read the same on
        // every platform.
        std::string name = p.lexically_relative(folder).generic_string();
        AtomicFile::ReadResult read = AtomicFile::Read(p, kMaxContentFileBytes);
        if (read.status != AtomicFile::ReadStatus::Ok) {
            unreadable.push_back({name, "", "cannot be read: " + read.error});
            continue;
        }
        files.emplace_back(std::move(name), std::move(read.content));
    }
    if (!unreadable.empty()) {
        Clear();
        errors = std::move(unreadable);
        for (const ContentError& e : errors) Log::Error("Content refused: " + e.ToString());
        return false;
    }
    return LoadDocuments(files);
}

// The first of each pair is used as the file name in errors and in the assets' File(); the second
// is the JSON text.
bool ContentDatabase::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files) {
    return LoadDocuments(files);
}

bool ContentDatabase::LoadDocuments(const std::vector<std::pair<std::string, std::string>>& files) {
    Clear();
    errors.clear();
    // Documents must outlive the readers: references are resolved after all files are read.
    Documents parsed(files.size());
    std::vector<json>& documents = parsed.trees;
    // With exceptions turned off, bad JSON gives a discarded value that the loop below reports.
    // Each worker writes only its own slot, so no lock is needed.
    engine::ParallelFor(files.size(), [&](size_t f) { documents[f] = json::parse(files[f].second, nullptr, false); });
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string& file = files[f].first;
        const json& doc = documents[f];
        if (doc.is_discarded()) {
            errors.push_back({file, "", "not valid JSON"});
            continue;
        }
        if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) {
            errors.push_back({file, "assets", "the file must be an object with an \"assets\" array"});
            continue;
        }
        const json& list = doc["assets"];
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            std::string where = "assets[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                !entry.contains("kind") || !entry["kind"].is_string()) {
                errors.push_back({file, where, "an asset needs a text \"name\" and a text \"kind\""});
                continue;
            }
            std::string name = entry["name"].get<std::string>();
            std::string kind = entry["kind"].get<std::string>();
            auto factory = factories.find(kind);
            if (factory == factories.end()) {
                errors.push_back({file, name + ".kind", "unknown kind \"" + kind + "\""});
                continue;
            }
            // The first asset of a name stays: if a.json and b.json both define "Egg", the error
            // goes to b.json and names a.json.
            if (assets.count(name)) {
                errors.push_back({file, name, "an asset of this name already exists in " + assets[name]->File()});
                continue;
            }
            auto asset = factory->second();
            asset->assetName = name;
            asset->kind = kind;
            asset->file = file;
            ContentReader reader(*this, entry, file, name);
            try {
                asset->Read(reader);
            } catch (const std::exception& e) {
                // The asset is still stored after a failed read, so references to it do not add
                // misleading "no asset named" errors. The recorded error already dooms the load.
                errors.push_back({file, name, std::string("could not be read: ") + e.what()});
            }
            // Taken before the move below, which leaves asset null.
            order.push_back(asset.get());
            ForgetKinds();
            assets.emplace(name, std::move(asset));
        }
    }
    // Resolved only now, so an asset may refer to one that comes later or sits in another file.
    for (auto& link : links) {
        ContentAsset* target = Find(link.target);
        if (!target) {
            errors.push_back({link.file, link.field, "no asset named \"" + link.target + "\""});
            continue;
        }
        if (!link.assign(target)) {
            errors.push_back({link.file, link.field,
                              "\"" + link.target + "\" is a " + target->Kind() + ", which does not fit here"});
        }
    }
    links.clear();
    // Steps may rely on every reference being resolved. They all run even if one adds errors, but
    // then the checks are left out.
    if (errors.empty()) {
        for (auto& step : linkSteps) step.second(*this, errors);
    }
    if (errors.empty()) {
        for (ContentAsset* a : order) {
            ContentChecker checker(*this, *a, errors);
            a->Check(checker);
        }
    }
    if (!errors.empty()) {
        for (auto& e : errors) Log::Error("Content refused: " + e.ToString());
        // Runs after the logging and leaves errors in place, so ErrorReport still works after a
        // refusal.
        Clear();
        return false;
    }
    return true;
}

ContentDatabase& ContentDatabase::Main() {
    // Built on the first call; the language makes that initialization happen once even with
    // several threads.
    static ContentDatabase database;
    return database;
}
