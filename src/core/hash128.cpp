// Bundle versions and digests.
#include "core/hash128.h"

#include <openssl/evp.h>

#include <algorithm>

namespace {

// Converts between hex text and 16-byte versions, and digests bytes with SHA-256 through OpenSSL.
// The 64 digits from Sha256Hex can be cut to their first 32 and parsed into a version, which
// ToString writes back unchanged. Malformed text gives an all-zero hash, and a failed digest gives
// an empty string.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

Hash128 Hash128::Parse(std::string_view text) {
    Hash128 hash;
    if (text.size() != 32) return hash;
    for (size_t i = 0; i < 16; ++i) {
        int high = HexValue(text[2 * i]);
        int low = HexValue(text[2 * i + 1]);
        // A fresh hash is returned because the local one already holds the bytes before the bad
        // digit.
        if (high < 0 || low < 0) return Hash128();
        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
        hash.bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return hash;
}

bool Hash128::IsValid() const {
    // Thirty-two zeros parse without error, yet count as not valid, just like a failed parse.
    return std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; });
}

std::string Hash128::ToString() const {
    std::string out;
    out.reserve(32);
    for (uint8_t b : bytes) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) return {};
    std::string out;
    out.reserve(64);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
