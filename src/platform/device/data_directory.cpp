// Resolves and creates the player's data directory.
#include "platform/device/data_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/device/log.h"

namespace fs = std::filesystem;

namespace {

// Chooses the player's data directory, makes it when absent and builds paths inside it. Path works
// the choice out afresh on each call, with an override ahead of the environment, so a change takes
// effect at the next call. The mutex guards the override and is held while Path makes the folder,
// so code that holds it must not call Path or File. ScopedOverride swaps the directory for its
// lifetime, and MakePrivateFolder makes owner-only folders below the current one.
struct DirectoryState {
    std::mutex mutex;
    std::optional<fs::path> override;
};

DirectoryState& State() {
    static DirectoryState state;
    return state;
}

fs::path FromEnvironment() {
    const char* dir = std::getenv("COOKGAME_DATA_DIR");
    // Taken exactly as given, with no "cookgame" added; an empty variable counts as unset.
    if (dir && *dir) return fs::path(dir);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative XDG paths are invalid by that convention and are ignored.
    if (xdg && *xdg == '/') return fs::path(xdg) / "cookgame";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "cookgame";
    return fs::temp_directory_path() / "cookgame";
}

// Parents are made with the usual permissions; only the game's own folder is owner-only, and a
// folder that already exists (the user may have pointed us at one) keeps its permissions.
void Ensure(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // Another process may make the folder after the check above, so EEXIST is no error. A failure
    // to make the parents also surfaces here, as mkdir then fails.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("Could not create the data directory " + dir.string() + ": " + std::strerror(errno));
    }
}

}  // namespace

bool DataDirectory::MakePrivateFolder(const fs::path& folder, std::string& error) {
    const fs::path base = Path();
    // Compared as text after resolving "..": with base /d, the folder /d/a/../../x becomes /x,
    // which is "../x" from the base and is refused.
    const fs::path relative = folder.lexically_normal().lexically_relative(base.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") {
        error = folder.string() + " is outside the data directory";
        return false;
    }
    fs::path at = base;
    for (const fs::path& part : relative) {
        // Asking for the data directory itself gives ".", so its permissions are left alone.
        if (part == ".") continue;
        at /= part;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make " + at.string() + ": " + std::strerror(errno);
            return false;
        }
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            error = "cannot read " + at.string() + ": " + std::strerror(errno);
            return false;
        }
        // lstat reports the link itself, but chmod would follow it and change the permissions of
        // its target.
        if (S_ISLNK(info.st_mode)) continue;
        if (!S_ISDIR(info.st_mode)) {
            error = at.string() + " is not a folder";
            return false;
        }
        // An existing folder can have other permissions, such as 0755, and is brought to 0700
        // here.
        if ((info.st_mode & 0777) != 0700 && ::chmod(at.c_str(), 0700) != 0) {
            error = "cannot make " + at.string() + " owner-only: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

fs::path DataDirectory::Path() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    fs::path dir = state.override ? *state.override : FromEnvironment();
    // A failure is only logged, so the returned directory may not exist.
    Ensure(dir);
    return dir;
}

fs::path DataDirectory::File(const fs::path& name) {
    return Path() / name;
}

DataDirectory::ScopedOverride::ScopedOverride() {
    // Path takes the mutex itself, so it has to be called before the lock below. The new folder
    // lies inside the directory in force until now.
    std::string pattern = (DataDirectory::Path() / "test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data())) {
        dir = pattern;
    } else {
        Log::Error(std::string("Could not create a fresh data directory: ") + std::strerror(errno));
        dir = DataDirectory::Path();
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    hadPrevious = state.override.has_value();
    if (hadPrevious) previous = *state.override;
    state.override = dir;
}

// The folder is not made here; the next call of Path makes it.
DataDirectory::ScopedOverride::ScopedOverride(fs::path where) : dir(std::move(where)) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    hadPrevious = state.override.has_value();
    if (hadPrevious) previous = *state.override;
    state.override = dir;
}

// Only the setting is restored, and the folder stays on the disk. Nested overrides must end in
// reverse order, or an older directory would be put back.
DataDirectory::ScopedOverride::~ScopedOverride() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (hadPrevious) {
        state.override = previous;
    } else {
        state.override.reset();
    }
}
