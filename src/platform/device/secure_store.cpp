// Credential store on the desktop: an owner-only JSON file, read and rewritten on each call so
// that nothing secret stays in memory longer than needed.
#include "platform/device/secure_store.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"

namespace fs = std::filesystem;

namespace {

// Keeps a flat JSON object of text values. Each call takes the one process-wide mutex, and Set and
// Delete hold it across reading, changing and rewriting the file, so two threads cannot lose each
// other's entries. The mutex is not recursive: ReadEntries and WriteEntries expect the caller to
// hold it. Larger files than this limit, 1048576 bytes, are not meant to be read.
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// The stored entries; empty when there is no file or it is damaged (then kept aside).
nlohmann::json ReadEntries(const fs::path& path) {
    auto read = AtomicFile::Read(path, kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) return nlohmann::json::object();
    std::string why = read.error;
    if (read.status == AtomicFile::ReadStatus::Ok) {
        // With exceptions off, bad JSON yields a discarded value, which is not an object and so
        // fails the next test.
        auto entries = nlohmann::json::parse(read.content, nullptr, false);
        bool allText = entries.is_object();
        if (allText) {
            // One value that is not text rejects the whole file: {"a":"x","b":1} is set aside,
            // while {} passes. Get relies on this when it converts without checking the type.
            for (auto& item : entries) allText = allText && item.is_string();
        }
        if (allText) return entries;
        why = "not a JSON object of texts";
    }
    std::optional<fs::path> aside = KeptAside::Move(path);
    Log::Warning("Secure store " + path.string() + " is unreadable (" + why + "); " +
                 (aside ? "kept aside as " + aside->string() : std::string("it could not be moved aside")) +
                 "; it reads as empty");
    return nlohmann::json::object();
}

bool WriteEntries(const fs::path& path, const nlohmann::json& entries) {
    // Bytes that are not valid UTF-8 become the replacement character instead of throwing, so such
    // a value does not read back unchanged.
    std::string text = entries.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    AtomicFile::WriteOptions options;
    options.mode = 0600;
    return AtomicFile::Write(path, text + "\n", options);
}

}  // namespace

bool SecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(Mutex());
    fs::path path = File();
    auto entries = ReadEntries(path);
    entries[std::string(key)] = std::string(value);
    if (WriteEntries(path, entries)) return true;
    Log::Error("Secure store: \"" + std::string(key) + "\" could not be stored");
    return false;
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    std::lock_guard lock(Mutex());
    auto entries = ReadEntries(File());
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->get<std::string>();
}

bool SecureStore::Delete(std::string_view key) {
    std::lock_guard lock(Mutex());
    fs::path path = File();
    auto entries = ReadEntries(path);
    // A key that was not there counts as deleted, and the file is not rewritten.
    if (entries.erase(std::string(key)) == 0) return true;
    return WriteEntries(path, entries);
}

bool SecureStore::DeleteAll() {
    std::lock_guard lock(Mutex());
    fs::path path = File();
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    // Writes an empty object without reading the old content, so a damaged file is replaced here,
    // not kept aside.
    return WriteEntries(path, nlohmann::json::object());
}

fs::path SecureStore::File() {
    return DataDirectory::File("secure_store.json");
}
