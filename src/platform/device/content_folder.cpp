// Finding the game's content folder by its manifest.
#include "platform/device/content_folder.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/json_io.h"

namespace fs = std::filesystem;

namespace {

// Decides which folder holds the game's content by looking for a manifest that names this game and
// a format this build reads. Check answers with a reason, where an empty text means accepted, and
// Locate turns those answers into a folder or an error message. Places supplies candidates from
// the executable's location and the checkout. Nothing is cached, so each check reads the disk
// again.
constexpr std::size_t kMaxManifestBytes = 4096;
constexpr int kFormat = 1;

// Joins the parts of a reason (appending, which g++ 12's bounds check accepts for short texts).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

}  // namespace

std::string ContentFolder::Check(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "not a folder";
    auto read = AtomicFile::Read(folder / std::string(kManifest), kMaxManifestBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) return Join({"no ", kManifest, ": not the game's content"});
    if (read.status != AtomicFile::ReadStatus::Ok) return Join({kManifest, " cannot be read: ", read.error});
    JsonParseResult parsed = ParseJson(read.content);
    if (!parsed || !parsed.Value().is_object()) return Join({kManifest, " is not a JSON object"});
    const nlohmann::json& manifest = parsed.Value();
    auto game = manifest.find("game");
    // The type is tested before get, which would throw on a value that is not a string.
    if (game == manifest.end() || !game->is_string() || game->get<std::string>() != kGame) {
        return Join({kManifest, " is not the manifest of ", kGame, "'s content"});
    }
    auto format = manifest.find("content");
    // Only the integer 1 passes; 1.0 and "1" are refused like a missing entry.
    if (format == manifest.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
        return Join({kManifest, " names a content format this build does not read"});
    }
    return {};
}

ContentFolder::Found ContentFolder::Locate(const fs::path& given, const std::vector<fs::path>& places) {
    Found found;
    // A given folder is the sole candidate. If it fails, the other places are not tried, so a
    // mistyped --content shows as an error and the game does not run with different content.
    if (!given.empty()) {
        std::string why = Check(given);
        if (why.empty()) {
            found.folder = given;
        } else {
            found.error = "--content " + given.string() + ": " + why;
        }
        return found;
    }
    std::string tried;
    for (const fs::path& place : places) {
        std::string why = Check(place);
        if (why.empty()) {
            found.folder = place;
            return found;
        }
        // Kept for the final message, which is used only if no later place is accepted.
        tried += "\n  " + place.string() + ": " + why;
    }
    found.error = "The game's content was not found (give it with --content DIR); looked at:" +
                  (tried.empty() ? std::string(" nothing") : tried);
    return found;
}

std::vector<fs::path> ContentFolder::Places(const fs::path& executable, const fs::path& checkoutContent) {
    std::vector<fs::path> places;
    if (!executable.empty()) {
        const fs::path folder = executable.parent_path();
        places.push_back(folder / "content");
        // For /opt/bin/game the two places are /opt/bin/content and /opt/share/cookgame/content,
        // the ".." being resolved in the text alone.
        places.push_back((folder / ".." / "share" / fs::path(kGame) / "content").lexically_normal());
    }
    if (!checkoutContent.empty()) places.push_back(checkoutContent);
    return places;
}

fs::path ContentFolder::Executable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // With an empty path, Places leaves out both folders that depend on the executable.
    return ec ? fs::path() : self;
}
