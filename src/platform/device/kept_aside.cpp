// Kept-aside copies of damaged files, named by the time of the damage.
#include "platform/device/kept_aside.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/device/log.h"

namespace fs = std::filesystem;

namespace {

// Moves or copies a damaged file to a sibling whose name is the file's own plus a mark and a UTC
// time. Move and Copy both ask FreeName for an unused name, do the file operation, then let Prune
// thin out the copies. Of lists the copies in name order, and both FreeName and Prune build on it,
// so the name format must keep sorting by age. Failures are logged and returned as an empty
// optional.
constexpr std::string_view kMark = ".unreadable-";
constexpr int kMaxSameSecond = 1000;

// Fixed-width fields from year down to second make text order equal to time order.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// A name after every earlier copy's: damages within one second get a zero-padded counter past the highest one
// there (a pruned copy's name is never taken again), so names sort by age.
std::optional<fs::path> FreeName(const fs::path& file) {
    const std::string base = file.filename().string() + std::string(kMark) + UtcStamp();
    int last = 0;
    for (const fs::path& kept : KeptAside::Of(file)) {
        const std::string name = kept.filename().string();
        if (!name.starts_with(base)) continue;
        // The bare name counts as 1 and "-002" reads as 2 once the hyphen is skipped, so the next
        // copy in that second gets "-003".
        last = std::max(last, name.size() == base.size() ? 1 : std::atoi(name.c_str() + base.size() + 1));
    }
    if (last == 0) return file.parent_path() / base;
    // Stops at "-999": a fourth digit would break the sorting, as "-1000" comes before "-999".
    if (last + 1 >= kMaxSameSecond) return std::nullopt;
    char counter[16];
    std::snprintf(counter, sizeof counter, "-%03d", last + 1);
    return file.parent_path() / (base + counter);
}

// Keeps the first copy and the newest ones.
void Prune(const fs::path& file) {
    std::vector<fs::path> kept = KeptAside::Of(file);
    std::error_code ec;
    while (kept.size() > KeptAside::kMaxKept) {
        // Index 0 is the oldest copy and stays; index 1 is the oldest of the rest. The entry
        // leaves the list even if the removal fails, so the loop still ends.
        fs::remove(kept[1], ec);
        kept.erase(kept.begin() + 1);
    }
}

}  // namespace

std::optional<fs::path> KeptAside::Move(const fs::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and can be moved.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    std::optional<fs::path> aside = FreeName(file);
    if (aside) fs::rename(file, *aside, ec);
    if (!aside || ec) {
        Log::Error("Could not keep " + file.string() + " aside: " + (aside ? ec.message() : "no free name"));
        return std::nullopt;
    }
    Prune(file);
    return aside;
}

std::optional<fs::path> KeptAside::Copy(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::optional<fs::path> aside = FreeName(file);
    if (aside) fs::copy_file(file, *aside, ec);
    // Replaces the mode taken over from the original with read and write for the owner alone.
    if (aside && !ec) fs::permissions(*aside, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!aside || ec) {
        Log::Error("Could not keep a copy of " + file.string() + ": " + (aside ? ec.message() : "no free name"));
        // Removes a partial copy, or one whose permissions could not be set. The message is built
        // earlier because this call overwrites `ec`.
        if (aside) fs::remove(*aside, ec);
        return std::nullopt;
    }
    Prune(file);
    return aside;
}

std::vector<fs::path> KeptAside::Of(const fs::path& file) {
    std::vector<fs::path> out;
    const std::string prefix = file.filename().string() + std::string(kMark);
    std::error_code ec;
    // A bare file name has an empty parent path, so the current directory is listed instead. A
    // directory that cannot be opened gives an empty list.
    fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) out.push_back(it->path());
    }
    // Directory order is unspecified, and Prune needs the oldest copy first.
    std::sort(out.begin(), out.end());
    return out;
}
