// PBKDF2-HMAC-SHA256 over OpenSSL's SHA-256 block function.
#include "platform/device/save_key.h"

// The one-block SHA-256 calls are deprecated in OpenSSL 3 but stay its fastest path; the providers' HMAC costs
// several times more per iteration. They also touch none of the library's shared state, which a worker still
// deriving at exit must not: OpenSSL frees it then.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBlock = SHA256_CBLOCK;

void PutDigest(const SHA256_CTX& state, unsigned char* out) {
    for (int i = 0; i < 8; ++i) {
        const uint32_t word = state.h[i];
        out[4 * i] = static_cast<unsigned char>(word >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(word >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(word >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(word);
    }
}

// The hash state after one block of the key padded with `pad`.
SHA256_CTX PaddedKeyState(const unsigned char (&key)[kBlock], unsigned char pad) {
    unsigned char block[kBlock];
    for (std::size_t i = 0; i < kBlock; ++i) block[i] = key[i] ^ pad;
    SHA256_CTX state;
    SHA256_Init(&state);
    SHA256_Update(&state, block, kBlock);
    OPENSSL_cleanse(block, kBlock);
    return state;
}

}  // namespace

bool SaveKey::Derive(std::string_view password, std::span<const unsigned char> salt, int iterations, Bytes& key) {
    if (iterations < 1) return false;
    // HMAC's key: the password, hashed first when longer than a block.
    unsigned char hmacKey[kBlock] = {};
    if (password.size() > kBlock) {
        SHA256_CTX hash;
        SHA256_Init(&hash);
        SHA256_Update(&hash, password.data(), password.size());
        SHA256_Final(hmacKey, &hash);
        OPENSSL_cleanse(&hash, sizeof hash);
    } else if (!password.empty()) {
        std::memcpy(hmacKey, password.data(), password.size());
    }
    SHA256_CTX inner = PaddedKeyState(hmacKey, 0x36);
    SHA256_CTX outer = PaddedKeyState(hmacKey, 0x5c);
    OPENSSL_cleanse(hmacKey, kBlock);

    // U1 = HMAC(password, salt || 1).
    const unsigned char blockIndex[4] = {0, 0, 0, 1};
    unsigned char u[kSize];
    SHA256_CTX work = inner;
    SHA256_Update(&work, salt.data(), salt.size());
    SHA256_Update(&work, blockIndex, sizeof blockIndex);
    SHA256_Final(u, &work);
    work = outer;
    SHA256_Update(&work, u, kSize);
    SHA256_Final(u, &work);
    std::memcpy(key.data(), u, kSize);

    // Every later U hashes a 32-byte digest after a padded key block: one final block each, its padding fixed
    // (0x80, then the length of 64 + 32 bytes in bits).
    unsigned char block[kBlock] = {};
    block[kSize] = 0x80;
    block[kBlock - 2] = static_cast<unsigned char>(((kBlock + kSize) * 8) >> 8);
    block[kBlock - 1] = static_cast<unsigned char>((kBlock + kSize) * 8);
    for (int i = 1; i < iterations; ++i) {
        std::memcpy(block, u, kSize);
        work = inner;
        SHA256_Transform(&work, block);
        PutDigest(work, block);
        work = outer;
        SHA256_Transform(&work, block);
        PutDigest(work, u);
        for (std::size_t b = 0; b < kSize; ++b) key[b] ^= u[b];
    }
    OPENSSL_cleanse(u, kSize);
    OPENSSL_cleanse(block, kBlock);
    OPENSSL_cleanse(&work, sizeof work);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    return true;
}
