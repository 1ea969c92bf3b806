// Crash-safe file replacement with POSIX calls (write, rename; fsync of the files and folder on request).
#include "platform/device/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/device/log.h"

namespace fs = std::filesystem;

namespace {

std::string ErrorText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself survive a power cut; a failure here is not worth failing the write for.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A reliability run (tools/reliability_check.sh) sets COOKGAME_KILL_BEFORE_RENAME=N: the game kills itself
// just before its Nth replacement of a file, the moment where a crash could tear one.
void KillPointBeforeRename() {
    static const long killAt = [] {
        const char* value = std::getenv("COOKGAME_KILL_BEFORE_RENAME");
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    static std::atomic<long> renames{0};
    if (killAt > 0 && ++renames == killAt) ::raise(SIGKILL);
}

}  // namespace

fs::path AtomicFile::TemporaryFor(const fs::path& path) {
    // '~' never appears in the names the game gives its files, so a temporary cannot be mistaken
    // for (or overwrite) another file.
    fs::path temporary = path;
    temporary += "~tmp";
    return temporary;
}

bool AtomicFile::Write(const fs::path& path, std::string_view content, WriteOptions options) {
    const Replacement file{path, content};
    return WriteSet(std::span(&file, 1), options) == 1;
}

std::size_t AtomicFile::WriteSet(std::span<const Replacement> files, WriteOptions options) {
    // Every temporary first, its way to the disk started, so that one wait covers them all.
    std::vector<int> written;
    written.reserve(files.size());
    for (const Replacement& file : files) {
        fs::path temporary = TemporaryFor(file.path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, options.mode);
        if (fd < 0) {
            Log::Error("Could not create " + temporary.string() + ": " + ErrorText());
            break;
        }
        // A temporary left by an earlier crash keeps its old permissions through O_TRUNC.
        bool ok = ::fchmod(fd, options.mode) == 0 && WriteAll(fd, file.content);
        if (ok && options.syncToDisk) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        if (!ok) {
            Log::Error("Could not write " + temporary.string() + ": " + ErrorText());
            ::close(fd);
            ::unlink(temporary.c_str());
            break;
        }
        written.push_back(fd);
    }
    // Each temporary is whole on the disk before it replaces its file.
    std::size_t ready = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const int fd = written[i];
        bool ok = ready == i && (!options.syncToDisk || ::fsync(fd) == 0);
        std::string error = ok ? std::string() : ErrorText();
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = ErrorText();
        }
        if (ok) {
            ++ready;
            continue;
        }
        fs::path temporary = TemporaryFor(files[i].path);
        if (ready == i) Log::Error("Could not write " + temporary.string() + ": " + error);
        ::unlink(temporary.c_str());
    }
    if (options.stopBeforeRename) return 0;
    std::size_t replaced = 0;
    for (; replaced < ready; ++replaced) {
        const fs::path& path = files[replaced].path;
        fs::path temporary = TemporaryFor(path);
        KillPointBeforeRename();
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            Log::Error("Could not replace " + path.string() + ": " + ErrorText());
            for (std::size_t rest = replaced; rest < ready; ++rest) ::unlink(TemporaryFor(files[rest].path).c_str());
            break;
        }
    }
    if (options.syncToDisk) {
        std::vector<fs::path> folders;
        for (std::size_t i = 0; i < replaced; ++i) {
            fs::path folder = files[i].path.parent_path();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        }
        for (const fs::path& folder : folders) SyncFolder(folder);
    }
    return replaced;
}

AtomicFile::ReadResult AtomicFile::Read(const fs::path& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so that a named pipe is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = ErrorText();
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = ErrorText();
        ::close(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
        ::close(fd);
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return result;
    }
    result.content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.content.size()) {
        ssize_t n = ::read(fd, result.content.data() + done, result.content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = ErrorText();
            ::close(fd);
            return result;
        }
        if (n == 0) break;  // shrank while reading
        done += static_cast<std::size_t>(n);
    }
    result.content.resize(done);
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}
