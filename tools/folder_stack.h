#pragma once
// The one-way stack of the game's folders: which folder may include which, and a scan of a source tree that
// names every include pointing up the stack. The test run scans src/ with it, so a new cycle cannot get in.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace folder_stack {

// The game's folders from the bottom up; a folder includes only folders before it in this list.
const std::vector<std::string>& Order();

// One include line that points up the stack.
struct Violation {
    std::string file;      // the including file, relative to the scanned root
    int line = 0;          // its line number
    std::string included;  // the included path as written
    std::string from;      // the including file's top folder
    std::string to;        // the included file's top folder
};

// Upward includes let through while code moves down to its folder: "file : included path", file relative to src/.
// Empty now, and meant to stay so: a new upward include fails the check, and so does an entry whose include is gone.
const std::vector<std::string>& PendingUpwardIncludes();

struct Report {
    std::vector<Violation> violations;
    // Entries of the pending list passed to Scan that no longer occur.
    std::vector<std::string> stale;
    // Include counts between folders, one line per pair, upward pairs marked "UP".
    std::string matrix;
    // For each folder of the stack, the other folders of the stack its files include.
    std::map<std::string, std::set<std::string>> uses;
};

// Whether code in folder `from` may include code in folder `to` (the same folder always may; folders outside the
// stack are not judged).
bool MayInclude(const std::string& from, const std::string& to);

// Scans every .h and .cpp under root for quoted includes between the stack's folders; an upward include named in
// `pending` is counted in the matrix but is no violation.
Report Scan(const std::filesystem::path& root, const std::vector<std::string>& pending = {});

// For each library of the stack, the other libraries of the stack that a CMake list links it to
// (cookgame_library and target_link_libraries lines).
std::map<std::string, std::set<std::string>> DeclaredLinks(const std::string& cmakeText);
// Those links that point up the stack, as "from -> to".
std::vector<std::string> UpwardLinks(const std::string& cmakeText);

// The violations as text, one per line, followed by the matrix.
std::string Describe(const Report& report);

}  // namespace folder_stack
