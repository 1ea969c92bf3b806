// Encrypted local save slots: AES-256-GCM through OpenSSL EVP with a PBKDF2-HMAC-SHA256 key (SaveKey).
#include "platform/device/save_slots.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/device/app_config.h"
#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"
#include "platform/device/save_key.h"
#include "platform/engine/reset_registry.h"

namespace fs = std::filesystem;

namespace {

// Used when the build's settings name no password. Saves can only be read with the password
// that wrote them, so it must never change once players have saves.
constexpr std::string_view kDefaultSavePassword = "#MOSSGRAVELKIPPERLANTHO6053#";

constexpr std::string_view kMagic = "CGSAVE";
constexpr unsigned char kVersion = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = SaveKey::kSize;
// The layout is magic, version, salt, nonce: 6 + 1 + 16 + 12 = 35 bytes. The encrypted text and a
// 16-byte tag follow, so a text of 100 bytes makes a file of 151.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kSaltSize + kNonceSize;
// The count is not stored in the file. Another number derives another key, and existing saves then
// fail to decode unless the format version tells them apart.
constexpr int kIterations = 600000;
constexpr std::size_t kMaxSlotName = 100;
// 64 MiB, which also keeps the lengths passed to OpenSSL within an int.
constexpr std::size_t kMaxDocumentBytes = 64 << 20;
// A save written under another salt needs a key of its own, so more than one can be in use during
// a run.
constexpr std::size_t kKeyCacheSize = 4;

using Salt = std::array<unsigned char, kSaltSize>;
using Key = SaveKey::Bytes;
using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

// Holds the digest of the password, so entries can be matched without keeping its text in the
// cache.
struct CachedKey {
    Salt salt;
    Digest password;
    Key key;
};

// Two locks with separate jobs: one covers the key cache and the making of the salt, the other
// covers the future of the background derivation.
struct SlotState {
    SlotState() {
        engine::ResetRegistry::Register([this] { crashBeforeRename = false; });
    }
    ~SlotState() {
        // The worker uses this object's mutex and cache by reference, so it has to finish before
        // they are destroyed.
        JoinPreparation();
        for (auto& entry : keys) OPENSSL_cleanse(entry.key.data(), entry.key.size());
    }

    // Waits for a key being derived in the background; its failure only means a later derivation in the open.
    void JoinPreparation() {
        // Never call this while holding the cache mutex: the worker needs that mutex to store its
        // key, and both sides would wait forever.
        std::lock_guard lock(preparingMutex);
        if (!preparing.valid()) return;
        try {
            // Taking the result makes the future invalid, so later calls return at the check above
            // until another worker is started.
            preparing.get();
        } catch (const std::exception&) {
        }
    }

    std::mutex mutex;
    std::deque<CachedKey> keys;
    // Atomic because SaveSet reads it without taking a lock.
    std::atomic<bool> crashBeforeRename = false;
    // Never taken by the worker, so that joining it under this lock cannot wait on the worker.
    std::mutex preparingMutex;
    std::future<void> preparing;
};

SlotState& State() {
    static SlotState state;
    return state;
}

// The password never leaves this file and is wiped after use.
class Password {
public:
    Password() : text(AppConfig::GetText("save_password", kDefaultSavePassword)) {}
    // The text is overwritten before its memory is released. Copying is disabled so that no second
    // object holds it.
    ~Password() { OPENSSL_cleanse(text.data(), text.size()); }
    Password(const Password&) = delete;
    Password& operator=(const Password&) = delete;
    const std::string& Text() const { return text; }

private:
    std::string text;
};

// Frees the context on each early return of Encrypt and Decrypt.
struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// A slot name for a log line: printable, not too long.
std::string Printable(std::string_view name) {
    std::string out;
    // Bytes outside printable ASCII, line breaks included, become question marks, so a refused
    // name cannot split its log line. A name of 75 characters shows its first 60 and three dots.
    for (char c : name.substr(0, 60)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (name.size() > 60) out += "...";
    return out;
}

bool CheckName(std::string_view slot, std::string_view operation) {
    if (SaveSlots::IsValidSlotName(slot)) return true;
    Log::Error("Save slot name \"" + Printable(slot) + "\" is refused (" + std::string(operation) +
               "): use letters, digits, '_', '-' and '.' only");
    return false;
}

// Expects a name that has passed CheckName, which rules out path separators. Asking for the path
// also creates the save folder if needed.
fs::path SlotPath(std::string_view slot) {
    return SaveSlots::Folder() / std::string(slot);
}

// The installation's salt, made once and kept in the data directory (read on every save: a
// 16-byte read is nothing next to the write). Called under the lock.
std::optional<Salt> InstallationSalt() {
    fs::path file = DataDirectory::File("save_salt");
    auto read = AtomicFile::Read(file, 1024);
    Salt salt{};
    // Only a file of exactly 16 bytes counts as a salt; a shorter or longer one is replaced like
    // an unreadable one.
    if (read.status == AtomicFile::ReadStatus::Ok && read.content.size() == kSaltSize) {
        std::memcpy(salt.data(), read.content.data(), kSaltSize);
    } else {
        // Saves made with an earlier salt stay readable: every save carries its own.
        if (read.status != AtomicFile::ReadStatus::Missing) {
            Log::Warning("The save salt in " + file.string() + " is unreadable; a new one is made");
        }
        if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
            Log::Error("Could not make a random save salt");
            return std::nullopt;
        }
        if (!AtomicFile::Write(file, std::string_view(reinterpret_cast<const char*>(salt.data()), salt.size()))) {
            // A salt that could not be stored is not used: the next call would make a different
            // one and need another slow derivation.
            return std::nullopt;
        }
    }
    return salt;
}

Digest PasswordDigest(const std::string& password) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest.data());
    return digest;
}

// The cached key of this password and salt. Called under the lock.
std::optional<Key> CachedKeyFor(const SlotState& state, const Digest& password, const Salt& salt) {
    for (const auto& entry : state.keys) {
        // Both must match, because the same password gives a different key under each salt.
        if (entry.salt == salt && entry.password == password) return entry.key;
    }
    return std::nullopt;
}

// Called under the lock.
void CacheKey(SlotState& state, const CachedKey& entry) {
    // The background worker derives without the lock, so the same key may have been cached in the
    // meantime.
    if (CachedKeyFor(state, entry.password, entry.salt)) return;
    if (state.keys.size() >= kKeyCacheSize) {
        // The oldest entry goes first. A lookup does not move an entry forward, so age here means
        // time of insertion and not last use.
        OPENSSL_cleanse(state.keys.back().key.data(), kKeySize);
        state.keys.pop_back();
    }
    state.keys.push_front(entry);
}

// The key of this password and salt, derived at most once per process. Called under the lock.
std::optional<Key> KeyFor(SlotState& state, const Password& password, const Salt& salt) {
    const Digest digest = PasswordDigest(password.Text());
    if (auto cached = CachedKeyFor(state, digest, salt)) return cached;
    CachedKey entry{salt, digest, {}};
    // The slow derivation runs with the lock held. Another caller wanting the same key waits and
    // then finds it in the cache instead of deriving it again.
    if (!SaveKey::Derive(password.Text(), salt, kIterations, entry.key)) {
        Log::Error("Could not derive the save key");
        return std::nullopt;
    }
    CacheKey(state, entry);
    Key key = entry.key;
    // The cache has its own copy by now, so this local one is cleared.
    OPENSSL_cleanse(entry.key.data(), kKeySize);
    return key;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// Builds the whole file image in one buffer, or returns nothing if the random source or a cipher
// call fails. The salt goes into the header so that the file can be read after the installation's
// salt has changed.
std::optional<std::string> Encrypt(std::string_view text, const Key& key, const Salt& salt) {
    std::string out(kHeaderSize + text.size() + kTagSize, '\0');
    unsigned char* header = Bytes(out);
    std::memcpy(header, kMagic.data(), kMagic.size());
    header[kMagic.size()] = kVersion;
    std::memcpy(header + kMagic.size() + 1, salt.data(), kSaltSize);
    unsigned char* nonce = header + kMagic.size() + 1 + kSaltSize;
    // Drawn anew for each encryption, since GCM loses its protection when a nonce repeats under
    // one key.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;

    Cipher ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    unsigned char* body = header + kHeaderSize;
    // The order matters: cipher, nonce length, then key and nonce. The last call, with no output
    // buffer, feeds the header in as authenticated data, so a changed version, salt or nonce makes
    // decoding fail although the header itself is stored in the clear.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, header, static_cast<int>(kHeaderSize)) != 1) {
        return std::nullopt;
    }
    // An empty document has no body to encrypt. Its file is just header and tag, 51 bytes.
    if (!text.empty() && EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(text), static_cast<int>(text.size())) != 1) {
        return std::nullopt;
    }
    // GCM adds no padding, so the final call writes nothing and the tag belongs directly after the
    // body. It can be fetched only once encryption is finished.
    if (EVP_EncryptFinal_ex(ctx.get(), body + text.size(), &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + text.size()) != 1) {
        return std::nullopt;
    }
    return out;
}

// The document, or why it cannot be read.
SaveSlots::LoadResult Decrypt(std::string_view slot, std::string_view file) {
    SaveSlots::LoadResult result;
    auto fail = [&](const std::string& why) {
        result.error = "Save slot \"" + std::string(slot) + "\" " + why;
        return result;
    };
    // Tested before the length, so a short foreign file is reported as not being a save and not as
    // truncated.
    if (file.size() < kMagic.size() || file.substr(0, kMagic.size()) != kMagic) {
        return fail("is not a save document");
    }
    // The smallest valid file has 51 bytes; one of 50 stops here. The subtraction for the body
    // size further down relies on this check, as it would wrap around otherwise.
    if (file.size() < kHeaderSize + kTagSize) return fail("is truncated");
    auto version = static_cast<unsigned char>(file[kMagic.size()]);
    if (version != kVersion) return fail("has an unknown format version " + std::to_string(version));

    Salt salt{};
    // The salt comes from the file and not from the installation, so a save made under an earlier
    // salt still gets its own key, at the price of one more derivation.
    std::memcpy(salt.data(), file.data() + kMagic.size() + 1, kSaltSize);
    const unsigned char* nonce = Bytes(file) + kMagic.size() + 1 + kSaltSize;
    std::optional<Key> key;
    {
        Password password;
        auto& state = State();
        // Joining first lets a load use the key being prepared instead of deriving it a second
        // time. It has to happen before the lock is taken.
        state.JoinPreparation();
        std::lock_guard lock(state.mutex);
        key = KeyFor(state, password, salt);
    }
    if (!key) return fail("could not be read: no key");

    std::size_t bodySize = file.size() - kHeaderSize - kTagSize;
    const unsigned char* body = Bytes(file) + kHeaderSize;
    // The tag is handed to OpenSSL through a non-const pointer.
    std::array<unsigned char, kTagSize> tag{};
    std::memcpy(tag.data(), body + bodySize, kTagSize);
    std::string text(bodySize, '\0');
    Cipher ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // Mirrors the steps of Encrypt, including the header as authenticated data; a difference in
    // either makes the tag check fail.
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(file), static_cast<int>(kHeaderSize)) == 1;
    if (ok && bodySize > 0) {
        ok = EVP_DecryptUpdate(ctx.get(), Bytes(text), &len, body, static_cast<int>(bodySize)) == 1;
    }
    // The final call compares the tag. Until it succeeds, the decrypted text is unverified and
    // must not be handed out.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), Bytes(text) + bodySize, &len) == 1;
    OPENSSL_cleanse(key->data(), key->size());
    if (!ok) {
        // Cleared because the tag did not confirm it; the caller gets only the error text.
        OPENSSL_cleanse(text.data(), text.size());
        return fail("could not be decoded: the save password is wrong or the file is damaged");
    }
    result.ok = true;
    result.text = std::move(text);
    return result;
}

}  // namespace

bool SaveSlots::IsValidSlotName(std::string_view slot) {
    // The two dot names consist of allowed characters but mean the folder itself and its parent,
    // so they are refused separately.
    if (slot.empty() || slot.size() > kMaxSlotName || slot == "." || slot == "..") return false;
    for (char c : slot) {
        // Compared as ASCII ranges, so the result does not depend on the locale.
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

fs::path SaveSlots::Folder() {
    fs::path folder = DataDirectory::File("saves");
    // Tried on each call. An existing folder is the usual case and no error, and mode 0700 limits
    // a new one to its owner. After another failure the path is still returned.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("Could not create the save folder " + folder.string() + ": " + std::strerror(errno));
    }
    return folder;
}

bool SaveSlots::Save(std::string_view slot, std::string_view text) {
    const Document document{slot, text};
    return SaveSet(std::span(&document, 1)) == 1;
}

// Encodes first and writes afterwards, so no file is touched before encoding has ended. The first
// document that fails ends the loop, and those before it are still written: of three documents
// with a refused second name, only the first goes to WriteSet.
std::size_t SaveSlots::SaveSet(std::span<const Document> documents) {
    std::vector<std::string> encoded;
    encoded.reserve(documents.size());
    for (const Document& document : documents) {
        if (!CheckName(document.slot, "save")) break;
        if (document.text.size() > kMaxDocumentBytes) {
            Log::Error("Save slot \"" + std::string(document.slot) + "\": the document is too large to save");
            break;
        }
        std::optional<std::string> text;
        {
            Password password;
            auto& state = State();
            state.JoinPreparation();
            std::lock_guard lock(state.mutex);
            // Under the lock, so two first saves at once cannot each make a salt.
            auto salt = InstallationSalt();
            auto key = salt ? KeyFor(state, password, *salt) : std::nullopt;
            if (key) {
                text = Encrypt(document.text, *key, *salt);
                OPENSSL_cleanse(key->data(), key->size());
            }
        }
        if (!text) {
            Log::Error("Save slot \"" + std::string(document.slot) + "\" could not be encoded");
            break;
        }
        encoded.push_back(std::move(*text));
    }
    std::vector<AtomicFile::Replacement> files;
    files.reserve(encoded.size());
    // The encoded texts are an unbroken run from the start of the list, so index i means the same
    // document in both.
    for (std::size_t i = 0; i < encoded.size(); ++i) files.push_back({SlotPath(documents[i].slot), encoded[i]});
    AtomicFile::WriteOptions options;
    options.stopBeforeRename = State().crashBeforeRename;
    // A crash of the game never loses a save even without it; syncing guards against power cuts and
    // system crashes too. Saves come at save moments, not every frame, so it is on unless switched off.
    options.syncToDisk = SyncsToDisk();
    return AtomicFile::WriteSet(files, options);
}

SaveSlots::LoadResult SaveSlots::Load(std::string_view slot) {
    if (!CheckName(slot, "load")) {
        LoadResult refused;
        refused.error = "Save slot name \"" + Printable(slot) + "\" is refused";
        return refused;
    }
    // The limit is the largest document plus its 51 bytes of header and tag, so whatever passed
    // the size check in SaveSet can be read back.
    auto read = AtomicFile::Read(SlotPath(slot), kMaxDocumentBytes + kHeaderSize + kTagSize);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        LoadResult failed;
        failed.error =
            "Save slot \"" + std::string(slot) + "\" " +
            (read.status == AtomicFile::ReadStatus::Missing ? "does not exist" : "could not be read: " + read.error);
        // A missing slot is reported to the caller but not logged, unlike a file that is there and
        // cannot be read.
        if (read.status != AtomicFile::ReadStatus::Missing) Log::Warning(failed.error);
        return failed;
    }
    auto result = Decrypt(slot, read.content);
    if (!result) Log::Warning(result.error);
    return result;
}

bool SaveSlots::Exists(std::string_view slot) {
    if (!CheckName(slot, "exists")) return false;
    std::error_code ec;
    // Looks at the file only, without decoding it, so a damaged save exists too. A file system
    // error counts as false.
    return fs::is_regular_file(SlotPath(slot), ec);
}

bool SaveSlots::Delete(std::string_view slot) {
    if (!CheckName(slot, "delete")) return false;
    fs::path path = SlotPath(slot);
    std::error_code ec;
    // A temporary file left by an interrupted write goes as well.
    fs::remove(AtomicFile::TemporaryFor(path), ec);
    // Removing a file that is not there is no error, so deleting an empty slot returns true. This
    // call overwrites the error code of the one above, so the result speaks for the slot file
    // itself.
    fs::remove(path, ec);
    if (ec) {
        Log::Error("Could not delete save slot \"" + std::string(slot) + "\": " + ec.message());
        return false;
    }
    return true;
}

bool SaveSlots::KeepAside(std::string_view slot) {
    if (!CheckName(slot, "keep aside")) return false;
    fs::path path = SlotPath(slot);
    std::error_code ec;
    // Checked first because Move logs an error when there is no file; an empty slot just gives
    // false.
    if (!fs::is_regular_file(path, ec)) return false;
    std::optional<fs::path> aside = KeptAside::Move(path);
    if (!aside) return false;
    Log::Warning("Save slot \"" + std::string(slot) + "\" was kept aside as \"" + aside->filename().string() + "\"");
    return true;
}

// The slot stays in place and loadable, unlike after KeepAside.
bool SaveSlots::KeepCopy(std::string_view slot) {
    if (!CheckName(slot, "keep a copy")) return false;
    std::optional<fs::path> copy = KeptAside::Copy(SlotPath(slot));
    if (!copy) return false;
    Log::Warning("Save slot \"" + std::string(slot) + "\" was copied aside as \"" + copy->filename().string() + "\"");
    return true;
}

bool SaveSlots::SyncsToDisk() {
    return AppConfig::GetInt("save_sync_to_disk", 1) != 0;
}

void SaveSlots::SetCrashBeforeRename(bool crash) {
    // Stays on for later SaveSet calls until it is switched off here or the reset registry runs.
    State().crashBeforeRename = crash;
}

// Derives in the calling thread and returns with the key cached, so the next save under the same
// salt and password skips the derivation.
bool SaveSlots::PrepareKey() {
    Password password;
    auto& state = State();
    state.JoinPreparation();
    std::lock_guard lock(state.mutex);
    auto salt = InstallationSalt();
    return salt && KeyFor(state, password, *salt);
}

bool SaveSlots::PrepareKeyInBackground() {
    auto& state = State();
    state.JoinPreparation();
    std::optional<Salt> salt;
    // Shared with the worker, which may outlive this call; the text is cleared when the last
    // holder lets go.
    auto password = std::make_shared<Password>();
    {
        std::lock_guard lock(state.mutex);
        salt = InstallationSalt();
        if (!salt) return false;
        // Nothing to prepare: the key is already there and no thread is started.
        if (CachedKeyFor(state, PasswordDigest(password->Text()), *salt)) return true;
    }
    // Taken after the cache lock has been released. If another caller started a worker since the
    // join above, assigning the future waits for that one, which can finish because it does not
    // need this lock.
    std::lock_guard lock(state.preparingMutex);
    try {
        // The worker touches no file, no setting and none of OpenSSL's shared state, which is freed at exit while
        // the worker may still run: the password, its digest and the salt are made here.
        state.preparing =
            std::async(std::launch::async, [&state, password, salt = *salt, digest = PasswordDigest(password->Text())] {
                CachedKey entry{salt, digest, {}};
                // Runs without the lock, so the cache stays free for others meanwhile. A failure
                // ends the worker silently, and the next save or load derives the key itself.
                if (!SaveKey::Derive(password->Text(), salt, kIterations, entry.key)) return;
                std::lock_guard cacheLock(state.mutex);
                CacheKey(state, entry);
                OPENSSL_cleanse(entry.key.data(), kKeySize);
            });
    } catch (const std::exception& error) {
        // Failing to start the thread is no failure of the call: true is still returned, and
        // KeyFor derives the key when it is first needed.
        Log::Warning(std::string("The save key is derived at the first save instead of now: ") + error.what());
    }
    return true;
}
