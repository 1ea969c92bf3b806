// Reads include lines the way the preprocessor sees a quoted include: optional spaces, '#', optional spaces,
// "include", then a quoted path whose first part names the folder.
#include "folder_stack.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace folder_stack {

namespace fs = std::filesystem;

// Checks which way code dependencies run between folders, using the position of each folder in one
// ordered list. Scan walks a source tree, pulls the quoted path out of each include line, reduces
// both ends to their top folder and lets MayInclude judge the pair. DeclaredLinks reads the same
// kind of pairs out of CMake text, and UpwardLinks puts them to the same rule. Describe turns the
// result of a scan into text. The list is the single source of truth: moving a name in it changes
// the verdict of both checks.
const std::vector<std::string>& Order() {
    // shop sits below liveops and online: analytics and attribution listen to purchases, never the other way.
    static const std::vector<std::string> order = {"platform", "data",    "shop", "liveops",  "online",
                                                   "core",     "kitchen", "ui",   "tutorial", "debug"};
    return order;
}

// Scan does not read this list by itself; a caller has to pass it in. An entry must equal the text
// Scan builds, "file : included path" with one space on each side of the colon.
const std::vector<std::string>& PendingUpwardIncludes() {
    // Empty: no include points up the stack. An entry here would let one through while it is being moved.
    static const std::vector<std::string> pending;
    return pending;
}

namespace {

// Position in the stack, 0 for "platform" up to 9 for "debug", or -1 for a name that is not in it.
// Callers use the -1 to leave foreign folders out.
int Rank(const std::string& folder) {
    const auto& order = Order();
    auto it = std::find(order.begin(), order.end(), folder);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// The quoted path of an include line, or empty.
std::string IncludedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    static const std::string keyword = "include";
    // A line shorter than the keyword, such as "#if", simply compares unequal, because compare
    // clamps the length to what is left.
    if (i == std::string::npos || line.compare(i, keyword.size(), keyword) != 0) return {};
    i = line.find_first_not_of(" \t", i + keyword.size());
    // Angle-bracket includes end here, and so does a longer word such as include_next, whose next
    // character is not a quote.
    if (i == std::string::npos || line[i] != '"') return {};
    size_t end = line.find('"', i + 1);
    if (end == std::string::npos) return {};
    // For #include "ui/menu.h" the quotes stand at 9 and 19, so this takes 9 characters from
    // position 10.
    return line.substr(i + 1, end - i - 1);
}

// Without a slash the whole string comes back, so "menu.h" yields "menu.h", which has no rank and
// is skipped by Scan.
std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

}  // namespace

// A smaller rank is lower in the stack. "online" (4) may include "shop" (2), but "shop" may not
// include "online".
bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    int a = Rank(from);
    int b = Rank(to);
    return a < 0 || b < 0 || b < a;
}

Report Scan(const fs::path& root, const std::vector<std::string>& pending) {
    Report report;
    // Starts as the whole pending list and loses each entry that is met; what remains at the end
    // is stale.
    std::set<std::string> unseen(pending.begin(), pending.end());
    std::map<std::pair<std::string, std::string>, int> counts;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (it->is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp")) files.push_back(path);
    }
    // Directory order differs between systems; sorting keeps the violations in the same order
    // everywhere.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        // The generic form has forward slashes on every platform, which TopFolder and the pending
        // entries depend on.
        const std::string relative = fs::relative(path, root).generic_string();
        const std::string from = TopFolder(relative);
        if (Rank(from) < 0) continue;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = IncludedPath(line);
            if (included.empty()) continue;
            const std::string to = TopFolder(included);
            if (to == from || Rank(to) < 0) continue;
            // Counted before the verdict, so upward includes, pending ones too, still show in the
            // matrix and in uses.
            ++counts[{from, to}];
            report.uses[from].insert(to);
            if (MayInclude(from, to)) continue;
            const std::string entry = relative + " : " + included;
            // Searches pending, not unseen: a second identical include in the same file must still
            // be let through after the first has erased the entry.
            if (std::find(pending.begin(), pending.end(), entry) != pending.end()) {
                unseen.erase(entry);
                continue;
            }
            report.violations.push_back({relative, number, included, from, to});
        }
    }
    std::ostringstream matrix;
    for (const auto& [pair, count] : counts) {
        // Pads names to a column of 10: "ui" gets 8 spaces. Capping the length at 9 leaves at
        // least one space and keeps the unsigned subtraction from wrapping on a longer name.
        matrix << pair.first << std::string(10 - std::min<size_t>(pair.first.size(), 9), ' ') << "-> " << pair.second
               << std::string(10 - std::min<size_t>(pair.second.size(), 9), ' ') << count
               << (MayInclude(pair.first, pair.second) ? "" : " UP") << "\n";
    }
    report.matrix = matrix.str();
    report.stale.assign(unseen.begin(), unseen.end());
    return report;
}

// Works line by line, so a command counts only when its parentheses open and close on the same
// line.
std::map<std::string, std::set<std::string>> DeclaredLinks(const std::string& cmakeText) {
    std::map<std::string, std::set<std::string>> links;
    std::istringstream lines(cmakeText);
    std::string line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find('#'));
        const size_t open = line.find('(');
        const size_t close = line.find(')', open);
        // One test covers both: with no '(' the search for ')' starts at npos and finds nothing
        // either.
        if (open == std::string::npos || close == std::string::npos) continue;
        std::string command = line.substr(0, open);
        command.erase(0, command.find_first_not_of(" \t"));
        const bool library = command == "cookgame_library";
        if (!library && command != "target_link_libraries") continue;
        std::istringstream words(line.substr(open + 1, close - open - 1));
        std::string from;
        std::string word;
        words >> from;
        if (library) words >> word;  // the library's source folder
        if (Rank(from) < 0) continue;
        while (words >> word) {
            // 10 is the length of "cookgame::", so "cookgame::data" and "data" name the same
            // folder.
            if (word.rfind("cookgame::", 0) == 0) word.erase(0, 10);
            // Keywords such as PUBLIC and outside libraries have no rank and drop out here.
            if (Rank(word) >= 0 && word != from) links[from].insert(word);
        }
    }
    return links;
}

std::vector<std::string> UpwardLinks(const std::string& cmakeText) {
    std::vector<std::string> upward;
    for (const auto& [from, targets] : DeclaredLinks(cmakeText)) {
        for (const std::string& to : targets) {
            if (!MayInclude(from, to)) upward.push_back(from + " -> " + to);
        }
    }
    return upward;
}

std::string Describe(const Report& report) {
    std::ostringstream text;
    for (const Violation& v : report.violations) {
        text << v.file << ":" << v.line << ": " << v.from << " includes " << v.to << " (\"" << v.included << "\")\n";
    }
    for (const std::string& entry : report.stale)
        text << "no longer included, drop it from the pending list: " << entry << "\n";
    text << report.matrix;
    return text.str();
}

}  // namespace folder_stack
