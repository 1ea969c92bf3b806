// Build step: makes the downloadable content of the worlds from the content folder, as the cloud storage serves
// it. One bundle per world map after the first ("world2" for world index 1, with that world's content files) and
// one per kitchen after the first ("restaurant2", with its restaurant's own folder when it has one); the first
// world's map and the first kitchen are part of the game itself. A bundle is a JSON document of data only:
//   {"bundle": name, "scenes": [scene names], "assets": {content path: file text}}
// manifest.json lists each bundle's name, version (the first 32 hex digits of its SHA-256), size, SHA-256 and
// file, under the storage root "<product>/Android/<assetBundleVersion>".
//
//   make_bundles <content folder> <output folder>

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The game's product name without blanks (DeviceInfo::ProductName() is "Cook Game").
constexpr const char* kProduct = "CookGame";

// Packs JSON content files into bundles and lists them in a manifest with size and hash.
// ReadContent loads the files into memory, PlanBundles decides from their assets which bundles
// exist and which files each one takes, and main writes them out. A plan holds only paths, which
// main resolves to the loaded text when it writes. Reading and planning both finish before the
// output folder is touched, and the manifest is written last. Each failing step prints its reason
// through Fail and ends the run.
struct ContentFile {
    std::string path;  // relative, with '/'
    // The file's bytes as read. This is what goes into a bundle; the parsed document serves only
    // for checking and planning.
    std::string text;
    json document;
};

struct Bundle {
    std::string name;
    std::vector<std::string> scenes;
    // Content paths, equal to ContentFile::path. The set keeps a file from going in twice and
    // gives the assets a fixed order, which the hash depends on.
    std::set<std::string> files;
};

// Returns false so that a bool function can report and leave in one statement.
bool Fail(const std::string& message) {
    std::cerr << "make_bundles: " << message << "\n";
    return false;
}

// The name becomes a file name in the output folder, so slashes, dots and blanks are refused, as
// are empty names and those over 100 characters. The unsigned char matters: isalnum is undefined
// for negative values.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Two lower-case hex digits per byte, high half first: 0xAF becomes "af". Gives an empty string
// when the digest fails, which main notices by the length.
std::string Sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

// Fills files in path order. One bad file fails the whole read, so no bundle is made from partial
// content.
bool ReadContent(const fs::path& folder, std::vector<ContentFile>& files) {
    std::error_code ec;
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string top = fs::relative(it->path(), folder).begin()->string();
        // Only folders directly under the content folder are left out by name; a folder called
        // "art" further down is still read.
        if (it->is_directory() && it.depth() == 0 &&
            (top == "art" || top == "animation" || top == "scenes" || top == "backend")) {
            // Keeps the next increment from descending into this folder; continue alone would only
            // skip the folder's own entry.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
    }
    // An error also ends the loop above, so it has to be told apart from a normal end before the
    // list is used.
    if (ec) return Fail("cannot read " + folder.string() + ": " + ec.message());
    // Fixes the order for PlanBundles, where a later file wins when two assets share a name.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        // Binary mode keeps line endings as they are, so the text and its hash do not change with
        // the platform.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ContentFile file{fs::relative(p, folder).generic_string(), text.str(), json()};
        // With exceptions off, broken JSON comes back as a discarded value and is refused below
        // with the file's name.
        file.document = json::parse(file.text, nullptr, false);
        // PlanBundles goes through "assets" without looking again, so the array has to be assured
        // here.
        if (file.document.is_discarded() || !file.document.is_object() || !file.document.contains("assets") ||
            !file.document["assets"].is_array()) {
            return Fail(file.path + " is not a content file");
        }
        files.push_back(std::move(file));
    }
    return true;
}

// A missing or non-string value reads as empty. The contains test must come first, because
// indexing a const object with an absent key is undefined.
std::string Field(const json& asset, const char* key) {
    return asset.contains(key) && asset[key].is_string() ? asset[key].get<std::string>() : std::string();
}

// Works in two passes: the first indexes the assets of all files, the second builds the bundles. A
// world may name a restaurant from a file that comes later, so the two cannot be merged.
bool PlanBundles(const std::vector<ContentFile>& files, std::string& version, std::vector<Bundle>& bundles) {
    struct Restaurant {
        std::string scene;
        std::string file;
    };
    std::map<int, std::pair<std::string, std::vector<std::string>>> worlds;  // index -> (file, restaurants)
    std::map<std::string, Restaurant> restaurants;
    std::map<std::string, std::string> assetFile;
    for (const ContentFile& file : files) {
        for (const json& asset : file.document["assets"]) {
            if (!asset.is_object()) continue;
            std::string name = Field(asset, "name");
            std::string kind = Field(asset, "kind");
            assetFile[name] = file.path;
            if (kind == "GameSettingsSO") version = Field(asset, "assetBundleVersion");
            if (kind == "RestaurantSO") restaurants[name] = {Field(asset, "sceneName"), file.path};
            // Takes "World" followed by 1 to 6 digits, which also keeps std::stoi within range.
            // "World1Art" fails the digit test and is found through assetFile instead.
            if (kind == "WorldSettingsSO" && name.size() > 5 && name.size() < 12 && name.starts_with("World") &&
                std::all_of(name.begin() + 5, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
                std::vector<std::string> list;
                if (asset.contains("restaurants") && asset["restaurants"].is_array()) {
                    for (const json& r : asset["restaurants"]) {
                        if (r.is_string()) list.push_back(r.get<std::string>());
                    }
                }
                worlds[std::stoi(name.substr(5))] = {file.path, list};
            }
        }
    }
    if (version.empty()) return Fail("the game settings name no assetBundleVersion");
    std::set<std::string> names;
    auto add = [&](Bundle bundle) {
        if (!IsPlainName(bundle.name)) return Fail("'" + bundle.name + "' is not a plain bundle name");
        // Two bundles of one name would write to the same file, the second replacing the first.
        if (!names.insert(bundle.name).second) return Fail("two bundles are named '" + bundle.name + "'");
        bundles.push_back(std::move(bundle));
        return true;
    };
    for (const auto& [index, world] : worlds) {
        if (index >= 1) {
            // Asset names count worlds from 0, bundle and scene names from 1: index 1 gives bundle
            // "world2" with scene "World2", while its art asset is "World1Art". The art is
            // optional.
            Bundle map{"world" + std::to_string(index + 1), {"World" + std::to_string(index + 1)}, {world.first}};
            if (auto art = assetFile.find("World" + std::to_string(index) + "Art"); art != assetFile.end()) {
                map.files.insert(art->second);
            }
            if (!add(std::move(map))) return false;
        }
        for (size_t r = 0; r < world.second.size(); ++r) {
            if (index == 0 && r == 0) continue;  // the first kitchen ships with the game
            auto it = restaurants.find(world.second[r]);
            // A world that lists an unknown restaurant, or one without a scene name, stops the
            // build rather than yielding a kitchen that cannot be opened.
            if (it == restaurants.end() || it->second.scene.empty()) {
                return Fail("restaurant '" + world.second[r] + "' has no kitchen scene");
            }
            // Only the bundle name is lowered: scene "Restaurant2" gives bundle "restaurant2" and
            // stays "Restaurant2" in the scene list.
            Bundle kitchen{Lower(it->second.scene), {it->second.scene}, {}};
            // A restaurant in a folder of its own brings that folder's files.
            fs::path folder = fs::path(it->second.file).parent_path();
            // A restaurant defined under worlds/ gets a bundle with its scene and no files.
            // Otherwise the files directly beside its own are taken, not those in subfolders.
            if (!it->second.file.starts_with("worlds/")) {
                for (const ContentFile& file : files) {
                    if (fs::path(file.path).parent_path() == folder) kitchen.files.insert(file.path);
                }
            }
            if (!add(std::move(kitchen))) return false;
        }
    }
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk may show only now; the stream is tested after it
    // for that reason.
    out.close();
    return out ? true : Fail("cannot write " + path.string());
}

}  // namespace

// Exit codes: 0 when everything is written, 1 when a step fails, 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_bundles <content folder> <output folder>\n";
        return 2;
    }
    fs::path content = argv[1];
    fs::path output = argv[2];
    std::vector<ContentFile> files;
    std::string version;
    std::vector<Bundle> bundles;
    if (!ReadContent(content, files) || !PlanBundles(files, version, bundles)) return 1;

    std::error_code ec;
    fs::create_directories(output, ec);
    if (ec) {
        Fail("cannot make " + output.string());
        return 1;
    }
    // Clears bundles of earlier runs, so that one no longer planned does not stay beside the new
    // manifest. Files with other extensions are left alone.
    for (auto it = fs::directory_iterator(output, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".bundle") fs::remove(it->path(), ec);
    }

    // Points into files, which must not grow or be reordered from here on.
    std::map<std::string, const ContentFile*> byPath;
    for (const ContentFile& file : files) byPath[file.path] = &file;
    ordered_json list = ordered_json::array();
    // Puts the manifest in name order, whatever the order of the worlds.
    std::sort(bundles.begin(), bundles.end(), [](const Bundle& a, const Bundle& b) { return a.name < b.name; });
    for (const Bundle& bundle : bundles) {
        ordered_json doc;
        doc["bundle"] = bundle.name;
        doc["scenes"] = bundle.scenes;
        ordered_json assets = ordered_json::object();
        // at() finds each path, since PlanBundles took them all from these same files.
        for (const std::string& path : bundle.files) assets[path] = byPath.at(path)->text;
        doc["assets"] = std::move(assets);
        // Hash, size and file all come from this one string; dumping again with other formatting
        // would break the match.
        std::string text = doc.dump();
        std::string digest = Sha256Hex(text);
        if (digest.size() != 64) {
            Fail("SHA-256 failed");
            return 1;
        }
        std::string file = bundle.name + ".bundle";
        if (!WriteFile(output / file, text)) return 1;
        // The version is the first half of the digest, so a bundle with unchanged text keeps its
        // version from build to build.
        list.push_back({{"name", bundle.name},
                        {"version", digest.substr(0, 32)},
                        {"size", text.size()},
                        {"sha256", digest},
                        {"file", file}});
    }
    ordered_json manifest;
    manifest["about"] =
        "Downloadable content of the worlds, made by tools/make_bundles.cpp from content/. A bundle's version is "
        "the first 32 hex digits of its SHA-256.";
    manifest["root"] = std::string(kProduct) + "/Android/" + version;
    manifest["assetBundleVersion"] = version;
    manifest["bundles"] = std::move(list);
    // Written after all bundles, so a new manifest never lists a bundle whose write failed.
    if (!WriteFile(output / "manifest.json", manifest.dump(2) + "\n")) return 1;
    std::cout << "make_bundles: " << bundles.size() << " bundles in " << output.string() << "\n";
    return 0;
}
